/*
 * Builds the main window: its menus, toolbars, hidden word labels and lists, the serial port
 * selector, and the handlers for commands that work without a data window. The constructor goes in
 * a fixed order: menus, toolbars and word table first, then the file dialogs' filters, then form
 * translation, then the export dialog, and last the port list, whose names must stay untranslated.
 * WordsFrom reads the current words back out of the hidden widgets built here and out of a data
 * window. EnableDataCommands and RemoveWindowMenuItem switch the data commands on and off as data
 * windows open and close.
 */
#include "ui/main_window/main_window.h"

#include "link/serial_ports.h"
#include "link/widgets/download_dialog.h"
#include "output/widgets/export_dialog.h"
#include "platform/i18n.h"
#include "platform/settings.h"
#include "platform/widgets/form_translator.h"
#include "presentation/file_kinds.h"
#include "presentation/port_completion.h"
#include "ui/data_window/data_window.h"
#include "ui/data_window/window_places.h"
#include "ui/guarded.h"
#include "ui/main_window/export_commands.h"
#include "ui/main_window/toolbar_icons.h"
#include "ui/main_window/toolbar_row_reserve.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>

namespace senvora {

namespace {

constexpr const char* kKq6480Entry = "ZARBO KQ6480";

// Fills the caller's member through the reference and also returns it, so one call both builds the
// menu entry and sets the window's field. The text is read as UTF-8.
QAction* AddItem(QMenu* menu, QAction*& member, const char* name, const char* text,
                 bool enabled = true) {
    member = menu->addAction(QString::fromUtf8(text));
    member->setObjectName(name);
    member->setEnabled(enabled);
    return member;
}

QMenu* AddMenu(QWidget* owner, QMenuBar* bar, QMenu*& member, const char* name, const char* text) {
    member = new QMenu(QString::fromUtf8(text), owner);
    member->setObjectName(name);
    bar->addMenu(member);
    return member;
}

// The submenu is owned by its parent menu. Like AddMenu, it stores the new menu in the member
// passed by reference.
QMenu* AddSubmenu(QMenu* parent, QMenu*& member, const char* name, const char* text) {
    member = parent->addMenu(QString::fromUtf8(text));
    member->setObjectName(name);
    return member;
}

QToolBar* AddToolbar(TVP* form, QToolBar*& member, const char* name, const char* caption) {
    member = new QToolBar(QString::fromUtf8(caption), form);
    member->setObjectName(name);
    form->addToolBar(Qt::TopToolBarArea, member);
    return member;
}

// The hint becomes the tooltip, and the button shows only its icon, raised when the mouse is over
// it.
QToolButton* AddButton(QToolBar* bar, QToolButton*& member, const char* name, const char* icon,
                       const char* hint, bool enabled = true) {
    member = new QToolButton(bar);
    member->setObjectName(name);
    member->setIcon(ToolbarIcon(icon));
    member->setToolTip(QString::fromUtf8(hint));
    member->setToolButtonStyle(Qt::ToolButtonIconOnly);
    member->setAutoRaise(true);
    member->setEnabled(enabled);
    bar->addWidget(member);
    return member;
}

// Every check box starts disabled whatever its tick; EnableDataCommands later turns on those of
// the graphic control toolbar.
QCheckBox* AddCheck(QToolBar* bar, QCheckBox*& member, const char* name, const char* caption,
                    bool checked) {
    member = new QCheckBox(QString::fromUtf8(caption), bar);
    member->setObjectName(name);
    member->setChecked(checked);
    member->setEnabled(false);
    bar->addWidget(member);
    return member;
}

// Starts disabled, grows to fit its entries, and is always at least 10 characters wide.
QComboBox* AddDaySelector(QToolBar* bar, QComboBox*& member, const char* name) {
    member = new QComboBox(bar);
    member->setObjectName(name);
    member->setEnabled(false);
    member->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    member->setMinimumContentsLength(10);
    bar->addWidget(member);
    return member;
}

} // namespace

// ---- HiddenList -----------------------------------------------------------------------

QString HiddenList::Line(int i) const {
    const QStringList lines = Lines();
    // An index outside the lines gives an empty string rather than failing.
    return i >= 0 && i < lines.size() ? lines[i] : QString();
}

int HiddenList::LineCount() const {
    return static_cast<int>(Lines().size());
}

void HiddenList::SetLines(const QStringList& lines) {
    setPlainText(lines.join('\n'));
}

QStringList HiddenList::Lines() const {
    const QString text = toPlainText();
    // Empty text reads back as no lines, because splitting an empty string would give one empty
    // entry. So SetLines of an empty list, or of a list holding a single empty line, gives a
    // LineCount of 0.
    return text.isEmpty() ? QStringList() : text.split('\n');
}

// ---- Construction ---------------------------------------------------------------------

TVP::TVP(QWidget* parent) : TVP(SystemDeviceEnumerator(), ExitProgram, parent) {}

TVP::TVP(DeviceEnumerator& devices, const ProgramExit& exitProgram, QWidget* parent)
    : QMainWindow(parent) {
    setObjectName("VP");
    setWindowTitle("Senvora 2.7.1");
    setWindowIcon(ProgramIcon());
    setFont(QFont("Arial", 8));

    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName("MdiArea");
    setCentralWidget(MdiArea);

    BuildMenus();
    BuildToolbars();
    BuildWordTable();

    OpenDialog1.filter = OpenDialogFilter();
    SaveDialog1.filter = DataFileFilter();
    SaveDialog1.defaultSuffix = "qrn";
    SaveDialog1.fileName = "Untitled.qrn";
    SaveDialog1.confirmOverwrite = true;
    SavePictureDialog1.filter = Translate("Enhanced Metafiles") + " (*.emf)|*.emf";
    SavePictureDialog1.defaultSuffix = "emf";
    SavePictureDialog1.fileName = "UnnamedPicture.emf";

    // Texts first: the port names added below must never pass through the catalogs.
    TranslateForm(this);
    // Created after TranslateForm has run, so the form translation does not reach it.
    ExportDialog = CreateExportDialog(this);

    RawDownload.clear();
    ClockOffset = 0;
    DataSetCount = 0;
    PortList.clear();
    CheckHandlersEnabled = true;
    // A non-empty refusal from the port listing shows its message and calls exitProgram with 1.
    FillPortSelector(devices, exitProgram);

    // QComboBox::activated fires only when the user picks an entry, so a port index set by code is
    // not written back to the settings.
    connect(SelectorPserie, &QComboBox::activated, this,
            Guarded([this] { SelectorPserieChange(SelectorPserie->currentIndex()); }));
    connect(About1, &QAction::triggered, this, Guarded([this] { About1Click(); }));
    connect(FileClose, &QAction::triggered, this, Guarded([this] { FileCloseClick(); }));
    connect(FileCloseAll, &QAction::triggered, this, Guarded([this] { FileCloseAllClick(); }));
    connect(FileExit, &QAction::triggered, this, Guarded([this] { FileExitClick(); }));
    connect(Tile1, &QAction::triggered, this, Guarded([this] { Tile1Click(); }));
    connect(Cascade1, &QAction::triggered, this, Guarded([this] { Cascade1Click(); }));
    connect(ArrangeIcons1, &QAction::triggered, this, Guarded([this] { ArrangeIcons1Click(); }));
    ConnectFileCommands();
    ConnectViewCommands();
    ConnectEventCommands();
}

TVP::~TVP() {
    // The data windows go while this is still a TVP: their teardown, and the area's change of
    // active window it causes, call back into the main window.
    const QList<QMdiSubWindow*> windows = MdiArea->subWindowList();
    for (QMdiSubWindow* window : windows)
        delete window;
    // The export dialog has no parent, so nothing else deletes it.
    delete ExportDialog;
}

// Each command that needs a data window starts disabled; EnableDataCommands turns them on once one
// is open.
void TVP::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");

