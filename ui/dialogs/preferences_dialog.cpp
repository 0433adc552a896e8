/*
 * Builds and runs the trace-colour dialog. A fixed table of quantity groups drives the layout:
 * each colour that has a swatch gets a ColourSwatch in a Min/Avg/Max grid, and the swatch and its
 * row label are recorded in swatches_ and rowLabels_ by colour group and trace. The constructor
 * builds the form and then loads the colours. If the settings hold colours, they go into the main
 * window's TraceColours and the swatches; if not, Default and OK are pressed in code to store the
 * defaults. Swatch clicks prompt for a colour, OK copies the swatches back and saves them, Default
 * only repaints the swatches, and Cancel discards.
 */
#include "ui/dialogs/preferences_dialog.h"

#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/widgets/form_translator.h"
#include "ui/guarded.h"
#include "ui/main_window/main_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace senvora {

namespace {

// Wide enough for the column titles ("Min", "Avg", "Max") in the languages of the catalogs.
constexpr int kSwatchColumnWidth = 40;

// Unpacks a colour with red in the lowest byte, green in the next and blue in the third; the top
// byte is ignored. For example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
QColor ToQColor(std::uint32_t colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// One quantity row: its colour group index, which also indexes swatches_ and rowLabels_, and the
// caption it shows until SetRowLabelsFromWords replaces it.
struct Row {
    int group;
    const char* caption;
};

// One group box of the dialog. Its name becomes the box's object name and is part of the title
// labels' names.
struct Group {
    const char* name;
    const char* caption;
    std::vector<Row> rows;
    // Which traces have swatches, in the columns Min, Avg, Max.
    bool min, avg, max;
    // When false, no column titles are drawn and every swatch of the group goes into the middle
    // column.
    bool titles;
};

// Built once on first call and shared afterwards. The order matters: the first three groups fill
// the left column and the rest fill the right.
const std::vector<Group>& Groups() {
    static const std::vector<Group> groups = {
        {"GroupBoxTension",
         "Voltage and Amps",
         {{kColourTension, "RMS Voltage"},
          {kColourCorriente, "RMS Current"},
          {kColourFCresta, "Crest Factor     "}},
         true,
         true,
         true,
         true},
        {"GroupBoxFrecuencia",
         "Frequency/Unbalance",
         {{kColourFrecuencia, "Frecuencia"},
          {kColourDesequilibrioVn, "Unbalance Vn"},
          {kColourDesequilibrioAn, "Unbalance An"},
          {kColourUnbVpos, "Unbalance Vpos"},
          {kColourUnbVneg, "Unbalance Vneg"},
          {kColourUnbVzero, "Unbalance Vzero"},
          {kColourUnbApos, "Unbalance Apos"},
          {kColourUnbAneg, "Unbalance Aneg"},
          {kColourUnbAzero, "Unbalance Azero"}},
         true,
         true,
         true,
         true},
        {"GroupBoxPotencia",
         "Power",
         {{kColourPAct, "Active Power"},
          {kColourPReact, "Reactive Power"},
          {kColourPAppar, "Apparent Power"},
          {kColourPF, "Power Factor"},
          {kColourDPF, "DPF"},
          {kColourCosPhi, "Cos Phi"}},
         true,
         true,
         true,
         true},
        {"GroupBoxFlicker",
         "Flicker",
         {{kColourPst, "Pst"},
          {kColourPlt, "Plt"},
          {kColourPst1min, "Pst1min"},
          {kColourPF5, "PF5"}},
         true,
         false,
         false,
         false},
        {"GroupBoxEnergia",
         "Energy",
         {{kColourEAct, "Active Energy"}, {kColourEReact, "Reactive Energy"}},
         false,
         false,
         true,
         true},
        {"GroupBoxMains",
         "Mains Signaling",
         {{kColourMS1V3s, "Mains Signaling 1V3s"},
          {kColourMS2V3s, "Mains Signaling 2V3s"},
          {kColourMS1, "Mains Signaling 1%"},
          {kColourMS2, "Mains Signaling 2%"}},
         true,
         true,
         true,
         true},
        {"GroupBoxPerfiles",
         "Event Profiles",
         {{kColourEventProf, "Voltage"}},
         true,
         true,
         true,
         true},
    };
    // Every row's swatches are still filtered by HasTraceColourSwatch, so the min/avg/max flags
    // here only decide which titles appear.
    return groups;
}

} // namespace

// A fixed 13 by 13 pixel square. It takes focus only by Tab, so clicking it does not steal focus
// from another control.
ColourSwatch::ColourSwatch(QWidget* parent) : QPushButton(parent) {
    setFixedSize(13, 13);
    setFocusPolicy(Qt::TabFocus);
}

// Stores the colour and schedules a repaint; it does not emit any signal.
void ColourSwatch::SetColour(std::uint32_t colour) {
    colour_ = colour;
    update();
}

// Paints the whole face in the stored colour with a one-pixel border, which turns white while the
// button is pressed.
void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor colour = ToQColor(colour_);
    painter.fillRect(rect(), colour);
    painter.setPen(isDown() ? Qt::white : Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!hasFocus())
        return;
    // Enter or Space chooses the colour of the swatch that has the keyboard: the user must see
    // which one. A ring in the selection colour with a line inside it that stands out from the
    // swatch's own colour shows on every colour, the selection colour's too.
    painter.setPen(palette().color(QPalette::Highlight));
    // The highlight colour is drawn twice, as the outermost ring and one pixel inside it, so the
    // ring is two pixels wide.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
    // The innermost line contrasts with the swatch itself. A dark navy swatch, with lightness
    // below 128, gets a white line; a yellow one gets black.
    painter.setPen(colour.lightness() < 128 ? Qt::white : Qt::black);
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
}

