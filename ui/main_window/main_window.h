#pragma once
// The multiple-document main window. Every named component is a public member with the same
// objectName, because the data windows, dialogs and commands read and set them directly. The
// hidden labels and lists are the program's table of words: translated with the form, read by
// every view, export and report.

#include "link/serial_ports.h"
#include "platform/prompts.h"
#include "presentation/trace_colours.h"
#include "presentation/words.h"
#include "ui/forms.h"

#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStringList>
#include <cstdint>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace senvora {

class TVen1;
struct ChannelRow;
struct DownloadSelection;
struct EventButtonsState;
struct MainWindowControls;
struct DownloadSettings;
class TExportDialog;
class Configuration;

// An invisible multi-line text box whose lines are words other windows read by index.
class HiddenList : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
    // Line i, or an empty string when there is no such line.
    QString Line(int i) const;
    int LineCount() const;
    void SetLines(const QStringList& lines);
    QStringList Lines() const;
};

class TVP : public QMainWindow {
    Q_OBJECT
public:
    // Builds the form, translates its texts, then fills the port selector (so port names are
    // never translated).
    explicit TVP(QWidget* parent = nullptr);
    // The same with the device list and the program exit given (tests).
    TVP(DeviceEnumerator& devices, const ProgramExit& exitProgram, QWidget* parent = nullptr);
    ~TVP() override;

    // ---- Menus -------------------------------------------------------------------------
    QMenu* File1 = nullptr;
    QAction* FileDown = nullptr;
    QAction* FileOpen = nullptr;
    QAction* FileSaveas = nullptr;
    QAction* FileExport = nullptr;
    QAction* FileClose = nullptr;
    QAction* FileCloseAll = nullptr;
    QAction* FilePrintSetup = nullptr;
    QAction* PrintReport = nullptr;
    QAction* FilePrint = nullptr;
    QAction* FileExit = nullptr;

    QMenu* Edit1 = nullptr;
    QAction* EditCut = nullptr;
    QAction* EditPaste = nullptr;
    QAction* EditCopy = nullptr;
    QAction* EditPreferences = nullptr;

    QMenu* View1 = nullptr;
    QMenu* Pages1 = nullptr;
    QAction* Summary2 = nullptr;
    QAction* Spreadsheet2 = nullptr;
    QAction* Graphics2 = nullptr;
    QAction* Statistics1 = nullptr;
    QAction* DipsOvervoltages1 = nullptr;
    QAction* Transients1 = nullptr;
    QAction* Harmonics1 = nullptr;
    QAction* Frequency1 = nullptr;
    QAction* Power1 = nullptr;
    QAction* Flicker1 = nullptr;
    QAction* Screens1 = nullptr;
    QAction* Energy1 = nullptr;
    QAction* MainsSignaling1 = nullptr;
    QAction* PowerHarmonics1 = nullptr;
    QAction* PreviousPage1 = nullptr;
    QAction* NextPage1 = nullptr;
    QMenu* Channels2 = nullptr;
    QAction* N11 = nullptr;
    QAction* N21 = nullptr;
    QAction* N31 = nullptr;
    QAction* N41 = nullptr;
    QAction* N51 = nullptr;
    QAction* N61 = nullptr;
    QAction* N71 = nullptr;
    QAction* N81 = nullptr;
    QMenu* Toolbars1 = nullptr;
    QAction* Comms1 = nullptr;
    QAction* Main1 = nullptr;
    QAction* Eve1 = nullptr;
    QAction* Channels1 = nullptr;
    QAction* Graphic1 = nullptr;

    QMenu* Tools1 = nullptr;
    QAction* FirstEvent1 = nullptr;
    QAction* PreviousEvent1 = nullptr;
    QAction* Nextevent1 = nullptr;
    QAction* LastEvent1 = nullptr;
    QAction* Zoomin1 = nullptr;
    QAction* Zoomout1 = nullptr;

    QMenu* Windows1 = nullptr;
    QAction* Tile1 = nullptr;
    QAction* Cascade1 = nullptr;
    QAction* ArrangeIcons1 = nullptr;
    QAction* WindowsSeparator = nullptr;

    QMenu* Help1 = nullptr;
    QAction* About1 = nullptr;