    AddMenu(this, bar, File1, "File1", "&File");
    AddItem(File1, FileDown, "FileDown", "&Download");
    File1->addSeparator();
    AddItem(File1, FileOpen, "FileOpen", "&Open");
    File1->addSeparator();
    AddItem(File1, FileSaveas, "FileSaveas", "Save &As", false);
    AddItem(File1, FileExport, "FileExport", "&Export data", false);
    AddItem(File1, FileClose, "FileClose", "&Close", false);
    AddItem(File1, FileCloseAll, "FileCloseAll", "C&lose All", false);
    File1->addSeparator();
    AddItem(File1, FilePrintSetup, "FilePrintSetup", "Prin&t Setup");
    AddItem(File1, PrintReport, "PrintReport", "Print &Report", false);
    AddItem(File1, FilePrint, "FilePrint", "&Print", false);
    File1->addSeparator();
    AddItem(File1, FileExit, "FileExit", "E&xit");

    AddMenu(this, bar, Edit1, "Edit1", "&Edit");
    AddItem(Edit1, EditCut, "EditCut", "Cut", false);
    AddItem(Edit1, EditPaste, "EditPaste", "Paste", false);
    AddItem(Edit1, EditCopy, "EditCopy", "Copy", false);
    Edit1->addSeparator();
    AddItem(Edit1, EditPreferences, "EditPreferences", "Preferences", false);

