// The data window's form: its page control with the seventeen tab sheets and their named
// controls, the chart scroll bar, the hidden labels, and the window's life from creation to
// closing. The operations live in the data_window_*.cpp files.

#include "ui/data_window/data_window.h"

#include "platform/i18n.h"
#include "platform/widgets/form_translator.h"
#include "presentation/words.h"
#include "ui/data_window/page_bar_layout.h"
#include "ui/data_window/page_tab_row.h"
#include "ui/data_window/window_places.h"
#include "ui/guarded.h"
#include "ui/main_window/toolbar_icons.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcustomplot.h>

namespace senvora {

namespace {

// Returns the same pointer it was given, so a control can be created and named in one expression.
// The name is taken as Latin-1.
template <class T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The caption is read as UTF-8, while the object name is read as Latin-1.
QCheckBox* Box(QWidget* parent, const char* name, const char* caption, bool checked) {
    auto* box = Named(new QCheckBox(QString::fromUtf8(caption), parent), name);
    box->setChecked(checked);
    return box;
}

QRadioButton* Radio(QWidget* parent, const char* name, const char* caption, bool checked) {
    auto* radio = Named(new QRadioButton(QString::fromUtf8(caption), parent), name);
    radio->setChecked(checked);
    return radio;
}

// Created as a hidden child of the window and never shown.
QLabel* HiddenLabel(QWidget* parent, const char* name, const char* caption) {
    auto* label = Named(new QLabel(QString::fromUtf8(caption), parent), name);
    label->hide();
    return label;
}

// The row of controls above a chart page's strips (the strips start under it, 22 pixels down
// while it fits on one line).
QWidget* PageToolbar(QWidget* sheet) {
    auto* bar = new QWidget(sheet);
    // The toolbar's name is the sheet's name with "Toolbar" appended, as in "HojaTensionToolbar".
    bar->setObjectName(sheet->objectName() + QStringLiteral("Toolbar"));
    // The layout must be installed here, because AddToBar goes through bar->layout() and would
    // fail on a bar without one.
    new PageBarLayout(bar);
    bar->setGeometry(0, 0, 600, kPageBarRowHeight);
    return bar;
}

void AddToBar(QWidget* bar, QWidget* control) {
    bar->layout()->addWidget(control);
}

// Does nothing. Each bar is fully laid out by the AddToBar calls made before it.
void EndBar(QWidget*) {}

QCustomPlot* PlainChart(QWidget* parent, const char* name) {
    auto* chart = Named(new QCustomPlot(parent), name);
    chart->setBackground(Qt::white);
    return chart;
}

} // namespace

// The order matters. BuildForm creates the controls that the two Connect calls wire up, and
// FormCreate translates only after every control and hidden label exists. The minimum size is set
// before the first resize so that 600 by 386 is checked against it.
TVen1::TVen1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Ven1"));
    setWindowTitle(QStringLiteral("Recorded Data"));
    BuildForm();
    ConnectGridControls();
    ConnectPageControls();
    // Each panel is given this window as its host before anything can draw it.
    for (GraficosPanel& panel : Panels)
        panel.Host = this;
    // The menu item's caption is excluded from translation so that later code can set it.
    WindowMenuItem = new QAction(QStringLiteral("Sin nombre por ahora..."), this);
    WindowMenuItem->setObjectName(QStringLiteral("WindowMenuItem"));
    KeepUntranslated(WindowMenuItem);
    FormCreate();
    setMinimumSize(kLeastPageWidth, kLeastPageHeight);
    resize(600, 386);
}

// Builds a snapshot of the window's data for the drawing code. Its Marks entries point into this
// window's panels, so the view must not outlive the window. The four show flags are stored as ints
// here and turned into bools by comparing with zero.
DataSetView TVen1::View() const {
    DataSetView view{Records,     Bitmaps,    Config, WindowStart,      WindowEnd,
                     WindowWidth, TypeCounts, {},     EventChannelShown};
    for (int p = 0; p < kPanels; ++p)
        view.Marks[p] = &Panels[p].Marks();
    view.ShowMin = ShowMin != 0;
    view.ShowMax = ShowMax != 0;
    view.ShowAvg = ShowAvg != 0;
    view.ShowEvents = ShowEvents != 0;
    return view;
}