// The dialog has a fixed size and stays on top. BuildForm must run before LoadColours, because
// loading fills swatches_, which only BuildForm populates.
TDialPreferences::TDialPreferences(TVP* mainWindow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      MainWindow(mainWindow) {
    setObjectName("DialPreferences");
    BuildForm();
    LoadColours();
    // The dialog's own texts last, as its creation handler does.
    TranslateForm(this);
}

void TDialPreferences::BuildForm() {
    setWindowTitle("Preferences");
    setModal(true);
    // The outer layout holds the colour box above the row of buttons.
    auto* outer = new QVBoxLayout(this);
    GroupBoxColores = new QGroupBox("Trace Colours", this);
    GroupBoxColores->setObjectName("GroupBoxColores");
    outer->addWidget(GroupBoxColores);
    auto* columns = new QHBoxLayout(GroupBoxColores);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    const auto& groups = Groups();
    // For each group, this creates a box, a grid with titles in row 0 (when titles is set) and one
    // row per quantity below.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const Group& boxGroup = groups[g];
        auto* box = new QGroupBox(boxGroup.caption, GroupBoxColores);
        box->setObjectName(boxGroup.name);
        auto* grid = new QGridLayout(box);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(3);
        // Column 0, holding the captions, takes all the extra width, so the swatch columns stay
        // narrow.
        grid->setColumnStretch(0, 1);
        // The same three columns in every group, also where a group fills only one of them, so
        // that Flicker's swatches stand in the middle and Energy's under every other "Max".
        for (int column = 1; column <= 3; ++column)
            grid->setColumnMinimumWidth(column, kSwatchColumnWidth);
        int row = 0;
        if (boxGroup.titles) {
            const char* titles[3] = {"Min", "Avg", "Max"};
            const bool shown[3] = {boxGroup.min, boxGroup.avg, boxGroup.max};
            for (int c = 0; c < 3; ++c) {
                if (!shown[c])
                    continue;
                auto* title = new QLabel(titles[c], box);
                // A title label is named Label, then the column title, then the group name.
                title->setObjectName(QString("Label%1%2").arg(titles[c]).arg(boxGroup.name));
                grid->addWidget(title, 0, c + 1, Qt::AlignHCenter);
            }
            row = 1;
        }
        for (const Row& r : boxGroup.rows) {
            auto* label = new QLabel(r.caption, box);
            label->setObjectName(QString("Label%1").arg(TraceColourGroupName(r.group)));
            // Every row records its label, even if the row has no swatch.
            rowLabels_[r.group] = label;
            grid->addWidget(label, row, 0);
            // Columns Min, Avg, Max hold the traces 0, 2, 1; Flicker's one swatch sits in the
            // middle column.
            const int traces[3] = {kTraceMin, kTraceAvg, kTraceMax};
            for (int c = 0; c < 3; ++c) {
                const int trace = traces[c];
                if (!HasTraceColourSwatch(r.group, trace))
                    continue;
                auto* swatch = new ColourSwatch(box);
                // The swatch's object name is the settings value name with its first five
                // characters replaced by "BColor". Swatches without a place in the layout stay
                // nullptr in swatches_.
                swatch->setObjectName(TraceColourValueName(r.group, trace).replace(0, 5, "BColor"));
                swatches_[r.group][trace] = swatch;
                const int column = boxGroup.titles ? c + 1 : 2;
                grid->addWidget(swatch, row, column, Qt::AlignHCenter);
                // Each swatch passes itself to BColorClick, so one handler serves all of them.
                connect(swatch, &QPushButton::clicked, this,
                        Guarded([this, swatch] { BColorClick(swatch); }));
            }
            ++row;
        }
        (g < 3 ? left : right)->addWidget(box);
    }
    left->addStretch();
    right->addStretch();

    auto* buttons = new QHBoxLayout;
    BotonColorDefault = new QPushButton("Default", this);
    BotonColorDefault->setObjectName("BotonColorDefault");
    BotonColorOK = new QPushButton("OK", this);
    BotonColorOK->setObjectName("BotonColorOK");
    BotonColorCancel = new QPushButton("Cancel", this);
    BotonColorCancel->setObjectName("BotonColorCancel");
    buttons->addWidget(BotonColorDefault);
    buttons->addStretch();
    buttons->addWidget(BotonColorOK);
    buttons->addWidget(BotonColorCancel);
    outer->addLayout(buttons);
    connect(BotonColorDefault, &QPushButton::clicked, this,
            Guarded([this] { BotonColorDefaultClick(); }));
    connect(BotonColorOK, &QPushButton::clicked, this, Guarded([this] { BotonColorOKClick(); }));
    connect(BotonColorCancel, &QPushButton::clicked, this,
            Guarded([this] { BotonColorCancelClick(); }));
    // Fixes the dialog at its layout's size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Returns nullptr for an out-of-range group or trace, as well as for a colour without a swatch.
ColourSwatch* TDialPreferences::Swatch(int group, int trace) const {
    if (group < 0 || group >= kTraceColourGroups || trace < 0 || trace > 2)
        return nullptr;
    return swatches_[group][trace];
}

// Returns nullptr only for an out-of-range group, since every group has a row in the table.
QLabel* TDialPreferences::RowLabel(int group) const {
    return group >= 0 && group < kTraceColourGroups ? rowLabels_[group] : nullptr;
}

// When the colour key exists, the stored colours replace TraceColours and the swatches mirror
// them. Without a main window, the swatches are set to 0.
void TDialPreferences::LoadColours() {
    auto settings = OpenSettings();
    if (TraceColourKeyExists(*settings)) {
        if (MainWindow != nullptr)
            LoadTraceColours(*settings, MainWindow->TraceColours);
        for (int g = 0; g < kTraceColourGroups; ++g)
            for (int t = 0; t < 3; ++t)
                if (ColourSwatch* swatch = swatches_[g][t])
                    swatch->SetColour(MainWindow != nullptr ? MainWindow->TraceColours[g][t] : 0);
        // Row captions switch to the main window's words only on this path.
        SetRowLabelsFromWords();
        return;
    }
    // First run: the key is made and filled with the defaults; the rows keep their captions.
    if (!settings->isWritable())
        return;
    // Releases this settings handle before OK opens its own to store the defaults.
    settings.reset();
    BotonColorDefaultClick();
    // Runs during construction while the dialog is still hidden, so OK's isVisible check skips
    // accept(). On an unwritable store, the swatches stay at their initial 0.
    BotonColorOKClick();
}

// Replaces the row captions with the main window's words. The unbalance rows join the unbalance
// word and the component name with a space, while the mains rows join their words directly. The
// crest factor row keeps its table caption, and the event profile row reuses the voltage word.
void TDialPreferences::SetRowLabelsFromWords() {
    if (MainWindow == nullptr)
        return;
    const Words w = WordsFrom(MainWindow);
    auto set = [this](int group, const QString& text) { rowLabels_[group]->setText(text); };
    const QString unbalance = w.CadenaDesequilibrio + " ";
    set(kColourTension, w.CadenaTension);
    set(kColourCorriente, w.CadenaCorriente);
    set(kColourFrecuencia, w.CadenaFrecuencia);
    set(kColourDesequilibrioVn, unbalance + w.CadenaVn);
    set(kColourDesequilibrioAn, unbalance + w.CadenaAn);
    set(kColourUnbVpos, unbalance + w.CadenaVpos);
    set(kColourUnbVneg, unbalance + w.CadenaVneg);
    set(kColourUnbVzero, unbalance + w.CadenaVzero);
    set(kColourUnbApos, unbalance + w.CadenaApos);
    set(kColourUnbAneg, unbalance + w.CadenaAneg);
    set(kColourUnbAzero, unbalance + w.CadenaAzero);
    set(kColourPAct, w.CadenaPActiva);
    set(kColourPReact, w.CadenaPReactiva);
    set(kColourPAppar, w.CadenaSPower);
    set(kColourPF, w.CadenaFPotencia);
    set(kColourDPF, w.CadenaDPF);
    set(kColourCosPhi, w.CadenaCosPhi);
    const QString mains = w.CadenaMainsPreferences;
    set(kColourMS1V3s, mains + w.Cadena1V3s);
    set(kColourMS2V3s, mains + w.Cadena2V3s);
    set(kColourMS1, mains + w.CadenaMains1);
    set(kColourMS2, mains + w.CadenaMains2);
    set(kColourPst, w.CadenaPst);
    set(kColourPlt, w.CadenaPlt);
    set(kColourPst1min, w.CadenaPst1min);
    set(kColourPF5, w.CadenaPF5);
    set(kColourEAct, w.CadenaEActiva);
    set(kColourEReact, w.CadenaEReactiva);
    set(kColourEventProf, w.CadenaTension);
}

// Only repaints the swatches. TraceColours and the settings change only if OK follows.
void TDialPreferences::BotonColorDefaultClick() {
    const TraceColourTable defaults = DefaultTraceColours();
    for (int g = 0; g < kTraceColourGroups; ++g)
        for (int t = 0; t < 3; ++t)
            if (ColourSwatch* swatch = swatches_[g][t])
                swatch->SetColour(defaults[g][t]);
}

// Copies back only the colours that have swatches; the others keep their values in TraceColours.
// TraceColours is updated even when the settings cannot be written.
void TDialPreferences::BotonColorOKClick() {
    if (MainWindow != nullptr) {
        for (int g = 0; g < kTraceColourGroups; ++g)
            for (int t = 0; t < 3; ++t)
                if (ColourSwatch* swatch = swatches_[g][t])
                    MainWindow->TraceColours[g][t] = swatch->Colour();
        auto settings = OpenSettings();
        if (settings->isWritable()) {
            StoreTraceColours(*settings, MainWindow->TraceColours);
            settings->sync();
        }
    }
    // Guards the first-run call from LoadColours, where the dialog was never shown.
    if (isVisible())
        accept();
}

// Swatches already recoloured are left as they are; the next LoadColours is what resets them.
void TDialPreferences::BotonColorCancelClick() {
    reject();
}

// The colour prompt starts from the colour last chosen for any swatch, not from this swatch's own
// colour. A cancelled prompt leaves both the swatch and LastChosenColour unchanged.
void TDialPreferences::BColorClick(ColourSwatch* swatch) {
    const std::optional<std::uint32_t> chosen = CurrentPrompts().Colour(LastChosenColour);
    if (!chosen)
        return;
    LastChosenColour = *chosen;
    swatch->SetColour(*chosen);
}

} // namespace senvora