    AddMenu(this, bar, View1, "View1", "&View");
    AddSubmenu(View1, Pages1, "Pages1", "&Pages");
    AddItem(Pages1, Summary2, "Summary2", "Summary");
    AddItem(Pages1, Spreadsheet2, "Spreadsheet2", "Spreadsheet");
    AddItem(Pages1, Graphics2, "Graphics2", "Voltage and Amps");
    AddItem(Pages1, Statistics1, "Statistics1", "Statistics");
    AddItem(Pages1, DipsOvervoltages1, "DipsOvervoltages1", "Dips and Swells");
    AddItem(Pages1, Transients1, "Transients1", "Transients");
    AddItem(Pages1, Harmonics1, "Harmonics1", "Harmonics");
    AddItem(Pages1, Frequency1, "Frequency1", "Frequency/Unbalance");
    AddItem(Pages1, Power1, "Power1", "Power");
    AddItem(Pages1, Flicker1, "Flicker1", "Flicker");
    AddItem(Pages1, Screens1, "Screens1", "Screens");
    AddItem(Pages1, Energy1, "Energy1", "Energy");
    AddItem(Pages1, MainsSignaling1, "MainsSignaling1", "Mains Signaling");
    AddItem(Pages1, PowerHarmonics1, "PowerHarmonics1", "Power Harmonics");
    Pages1->addSeparator();
    AddItem(Pages1, PreviousPage1, "PreviousPage1", "Previous Page");
    AddItem(Pages1, NextPage1, "NextPage1", "Next Page");
    AddSubmenu(View1, Channels2, "Channels2", "Channels");
    // The channel items are named by number; for i = 0 the name is "N11" and the text is "1". Each
    // one starts checkable and ticked.
    QAction** channelItems[8] = {&N11, &N21, &N31, &N41, &N51, &N61, &N71, &N81};
    for (int i = 0; i < 8; ++i) {
        const QByteArray name = "N" + QByteArray::number(i + 1) + "1";
        const QByteArray text = QByteArray::number(i + 1);
        AddItem(Channels2, *channelItems[i], name.constData(), text.constData());
        (*channelItems[i])->setCheckable(true);
        (*channelItems[i])->setChecked(true);
    }
    AddSubmenu(View1, Toolbars1, "Toolbars1", "&Toolbars");
    AddItem(Toolbars1, Comms1, "Comms1", "Communication");
    AddItem(Toolbars1, Main1, "Main1", "Main");
    AddItem(Toolbars1, Eve1, "Eve1", "Events");
    AddItem(Toolbars1, Channels1, "Channels1", "Channels");
    AddItem(Toolbars1, Graphic1, "Graphic1", "Graphic Control");
    // Ticked as their toolbars stand, by the toolbars' ticks.
    for (QAction* item : {Comms1, Main1, Eve1, Channels1, Graphic1})
        item->setCheckable(true);
    // The toolbars can always be brought back; pages and channels need a data window.
    Pages1->menuAction()->setEnabled(false);
    Channels2->menuAction()->setEnabled(false);

    AddMenu(this, bar, Tools1, "Tools1", "&Tools");
    AddItem(Tools1, FirstEvent1, "FirstEvent1", "First Event", false);
    AddItem(Tools1, PreviousEvent1, "PreviousEvent1", "Previous Event", false);
    AddItem(Tools1, Nextevent1, "Nextevent1", "Next event", false);
    AddItem(Tools1, LastEvent1, "LastEvent1", "Last Event", false);
    Tools1->addSeparator();
    AddItem(Tools1, Zoomin1, "Zoomin1", "Zoom in", false);
    AddItem(Tools1, Zoomout1, "Zoomout1", "Zoom out", false);