    // Chart pop-up menus; the chart strips attach them.
    QMenu* PopupMenuChart = nullptr;
    QAction* LeftVerticalScale = nullptr;
    QAction* RightVerticalScale = nullptr;
    QAction* ZoomIn2 = nullptr;
    QAction* ZoomOut2 = nullptr;
    QAction* RestoreZoom1 = nullptr;
    QAction* Preferences2 = nullptr;
    QAction* SaveChartAsEMF2 = nullptr;
    QMenu* PopupMenuTransients = nullptr;
    QAction* SaveChartAsEMF1 = nullptr;
    QAction* RestoreZoomTransient1 = nullptr;
    QAction* ExportTransient1 = nullptr;

    // ---- Toolbars and their controls --------------------------------------------------
    QToolBar* Comms = nullptr;
    QComboBox* SelectorPserie = nullptr;
    QToolButton* BotonDownload2 = nullptr;
    QToolButton* ButtonSettings6480 = nullptr;

    QToolBar* Main = nullptr;
    QToolButton* BotonLoad = nullptr;
    QToolButton* BotonGrabar = nullptr;
    QToolButton* BotonImprimir = nullptr;
    QToolButton* BotonExportar = nullptr;

    QToolBar* BarraCanales = nullptr;
    QCheckBox* CheckCanal1 = nullptr;
    QCheckBox* CheckCanal2 = nullptr;
    QCheckBox* CheckCanal3 = nullptr;
    QCheckBox* CheckCanal4 = nullptr;
    QCheckBox* CheckCanal5 = nullptr;
    QCheckBox* CheckCanal6 = nullptr;
    QCheckBox* CheckCanal7 = nullptr;
    QCheckBox* CheckCanal8 = nullptr;

    QToolBar* Events = nullptr;
    QToolButton* BotonPrimerEvento = nullptr;
    QToolButton* BotonEventoPrevio = nullptr;
    QToolButton* BotonSiguienteEvento = nullptr;
    QToolButton* BotonUltimoEvento = nullptr;
    QComboBox* SelectorDiaInic = nullptr;
    QComboBox* SelectorDiaFin = nullptr;
    QToolButton* BotonZoomMas = nullptr;
    QToolButton* BotonZoomMenos = nullptr;

    QToolBar* BarraGraficos = nullptr;
    QCheckBox* Maximum = nullptr;
    QCheckBox* Average = nullptr;
    QCheckBox* Minimum = nullptr;
    QCheckBox* Eventos = nullptr;

    // The data windows live here.
    QMdiArea* MdiArea = nullptr;

    // ---- Dialogs the form owns -------------------------------------------------------
    // The file dialogs keep their settings (folder, filter, name) between runs; they are run
    // through CurrentPrompts().
    FileDialogRequest OpenDialog1;
    FileDialogRequest SaveDialog1;
    FileDialogRequest SavePictureDialog1;
    TExportDialog* ExportDialog = nullptr;

    // ---- Table of words -------------------------------------------------------------
    // Hidden labels and lists made from WordTable() and WordListTable(), by their object names;
    // WordsFrom reads them.

    // ---- Shared state ----------------------------------------------------------------
    std::int32_t DataSetCount = 0;
    // While false the channel and graphic-control check boxes store their state without
    // redrawing; code that sets those boxes itself clears it meanwhile.
    bool CheckHandlersEnabled = true;
    // The port name behind each entry of SelectorPserie, at the same index.
    QStringList PortList;
    TraceColourTable TraceColours{};
    // The raw memory image of the last download and PC time minus instrument time (days).
    std::vector<std::uint8_t> RawDownload;
    double ClockOffset = 0;

    // ---- Operations other windows call -----------------------------------------------
    void EnableDataCommands(bool on);
    void RefreshActiveChild();
    // Gives the window's own menu entry its caption and appends it to the Windows menu.
    void AddWindowMenuItem(const QString& name, QAction* entry);
    void RemoveWindowMenuItem(QAction* entry);
    // Ticks the active window's entry in the Windows menu, and only that one.
    void MarkActiveWindowItem();
    void UpdateEventButtons();
    // The page-dependent toolbars and controls as a data window computed them for its page.
    void ApplyPageControls(const MainWindowControls& controls);
    void SetEventButtons(const EventButtonsState& state);
    // The channel boxes and View > Channels items, without running the boxes' handlers.
    void SetChannelRow(const ChannelRow& row);
    // The toolbar button and both menu items of zooming in, or of zooming out, together.
    void SetZoomInControls(bool on);
    void SetZoomOutControls(bool on);
    // The settings button works, and shows its picture, only for the "ZARBO KQ6480" entry.
    void SyncSettingsButton();
    // The download dialog's stored choices: the port (an index the list does not have selects
    // no entry) and the save folder; the settings button follows the entry selected.
    void RestoreDownloadChoices(const DownloadSettings& settings, bool stored);
    // The port selector's entry, its port name and the save folder, as a download reads them.
    DownloadSelection CurrentDownloadSelection() const;