TVen1::~TVen1() {
    // The children outlive this destructor's body (QWidget deletes them later), and some
    // signal as they go, such as the page control's page change: none may reach this window.
    QObject::disconnect(activation_);
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// The window is created without a parent. addSubWindow reparents it into a frame that deletes
// itself, and the window with it, when closed.
TVen1* TVen1::CreateInArea(QMdiArea* area) {
    auto* window = new TVen1;
    // Taken before the new frame is added, since adding it can change which window is active. If
    // no window is active, the current one is used.
    const QMdiSubWindow* before =
        area->activeSubWindow() != nullptr ? area->activeSubWindow() : area->currentSubWindow();
    QMdiSubWindow* frame = area->addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowIcon(ProgramIcon());
    // File > Close owns the platform's close keys; the frame's own menu taking them too would
    // make both keys dead.
    if (QMenu* menu = frame->systemMenu())
        for (QAction* item : menu->actions())
            if (item->shortcuts() == QKeySequence::keyBindings(QKeySequence::Close))
                item->setShortcuts(QList<QKeySequence>());
    // The new frame is placed relative to the window that was in front before it.
    PlaceNewWindow(*area, *frame, before);
    // Every frame in the area triggers this signal, so the lambda filters for its own frame. It
    // calls VentanaActivada only when this window's frame becomes active, and runs it guarded.
    window->activation_ = connect(area, &QMdiArea::subWindowActivated, window,
                                  [window, frame](QMdiSubWindow* active) {
                                      if (active == frame)
                                          RunGuarded([window] { window->VentanaActivada(); });
                                  });
    return window;
}

// The captions must be translated before they are fitted, since the fitting measures the
// translated text.
void TVen1::FormCreate() {
    senvora::TranslateForm(this);
    FitTranslatedCaptions();
}

// Returns null for any index outside the tab count, such as -1 or 17 with 17 tabs. Page 0 returns
// the scroll area, not the Summary widget inside it.
QWidget* TVen1::PageSheet(int page) const {
    return page >= 0 && page < HojaPestanyas->count() ? HojaPestanyas->widget(page) : nullptr;
}

// The order in which tabs are added fixes the page indices 0 to 16 that the kPage constants and
// PageSheet rely on. Inserting a sheet earlier in this function shifts every later index.
void TVen1::BuildForm() {
    HojaPestanyas = Named(new QTabWidget(this), "HojaPestanyas");
    // Every caption stays whole: in a long-worded language the row of tabs scrolls with arrows
    // instead of shortening them.
    HojaPestanyas->setElideMode(Qt::ElideNone);
    // Installed on the tab widget itself to manage its row of tabs.
    new PageTabRow(*HojaPestanyas);
    // The chart scroll bar's range holds 100 pages of 5000, and one page step equals 20 single
    // steps of 250. The bar stays hidden until other code shows it.
    BarraDesplGrafico = Named(new QScrollBar(Qt::Horizontal, this), "BarraDesplGrafico");
    BarraDesplGrafico->setRange(0, 500000);
    BarraDesplGrafico->setPageStep(5000);
    BarraDesplGrafico->setSingleStep(250);
    BarraDesplGrafico->hide();

    // Each call appends a tab, so the order of calls below sets the page numbers.
    auto sheet = [this](const char* name, const char* caption) {
        auto* page = Named(new QWidget, name);
        HojaPestanyas->addTab(page, QString::fromUtf8(caption));
        page->installEventFilter(this); // lays its strips out when it is resized
        return page;
    };

    // Page 0, Summary. Its controls stand at fixed places; in a window smaller than they need
    // the page scrolls, so the texts, the notes and the table can all be reached.
    {
        auto* scroll = Named(new QScrollArea, "SummaryScroll");
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        Summary = Named(new QWidget, "Summary");
        scroll->setWidget(Summary);
        HojaPestanyas->addTab(scroll, QStringLiteral("Summary"));
        // The filter is installed on the scroll area, not on Summary, so the resizes it sees are
        // those of the visible page.
        scroll->installEventFilter(this);
    }
    Lugar = Named(new QLabel(QStringLiteral("Recording location: "), Summary), "Lugar");
    Lugar->setGeometry(8, 10, 140, 16);
    LugarMedida = Named(new QLineEdit(Summary), "LugarMedida");
    LugarMedida->setGeometry(150, 6, 477, 21);
    EtiquetaCliente = Named(new QLabel(QStringLiteral("Client:"), Summary), "EtiquetaCliente");
    EtiquetaCliente->setGeometry(8, 36, 140, 16);
    Cliente = Named(new QLineEdit(Summary), "Cliente");
    Cliente->setGeometry(150, 32, 477, 21);
    Notas = Named(new QLabel(QStringLiteral("Notes:"), Summary), "Notas");
    Notas->setGeometry(8, 62, 140, 16);
    Memo = Named(new QPlainTextEdit(Summary), "Memo");
    Memo->setGeometry(150, 58, 477, 65);
    // A fixed 50 by 10 grid with hidden headers, which the user can only read: no editing,
    // selection or focus.
    RejillaSumario = Named(new QTableWidget(50, 10, Summary), "RejillaSumario");
    RejillaSumario->horizontalHeader()->hide();
    RejillaSumario->verticalHeader()->hide();
    RejillaSumario->verticalHeader()->setDefaultSectionSize(18);
    RejillaSumario->horizontalHeader()->setDefaultSectionSize(180);
    RejillaSumario->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RejillaSumario->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RejillaSumario->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RejillaSumario->setSelectionMode(QAbstractItemView::NoSelection);
    RejillaSumario->setFocusPolicy(Qt::NoFocus);
    RejillaSumario->setGeometry(0, 132, 600, 160);
    // Kept out of translation so that the cells written by other code keep their text.
    KeepUntranslated(RejillaSumario);

    // Page 1, Spreadsheet.
    HojaRejilla = sheet("HojaRejilla", "Spreadsheet");
    {
        auto* column = new QVBoxLayout(HojaRejilla);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* bar = new QWidget(HojaRejilla);
        // The 22-pixel bar places its check boxes by fixed geometry rather than a layout. The four
        // phase and neutral boxes start with empty captions.
        bar->setFixedHeight(22);
        CheckDuration = Box(bar, "CheckDuration", "Duration", true);
        CheckDuration->setGeometry(0, 2, 135, 18);
        CheckPhase1 = Box(bar, "CheckPhase1", "", true);
        CheckPhase1->setGeometry(135, 2, 50, 18);
        CheckPhase2 = Box(bar, "CheckPhase2", "", true);
        CheckPhase2->setGeometry(185, 2, 50, 18);
        CheckPhase3 = Box(bar, "CheckPhase3", "", true);
        CheckPhase3->setGeometry(235, 2, 50, 18);
        CheckNeutral = Box(bar, "CheckNeutral", "", true);
        CheckNeutral->setGeometry(285, 2, 50, 18);
        CheckTotal = Box(bar, "CheckTotal", "", true);
        CheckTotal->setGeometry(335, 2, 100, 18);
        column->addWidget(bar);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        Rejilla = Named(new QTableWidget(60, 27, HojaRejilla), "Rejilla");
        Rejilla->setFrameShape(QFrame::NoFrame);
        Rejilla->verticalHeader()->hide();
        Rejilla->horizontalHeader()->setDefaultSectionSize(140);
        Rejilla->verticalHeader()->setDefaultSectionSize(16);
        // The table's own vertical scroll bar is turned off. BarraRejilla beside it takes its
        // place, with a range of 0 to 0 until the viewport filter sets one.
        Rejilla->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
        KeepUntranslated(Rejilla);
        row->addWidget(Rejilla, 1);
        auto* side = new QVBoxLayout;
        side->setSpacing(0);
        BarraRejilla = Named(new QScrollBar(Qt::Vertical, HojaRejilla), "BarraRejilla");
        BarraRejilla->setFixedWidth(16);
        BarraRejilla->setPageStep(0);
        BarraRejilla->setRange(0, 0);
        side->addWidget(BarraRejilla, 1);
        // Ends the side scroll bar 16 pixels above the bottom of the row.
        side->addSpacing(16);
        row->addLayout(side);
        column->addLayout(row, 1);
    }

    // Page 2, Voltage and Amps.
    HojaTension = sheet("HojaTension", "Voltage and Amps");
    {
        QWidget* bar = PageToolbar(HojaTension);
        RadioButtonPeriodoNormal = Radio(bar, "RadioButtonPeriodoNormal", "Normal Period", true);
        RadioButtonMedioCiclo = Radio(bar, "RadioButtonMedioCiclo", "Half Cycle", false);
        RadioButtonPico = Radio(bar, "RadioButtonPico", "Peak", false);
        RadioButtonDC = Radio(bar, "RadioButtonDC", "DC", false);
        RadioButtonFund = Radio(bar, "RadioButtonFund", "Fundamental", false);
        CheckFactorCresta = Box(bar, "CheckFactorCresta", "Crest Factor", false);
        // Controls are added in the order listed, which is their left-to-right order on the bar.
        for (QWidget* w :
             {static_cast<QWidget*>(RadioButtonPeriodoNormal),
              static_cast<QWidget*>(RadioButtonMedioCiclo), static_cast<QWidget*>(RadioButtonPico),
              static_cast<QWidget*>(RadioButtonDC), static_cast<QWidget*>(RadioButtonFund),
              static_cast<QWidget*>(CheckFactorCresta)})
            AddToBar(bar, w);
        EndBar(bar);
    }

    // Page 3, Statistics.
    Statistics = sheet("Statistics", "Statistics");
    {
        Histograma = PlainChart(Statistics, "Histograma");
        // This axis label is translated here through Translate, apart from the form-wide
        // translation in FormCreate.
        Histograma->yAxis->setLabel(Translate("Number of events"));
        Histograma->setGeometry(0, 0, 440, 300);
        auto* side = new QWidget(Statistics);
        side->setObjectName(QStringLiteral("StatisticsSide"));
        side->setGeometry(444, 0, 156, 300);
        auto* column = new QVBoxLayout(side);
        column->setContentsMargins(4, 4, 4, 4);
        column->setSpacing(2);
        // Captures side and column by reference. It must only be called within this block, while
        // both are in scope.
        auto label = [&](QLabel*& target, const char* name) {
            target = Named(new QLabel(side), name);
            // A long figure with a long unit word goes on to a second line.
            target->setWordWrap(true);
            column->addWidget(target);
        };
        label(LabelFechaInicial, "LabelFechaInicial");
        label(LabelFechaFinal, "LabelFechaFinal");
        label(Maximo, "Maximo");
        label(Minimo, "Minimo");
        label(MediaMuestral, "MediaMuestral");
        label(DesviacionTipica, "DesviacionTipica");
        label(Percentil5, "Percentil5");
        label(Percentil95, "Percentil95");
        label(de85a110, "de85a110");
        label(de90a110, "de90a110");
        // These labels show figures and dates written by other code, so translation is kept off
        // them.
        for (QLabel* l : {LabelFechaInicial, LabelFechaFinal, Maximo, Minimo, MediaMuestral,
                          DesviacionTipica, Percentil5, Percentil95, de85a110, de90a110})
            KeepUntranslated(l);
        // A group of its own makes the channels exclusive: exactly one is checked, starting with
        // L1.
        auto* channels = new QButtonGroup(side);
        const char* channel_captions[] = {"L1", "L2", "L3", "N", "5", "6", "7", "8"};
        for (int i = 0; i < 8; ++i) {
            // Names the buttons SelCanal1 to SelCanal8, counting from 1, while the array index
            // counts from 0.
            const QByteArray name = "SelCanal" + QByteArray::number(i + 1);
            SelCanal[i] = Radio(side, name.constData(), channel_captions[i], i == 0);
            channels->addButton(SelCanal[i]);
            column->addWidget(SelCanal[i]);
            SelCanal[i]->setVisible(i < 4); // the page offers channels 1 to 4
        }
        column->addSpacing(6);
        // A separate group, so choosing maximum, average or minimum does not clear the channel
        // choice.
        auto* series = new QButtonGroup(side);
        SelMaximo = Radio(side, "SelMaximo", "Maximum", false);
        SelMedia = Radio(side, "SelMedia", "Average", true);
        SelMinimo = Radio(side, "SelMinimo", "Minimum", false);
        for (QRadioButton* r : {SelMaximo, SelMedia, SelMinimo}) {
            series->addButton(r);
            column->addWidget(r);
        }
        column->addStretch(1);
    }

    // Page 4, Dips and Swells.
    Dips = sheet("Dips", "Dips and Swells");
    {
        QWidget* bar = PageToolbar(Dips);
        const char* classes[] = {"t < 100 ms",   "100ms < t < 0.5s", "0.5s < t < 1s", "1s < t < 3s",
                                 "3s < t < 20s", "20s < t < 60s",    "60s < t"};
        // Creates CheckIntervalo0 to CheckIntervalo6, one per duration class, all checked. Their
        // captions are kept untranslated.
        for (int i = 0; i < 7; ++i) {
            const QByteArray name = "CheckIntervalo" + QByteArray::number(i);
            CheckIntervalo[i] = Box(bar, name.constData(), classes[i], true);
            KeepUntranslated(CheckIntervalo[i]);
            AddToBar(bar, CheckIntervalo[i]);
        }
        EndBar(bar);
        GrDips = PlainChart(Dips, "GrDips");
        // Starts 22 pixels down, below the toolbar row.
        GrDips->setGeometry(0, 22, 600, 300);
    }

    // Page 5, Transients.
    Transients = sheet("Transients", "Transients");
    GrTrans = PlainChart(Transients, "GrTrans");
    GrTrans->setGeometry(0, 0, 600, 300);

    // Page 6, Harmonics.
    HojaArmonicos = sheet("HojaArmonicos", "Harmonics");
    {
        QWidget* bar = PageToolbar(HojaArmonicos);
        auto* view = new QButtonGroup(bar);
        ArmHistograma = Radio(bar, "ArmHistograma", "Histogram", true);
        ArmTiempo = Radio(bar, "ArmTiempo", "Time evolution", false);
        view->addButton(ArmHistograma);
        view->addButton(ArmTiempo);
        Armdistorsion = Box(bar, "Armdistorsion", "THD", true);
        for (QWidget* w : {static_cast<QWidget*>(ArmHistograma), static_cast<QWidget*>(ArmTiempo),
                           static_cast<QWidget*>(Armdistorsion)})
            AddToBar(bar, w);
        // Creates Arm0 to Arm11, captioned with their number, with only Arm3 checked at first.
        for (int k = 0; k < 12; ++k) {
            const QByteArray name = "Arm" + QByteArray::number(k);
            Arm[k] = Box(bar, name.constData(), QByteArray::number(k).constData(), k == 3);
            KeepUntranslated(Arm[k]);
            AddToBar(bar, Arm[k]);
        }
        Armresto = Box(bar, "Armresto", "Rest", false);
        CheckInterArmonicos = Box(bar, "CheckInterArmonicos", "Interharmonics", false);
        AddToBar(bar, Armresto);
        AddToBar(bar, CheckInterArmonicos);
        EndBar(bar);
    }

    // Page 7, Frequency/Unbalance.
    HojaFrecuencia = sheet("HojaFrecuencia", "Frequency/Unbalance");
    {
        QWidget* bar = PageToolbar(HojaFrecuencia);
        CheckFrecuencia = Box(bar, "CheckFrecuencia", "Frequency", true);
        CheckDesequilibrio = Box(bar, "CheckDesequilibrio", "Unbalance V neg %", true);
        CheckDesequilibrioAneg = Box(bar, "CheckDesequilibrioAneg", "Unbalance A neg %", false);
        CheckUnbVpos = Box(bar, "CheckUnbVpos", "Unbalance V pos", true);
        CheckUnbVneg = Box(bar, "CheckUnbVneg", "Unbalance V neg", false);
        CheckUnbVzero = Box(bar, "CheckUnbVzero", "Unbalance V zero", false);
        CheckUnbApos = Box(bar, "CheckUnbApos", "Unbalance A pos", true);
        CheckUnbAneg = Box(bar, "CheckUnbAneg", "Unbalance A neg", false);
        CheckUnbAzero = Box(bar, "CheckUnbAzero", "Unbalance A zero", false);
        for (QCheckBox* b :
             {CheckFrecuencia, CheckDesequilibrio, CheckDesequilibrioAneg, CheckUnbVpos,
              CheckUnbVneg, CheckUnbVzero, CheckUnbApos, CheckUnbAneg, CheckUnbAzero})
            AddToBar(bar, b);
        EndBar(bar);
    }

    // Page 8, Power.
    HojaPotencia = sheet("HojaPotencia", "Power");
    {
        QWidget* bar = PageToolbar(HojaPotencia);
        CheckPActiva = Box(bar, "CheckPActiva", "Active Power", true);
        CheckPReactiva = Box(bar, "CheckPReactiva", "Reactive Power", true);
        CheckPAparente = Box(bar, "CheckPAparente", "Apparent Power", false);
        CheckFactorPotencia = Box(bar, "CheckFactorPotencia", "Power Factor", false);
        CheckDFactorPotencia = Box(bar, "CheckDFactorPotencia", "DPF", false);
        CheckCosenoPhi = Box(bar, "CheckCosenoPhi", "Cos Phi", false);
        for (QCheckBox* b : {CheckPActiva, CheckPReactiva, CheckPAparente, CheckFactorPotencia,
                             CheckDFactorPotencia, CheckCosenoPhi})
            AddToBar(bar, b);
        EndBar(bar);
    }

    // Page 9, Flicker.
    HojaFlicker = sheet("HojaFlicker", "Flicker");
    {
        QWidget* bar = PageToolbar(HojaFlicker);
        CheckPst = Box(bar, "CheckPst", "Pst", false);
        CheckPlt = Box(bar, "CheckPlt", "Plt", false);
        CheckPst1min = Box(bar, "CheckPst1min", "Pst1min", false);
        CheckPF5 = Box(bar, "CheckPF5", "PF5", false);
        for (QCheckBox* b : {CheckPst, CheckPlt, CheckPst1min, CheckPF5})
            AddToBar(bar, b);
        EndBar(bar);
    }

    // Page 10, Screens.
    HojaBitmaps = sheet("HojaBitmaps", "Screens");
    BitmapPantalla = Named(new QLabel(HojaBitmaps), "BitmapPantalla");
    BitmapPantalla->setGeometry(8, 8, 320, 240);
    BitmapPantalla->setScaledContents(true);

    // Page 11, THD; page 12, Event Profiles.
    HojaDistorsion = sheet("HojaDistorsion", "THD");
    HojaPerfiles = sheet("HojaPerfiles", "Event Profiles");

    // Page 13, Energy.
    HojaEnergia = sheet("HojaEnergia", "Energy");
    {
        QWidget* bar = PageToolbar(HojaEnergia);
        CheckEActiva = Box(bar, "CheckEActiva", "Active Energy", true);
        CheckEReactiva = Box(bar, "CheckEReactiva", "Reactive Energy", true);
        CheckAcum = Box(bar, "CheckAcum", "Aggregate in intervals", true);
        // The two fields start with the texts "0" and "25".
        MinAgregarE = Named(new QLineEdit(QStringLiteral("0"), bar), "MinAgregarE");
        SecAgregarE = Named(new QLineEdit(QStringLiteral("25"), bar), "SecAgregarE");
        MinAgregarE->setFixedWidth(40);
        SecAgregarE->setFixedWidth(40);
        SpeedButton1 = Named(new QToolButton(bar), "SpeedButton1");
        SpeedButton1->setText(QStringLiteral("Refresh"));
        for (QWidget* w :
             {static_cast<QWidget*>(CheckEActiva), static_cast<QWidget*>(CheckEReactiva),
              static_cast<QWidget*>(CheckAcum), static_cast<QWidget*>(MinAgregarE),
              static_cast<QWidget*>(SecAgregarE), static_cast<QWidget*>(SpeedButton1)})
            AddToBar(bar, w);
        EndBar(bar);
    }

    // Page 14, Fast voltage changes.
    TabSheet1 = sheet("TabSheet1", "Fast voltage changes");
    GraficoVRT = PlainChart(TabSheet1, "GraficoVRT");
    GraficoVRT->setGeometry(0, 0, 600, 300);

    // Page 15, Mains Signaling.
    HojaMainsSignaling = sheet("HojaMainsSignaling", "Mains Signaling");
    {
        QWidget* bar = PageToolbar(HojaMainsSignaling);
        CheckMains1V = Box(bar, "CheckMains1V", "Mains Signaling 1V3s", true);
        CheckMains2V = Box(bar, "CheckMains2V", "Mains Signaling 2V3s", false);
        CheckMains1 = Box(bar, "CheckMains1", "Mains Signaling 1%", true);
        CheckMains2 = Box(bar, "CheckMains2", "Mains Signaling 2%", false);
        for (QCheckBox* b : {CheckMains1V, CheckMains2V, CheckMains1, CheckMains2})
            AddToBar(bar, b);
        EndBar(bar);
    }

    // Page 16, Power Harmonics.
    HojaArmonicosW = sheet("HojaArmonicosW", "Power Harmonics");
    {
        QWidget* bar = PageToolbar(HojaArmonicosW);
        auto* view = new QButtonGroup(bar);
        ArmHistogramaW = Radio(bar, "ArmHistogramaW", "Histogram", true);
        ArmTiempoW = Radio(bar, "ArmTiempoW", "Time evolution", false);
        view->addButton(ArmHistogramaW);
        view->addButton(ArmTiempoW);
        ArmdistorsionW = Box(bar, "ArmdistorsionW", "THD", true);
        for (QWidget* w : {static_cast<QWidget*>(ArmHistogramaW), static_cast<QWidget*>(ArmTiempoW),
                           static_cast<QWidget*>(ArmdistorsionW)})
            AddToBar(bar, w);
        // Creates Arm0W to Arm11W, with Arm3W, Arm5W and Arm7W checked at first.
        for (int k = 0; k < 12; ++k) {
            const QByteArray name = "Arm" + QByteArray::number(k) + "W";
            ArmW[k] = Box(bar, name.constData(), QByteArray::number(k).constData(),
                          k == 3 || k == 5 || k == 7);
            KeepUntranslated(ArmW[k]);
            AddToBar(bar, ArmW[k]);
        }
        ArmrestoW = Box(bar, "ArmrestoW", "Rest", false);
        AddToBar(bar, ArmrestoW);
        EndBar(bar);
    }

    // These two pages are built like the others but both hidden and disabled, so the user can
    // neither see nor reach them. Their indices stay in use.
    for (int never_offered : {kPageThd, kPageFastVoltageChanges}) {
        HojaPestanyas->setTabVisible(never_offered, false);
        HojaPestanyas->setTabEnabled(never_offered, false);
    }

    // One hidden label for each word entry that belongs to this window, named by the entry and
    // captioned in English.
    for (const WordEntry& word : WordTable())
        if (word.Home == WordHome::DataWindow)
            HiddenLabel(this, word.ObjectName, word.English);

    // Every handler runs inside Guarded, so the lambda, not the handler, is what is connected.
    connect(HojaPestanyas, &QTabWidget::currentChanged, this,
            Guarded([this] { CambioPaginaPestanyas(); }));
    // When actionTriggered is emitted, the new position is already in sliderPosition while value
    // still holds the old one, so the handler is given the position.
    connect(BarraDesplGrafico, &QScrollBar::actionTriggered, this,
            Guarded([this] { BarraDesplGraficoScroll(BarraDesplGrafico->sliderPosition()); }));
    // Both textChanged and editingFinished call the same handler, so it runs on each keystroke and
    // once more when editing ends.
    connect(LugarMedida, &QLineEdit::textChanged, this, Guarded([this] { LugarMedidaExit(); }));
    connect(LugarMedida, &QLineEdit::editingFinished, this, Guarded([this] { LugarMedidaExit(); }));
    connect(Cliente, &QLineEdit::textChanged, this, Guarded([this] { ClienteExit(); }));
    connect(Cliente, &QLineEdit::editingFinished, this, Guarded([this] { ClienteExit(); }));
    // The memo's events pass through this window's event filter.
    Memo->installEventFilter(this);
    Rejilla->viewport()->installEventFilter(this); // its visible rows set the scroll range
}

// The close query decides whether the window closes. If the query does not complete, may_close
// keeps its starting false and the close is refused. FormClose runs only after the query has
// agreed.
void TVen1::closeEvent(QCloseEvent* event) {
    bool may_close = false;
    RunGuarded([&] { may_close = FormCloseQuery(); });
    if (!may_close) {
        event->ignore();
        return;
    }
    RunGuarded([this] { FormClose(); });
    event->accept();
}

// The base class handles the resize first, so the widget has its new size before the pages are
// fitted to it.
void TVen1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RunGuarded([this] { AjustaTamanoHojaP(); });
}

} // namespace senvora