    AddMenu(this, bar, Windows1, "Windows1", "&Windows");
    AddItem(Windows1, Tile1, "Tile1", "&Tile");
    AddItem(Windows1, Cascade1, "Cascade1", "&Cascade");
    AddItem(Windows1, ArrangeIcons1, "ArrangeIcons1", "&Arrange Icons");
    // Entries for the open windows are appended after this separator by AddWindowMenuItem.
    WindowsSeparator = Windows1->addSeparator();
    WindowsSeparator->setObjectName("WindowsSeparator");

    AddMenu(this, bar, Help1, "Help1", "?");
    AddItem(Help1, About1, "About1", "About Senvora");

    AssignStandardKeys();

    // The pop-up menus are attached to the charts by the chart strips.
    PopupMenuChart = new QMenu(this);
    PopupMenuChart->setObjectName("PopupMenuChart");
    AddItem(PopupMenuChart, LeftVerticalScale, "LeftVerticalScale", "Left axis vertical scale",
            false);
    AddItem(PopupMenuChart, RightVerticalScale, "RightVerticalScale", "Right axis vertical scale",
            false);
    PopupMenuChart->addSeparator();
    AddItem(PopupMenuChart, ZoomIn2, "ZoomIn2", "Zoom In", false);
    AddItem(PopupMenuChart, ZoomOut2, "ZoomOut2", "Zoom Out", false);
    AddItem(PopupMenuChart, RestoreZoom1, "RestoreZoom1", "Restore Zoom", false);
    PopupMenuChart->addSeparator();
    AddItem(PopupMenuChart, Preferences2, "Preferences2", "Preferences");
    AddItem(PopupMenuChart, SaveChartAsEMF2, "SaveChartAsEMF2", "Save Chart As EMF...");

    PopupMenuTransients = new QMenu(this);
    PopupMenuTransients->setObjectName("PopupMenuTransients");
    AddItem(PopupMenuTransients, SaveChartAsEMF1, "SaveChartAsEMF1", "Save Chart As EMF");
    AddItem(PopupMenuTransients, RestoreZoomTransient1, "RestoreZoomTransient1", "Restore Zoom",
            false);
    AddItem(PopupMenuTransients, ExportTransient1, "ExportTransient1", "Export transient");
}

void TVP::AssignStandardKeys() {
    // There is no plain Save: Save As takes the platform's keys of both.
    QList<QKeySequence> save = QKeySequence::keyBindings(QKeySequence::Save);
    save += QKeySequence::keyBindings(QKeySequence::SaveAs);
    FileSaveas->setShortcuts(save);
    const std::pair<QAction*, QKeySequence::StandardKey> standard[] = {
        {FileOpen, QKeySequence::Open},   {FilePrint, QKeySequence::Print},
        {EditCopy, QKeySequence::Copy},   {FileClose, QKeySequence::Close},
        {FileExit, QKeySequence::Quit},   {Zoomin1, QKeySequence::ZoomIn},
        {Zoomout1, QKeySequence::ZoomOut}};
    // Each item takes every binding the platform defines for its standard key; on a platform with
    // no binding for a key, that item gets no shortcut.
    for (const auto& [item, key] : standard)
        item->setShortcuts(key);
    // The page keys are set directly, since there is no standard key for them.
    PreviousPage1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    NextPage1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
}