    // Each command file binds its own handlers to the form's components (connect calls);
    // the constructor runs these once the form is built, translated and its ports listed.
    void ConnectFileCommands();  // ui/main_window/main_window_file_commands.cpp
    void ConnectViewCommands();  // ui/main_window/main_window_view_commands.cpp
    void ConnectEventCommands(); // ui/main_window/main_window_events_zoom.cpp

    // ---- File and download commands (ui/main_window/main_window_file_commands.cpp)
    // ---------------
    void FileDownClick();
    // The download dialog's hand-over of RawDownload and ClockOffset; false when nothing
    // could be decoded (the new window is closed again).
    bool OpenDownloadedData(Configuration header);
    void OpenDatFilePair(const QString& dataFile, const QString& screenFile,
                         const QString& caption = {});
    void FileOpenClick();
    void FileSaveasClick();
    void EditCopyClick();
    void BotonExportarClick();
    // ui/main_window/export_commands.cpp
    void ExportTransient3Click();
    void ExportDialogSelectionChange();
    void ExportDialogCheckBoxParameterMouseUp();
    void ExportDialogCheckBoxEventMouseUp();
    void FilePrintClick();
    void imprime_informe();
    void FilePrintSetupClick();
    void ButtonSettings6480Click();

    // ---- View commands (ui/main_window/main_window_view_commands.cpp)
    // ---------------------------- A View > Pages item: the page is shown as a click on its tab
    // shows it, even when its tab is hidden.
    void SelectPageFromMenu(int page);
    // The next (+1) or previous (-1) page the active window offers, as a click on its tab;
    // past the last page comes the first again.
    void StepPage(int step);
    // A View > Channels item (channel 0..7).
    void ChannelItemClick(int channel);
    void CheckCanalClick(QCheckBox* box);
    void MaximumClick();
    void AverageClick();
    void MinimumClick();
    void EventosClick();
    void ToolbarItemClick(QAction* item, QToolBar* toolbar);
    void EditPreferencesClick();
    void LeftVerticalScaleClick();
    void RightVerticalScaleClick();
    void SaveChartAsEMF2Click();
    // The View > Pages items of the active window's data set.
    void SyncPageItems();

    // ---- Event navigation, zoom and day selectors (ui/main_window/main_window_events_zoom.cpp)
    // ----
    void BotonPrimerEventoClick();
    void BotonEventoPrevioClick();
    void BotonSiguienteEventoClick();
    void BotonUltimoEventoClick();
    void BotonZoomMasClick();
    void BotonZoomMenosClick();
    void RestoreZoom1Click();
    void RestoreZoomTransient();
    void SelectorDiaInicChange(int index);
    void SelectorDiaFinChange(int index);

    // The active data window, or nullptr.
    TVen1* ActiveDataWindow() const;
    // Every open data window, in the area's creation order.
    QList<TVen1*> DataWindows() const;

public slots:
    void SelectorPserieChange(int index);
    void WindowMenuItemClick();
    void About1Click();
    void FileCloseClick();
    void FileCloseAllClick();
    void FileExitClick();
    void Tile1Click();
    void Cascade1Click();
    void ArrangeIcons1Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void AssignStandardKeys();
    void BuildToolbars();
    void BuildWordTable();
    void FillPortSelector(DeviceEnumerator& devices, const ProgramExit& exitProgram);
};

// The file named on the command line (program arguments after the program's name): all of
// them joined with one blank, or an empty string when there is none or the first is empty.
QString CommandLineFileName(const QStringList& arguments);

// Opens the data file named on the command line into a new data window.
void OpenCommandLineFile(TVP* mainWindow);
// The same with the arguments given (tests).
void OpenCommandLineFile(TVP* mainWindow, const QStringList& arguments);

// The words of both windows as the forms show them now (translated); English for a window
// that is not given.
Words WordsFrom(const TVP* mainWindow, const TVen1* dataWindow = nullptr);

} // namespace senvora