void TVP::BuildToolbars() {
    AddToolbar(this, Comms, "Comms", "Communication");
    // The communication toolbar can only sit in the top area.
    Comms->setAllowedAreas(Qt::TopToolBarArea);
    SelectorPserie = new QComboBox(Comms);
    SelectorPserie->setObjectName("SelectorPserie");
    SelectorPserie->setEditable(false);
    SelectorPserie->setMaxVisibleItems(10);
    SelectorPserie->setToolTip("Select serial port");
    SelectorPserie->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    SelectorPserie->setMinimumContentsLength(14);
    Comms->addWidget(SelectorPserie);
    // The settings button's enabled state and style are later set by SyncSettingsButton from the
    // chosen entry.
    AddButton(Comms, BotonDownload2, "BotonDownload2", "go-down", "Download recorded data.");
    AddButton(Comms, ButtonSettings6480, "ButtonSettings6480", "preferences-system", "Settings...");
    Comms->addSeparator();

    AddToolbar(this, Main, "Main", "Main");
    AddButton(Main, BotonLoad, "BotonLoad", "document-open", "Open file");
    AddButton(Main, BotonGrabar, "BotonGrabar", "document-save", "Save file", false);
    AddButton(Main, BotonImprimir, "BotonImprimir", "document-print", "Print current page", false);
    AddButton(Main, BotonExportar, "BotonExportar", "document-export", "Export data to text file",
              false);

    AddToolbar(this, BarraGraficos, "BarraGraficos", "Graphic Control");
    AddCheck(BarraGraficos, Maximum, "Maximum", "Maximum", true);
    AddCheck(BarraGraficos, Average, "Average", "Average", true);
    AddCheck(BarraGraficos, Minimum, "Minimum", "Minimum", true);
    AddCheck(BarraGraficos, Eventos, "Eventos", "Events", true);

    // The page toolbars (graphic control, channels) come and go with the data window's page.
    // Each ends a row that a reserve of its height holds open, so their coming and going moves
    // nothing else, whichever toolbars the user has closed: not the other toolbars, not the data
    // windows' tab rows.
    addToolBar(Qt::TopToolBarArea, new ToolbarRowReserve(*BarraGraficos, this));
    // The Events toolbar starts a new row below the graphic control toolbar and its reserve.
    addToolBarBreak(Qt::TopToolBarArea);
    AddToolbar(this, Events, "Events", "Events");
    AddButton(Events, BotonPrimerEvento, "BotonPrimerEvento", "go-first", "First Event", false);
    AddButton(Events, BotonEventoPrevio, "BotonEventoPrevio", "go-previous", "Previous Event",
              false);
    AddButton(Events, BotonSiguienteEvento, "BotonSiguienteEvento", "go-next", "Next Event", false);
    AddButton(Events, BotonUltimoEvento, "BotonUltimoEvento", "go-last", "Last Event", false);
    Events->addSeparator();
    auto* from = new QLabel("From", Events);
    from->setObjectName("LabelDesde");
    Events->addWidget(from);
    AddDaySelector(Events, SelectorDiaInic, "SelectorDiaInic");
    auto* to = new QLabel("To", Events);
    to->setObjectName("LabelHasta");
    Events->addWidget(to);
    AddDaySelector(Events, SelectorDiaFin, "SelectorDiaFin");
    AddButton(Events, BotonZoomMas, "BotonZoomMas", "zoom-in", "Zoom In", false);
    AddButton(Events, BotonZoomMenos, "BotonZoomMenos", "zoom-out", "Zoom Out", false);

    AddToolbar(this, BarraCanales, "BarraCanales", "Channels");
    auto* display = new QLabel("Display channels:", BarraCanales);
    display->setObjectName("LabelCanales");
    BarraCanales->addWidget(display);
    // The check boxes are named CheckCanal1 to CheckCanal8, each captioned with its channel number
    // and starting ticked but disabled.
    QCheckBox** channels[8] = {&CheckCanal1, &CheckCanal2, &CheckCanal3, &CheckCanal4,
                               &CheckCanal5, &CheckCanal6, &CheckCanal7, &CheckCanal8};
    for (int i = 0; i < 8; ++i) {
        const QByteArray name = "CheckCanal" + QByteArray::number(i + 1);
        const QByteArray caption = QByteArray::number(i + 1);
        AddCheck(BarraCanales, *channels[i], name.constData(), caption.constData(), true);
    }
    addToolBar(Qt::TopToolBarArea, new ToolbarRowReserve(*BarraCanales, this));
}

void TVP::BuildWordTable() {
    // One hidden label holds each word whose home is the main window, with its English text. The
    // labels are built before TranslateForm runs in the constructor, so they already exist when it
    // does.
    for (const WordEntry& word : WordTable()) {
        if (word.Home != WordHome::MainWindow)
            continue;
        auto* label = new QLabel(QString::fromUtf8(word.English), this);
        label->setObjectName(word.ObjectName);
        label->hide();
    }
    for (const WordListEntry& list : WordListTable()) {
        // Each word list gets a hidden HiddenList that holds the English value of its field, one
        // entry per line.
        auto* box = new HiddenList(this);
        box->setObjectName(list.ObjectName);
        box->SetLines(EnglishWords().*list.Field);
        box->hide();
    }
}

// Starts from the English words and replaces each one with the text found for it. Main-window
// words come from the "text" property of direct child labels, data-window words from any
// descendant object of that window, and catalog words from Translate. A word whose object is
// missing, or a null window, keeps its English value. The lists are read only from the main
// window.
Words WordsFrom(const TVP* mainWindow, const TVen1* dataWindow) {
    Words words = EnglishWords();
    for (const WordEntry& word : WordTable()) {
        const QObject* home = nullptr;
        switch (word.Home) {
        case WordHome::MainWindow:
            if (mainWindow)
                home = mainWindow->findChild<QLabel*>(word.ObjectName, Qt::FindDirectChildrenOnly);
            break;
        case WordHome::DataWindow:
        case WordHome::DataWindowCaption:
            if (dataWindow)
                home = dataWindow->findChild<QObject*>(word.ObjectName);
            break;
        case WordHome::Catalog:
            words.*word.Field = Translate(word.English);
            break;
        }
        if (home)
            words.*word.Field = home->property("text").toString();
    }
    if (mainWindow) {
        for (const WordListEntry& list : WordListTable()) {
            if (const auto* box =
                    mainWindow->findChild<HiddenList*>(list.ObjectName, Qt::FindDirectChildrenOnly))
                words.*list.Field = box->Lines();
        }
    }
    return words;
}

void TVP::FillPortSelector(DeviceEnumerator& devices, const ProgramExit& exitProgram) {
    // The listing fills PortList, the selector's entries and any refusal; CompletePortList then
    // works on the entries together with PortList before they are shown.
    PortListing listing = ListSerialPorts(devices);
    PortList = std::move(listing.PortList);
    QStringList entries = std::move(listing.SelectorItems);
    if (!listing.Refusal.isEmpty()) {
        ShowMessage(listing.Refusal);
        exitProgram(1);
    }
    CompletePortList(entries, PortList);
    SelectorPserie->addItems(entries);
    // An index of -1 leaves no entry selected, so the text is empty and SyncSettingsButton
    // disables the settings button until a choice is restored.
    SelectorPserie->setCurrentIndex(-1);
    SyncSettingsButton();
}

// ---- Operations ----------------------------------------------------------------------

void TVP::EnableDataCommands(bool on) {
    // Turning the commands off also disables the graphic control check boxes and day selectors;
    // turning them on enables all of them together.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             BotonImprimir, BotonGrabar, BotonExportar, Average, Maximum, Minimum, Eventos,
             SelectorDiaInic, SelectorDiaFin})
        widget->setEnabled(on);
    Pages1->menuAction()->setEnabled(on);
    Channels2->menuAction()->setEnabled(on);
    for (QAction* item :
         {FileSaveas, FilePrint, FileExport, FileCloseAll, FileClose, EditPreferences, PrintReport,
          EditCopy, FirstEvent1, PreviousEvent1, Nextevent1, LastEvent1, Zoomin1, Zoomout1})
        item->setEnabled(on);
    // The trace boxes, the event and the zoom items then follow the active window's page.
    if (TVen1* window = on ? ActiveDataWindow() : nullptr)
        window->SyncMainWindowControls();
}

void TVP::AddWindowMenuItem(const QString& name, QAction* entry) {
    // A null entry is ignored. UniqueConnection keeps a re-added entry from being connected twice.
    if (entry == nullptr)
        return;
    entry->setText(name);
    // Marked while its window is the active one, as a window list is.
    entry->setCheckable(true);
    connect(entry, &QAction::triggered, this, &TVP::WindowMenuItemClick, Qt::UniqueConnection);
    Windows1->addAction(entry);
    MarkActiveWindowItem();
}

void TVP::RemoveWindowMenuItem(QAction* entry) {
    if (entry != nullptr && Windows1->actions().contains(entry))
        Windows1->removeAction(entry);
    // The closing window is still counted.
    if (MdiArea->subWindowList().size() != 1)
        return;
    EnableDataCommands(false);
    // With no window no event is left to step to, and no day to show from or to.
    SetEventButtons({});
    for (QComboBox* days : {SelectorDiaInic, SelectorDiaFin}) {
        // The blocker stops clearing the day lists from firing their change handlers.
        const QSignalBlocker quiet(days);
        days->clear();
    }
    for (QWidget* widget : std::initializer_list<QWidget*>{BotonZoomMas, BotonZoomMenos})
        widget->setEnabled(false);
    for (QAction* item : {Zoomin1, Zoomout1, ZoomIn2, ZoomOut2})
        item->setEnabled(false);
    BarraCanales->setEnabled(false);
    BarraCanales->hide();
    BarraGraficos->hide();
}

void TVP::SelectorPserieChange(int index) {
    auto settings = OpenSettings();
    // The index is stored only when the settings are writable. sync writes it out at once rather
    // than when the settings object is released.
    if (settings->isWritable()) {
        settings->setValue(kPortKey, index);
        settings->sync();
    }
    SyncSettingsButton();
}

void TVP::SyncSettingsButton() {
    // The button is enabled only when the selected entry's text equals kKq6480Entry exactly; an
    // empty selection never matches.
    const bool recorder = SelectorPserie->currentText() == kKq6480Entry;
    ButtonSettings6480->setEnabled(recorder);
    // Text only, and the button has no text: it shows blank.
    ButtonSettings6480->setToolButtonStyle(recorder ? Qt::ToolButtonIconOnly
                                                    : Qt::ToolButtonTextOnly);
}

void TVP::RestoreDownloadChoices(const DownloadSettings& settings, bool /*stored*/) {
    // Setting the index from code does not emit activated, so the choice is not written back here;
    // SyncSettingsButton is called by hand instead.
    SelectorPserie->setCurrentIndex(settings.portIndex);
    // The defaults of a first run select an entry too, and it need not be a recorder.
    SyncSettingsButton();
    SaveDialog1.folder = settings.saveFolder;
}

DownloadSelection TVP::CurrentDownloadSelection() const {
    DownloadSelection selection;
    selection.portIndex = SelectorPserie->currentIndex();
    selection.entry = SelectorPserie->currentText();
    // The port name is filled only for an index inside PortList; with no selection (-1) it stays
    // empty while the entry text is also empty.
    if (selection.portIndex >= 0 && selection.portIndex < PortList.size())
        selection.portName = PortList[selection.portIndex];
    selection.saveFolder = SaveDialog1.folder;
    return selection;
}

void TVP::About1Click() {
    CurrentPrompts().Message("Zarbo Senvora 2.7.1", "Senvora", PromptIcon::Information,
                             {PromptButton::Ok});
}

void TVP::FileCloseClick() {
    MdiArea->closeActiveSubWindow();
}

void TVP::FileCloseAllClick() {
    // Each window asks on its own; one that stays open does not keep the others.
    const QList<QMdiSubWindow*> windows = MdiArea->subWindowList();
    for (QMdiSubWindow* window : windows)
        window->close();
}

void TVP::FileExitClick() {
    close();
}

void TVP::Tile1Click() {
    TileWindows(*MdiArea);
}

void TVP::Cascade1Click() {
    CascadeWindows(*MdiArea);
}

void TVP::ArrangeIcons1Click() {
    // Minimised windows in rows along the bottom of the area, left to right, in the order the
    // windows were opened; a full row goes on above.
    const QSize area = MdiArea->viewport()->size();
    int x = 0;
    int rowBottom = area.height();
    for (QMdiSubWindow* window : MdiArea->subWindowList()) {
        if (!window->isMinimized())
            continue;
        // The x > 0 test keeps a window wider than the area from starting an empty row. A new row
        // is raised by the height of the window that starts it. For an area 300 wide and windows
        // 160 by 30, the first window goes at (0, height - 30); the second would reach 320, so it
        // goes at (0, height - 60).
        if (x > 0 && x + window->width() > area.width()) {
            x = 0;
            rowBottom -= window->height();
        }
        window->move(x, rowBottom - window->height());
        x += window->width();
    }
}

} // namespace senvora
