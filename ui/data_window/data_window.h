#pragma once
// The data window: one multiple-document child per recorded data set. It owns the records, the
// screens and the recording header, classifies the data set once when it is shown, offers the
// pages the data set has, keeps the visible time window, and draws the current page on demand.
// Every named control is a public member with the same objectName: the main window's commands,
// the grid, the charts, the export and the printers read and set them directly.

#include "charts/chart_records.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/strip_context.h"
#include "charts/widgets/strip_host.h"
#include "charts/widgets/transient_chart.h"
#include "model/configuration.h"
#include "model/data_set.h"
#include "model/records.h"
#include "platform/datetime.h"
#include "presentation/data_set_classification.h"
#include "presentation/data_set_view.h"
#include "presentation/event_navigation.h"
#include "presentation/page_table.h"
#include "presentation/pages.h"

#include <QWidget>
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

class QAction;
class QCheckBox;
class QCloseEvent;
class QCPItemRect;
class QCustomPlot;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMouseEvent;
class QPlainTextEdit;
class QRadioButton;
class QResizeEvent;
class QScrollBar;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace senvora {

class TVP;

class TVen1 : public QWidget, public StripHost {
    Q_OBJECT
public:
    explicit TVen1(QWidget* parent = nullptr);
    ~TVen1() override;

    // A new data window as a maximised child of the area (the area's sub-window owns it).
    static TVen1* CreateInArea(QMdiArea* area);

    // ---- Form controls ---------------------------------------------------------------
    QScrollBar* BarraDesplGrafico = nullptr; // 0..500000, large 5000, small 250
    QTabWidget* HojaPestanyas = nullptr;

    // Page 0, Summary
    QWidget* Summary = nullptr;
    QLabel* Lugar = nullptr;
    QLabel* EtiquetaCliente = nullptr;
    QLabel* Notas = nullptr;
    QLineEdit* LugarMedida = nullptr;
    QLineEdit* Cliente = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QTableWidget* RejillaSumario = nullptr; // 10 columns, 50 rows

    // Page 1, Spreadsheet
    QWidget* HojaRejilla = nullptr;
    QTableWidget* Rejilla = nullptr;
    QScrollBar* BarraRejilla = nullptr; // position = index of the first record listed
    QCheckBox* CheckDuration = nullptr;
    QCheckBox* CheckPhase1 = nullptr;
    QCheckBox* CheckPhase2 = nullptr;
    QCheckBox* CheckPhase3 = nullptr;
    QCheckBox* CheckNeutral = nullptr;
    QCheckBox* CheckTotal = nullptr;

    // Page 2, Voltage and Amps (panel 0)
    QWidget* HojaTension = nullptr;
    QRadioButton* RadioButtonPeriodoNormal = nullptr;
    QRadioButton* RadioButtonMedioCiclo = nullptr;
    QRadioButton* RadioButtonPico = nullptr;
    QRadioButton* RadioButtonDC = nullptr;
    QRadioButton* RadioButtonFund = nullptr;
    QCheckBox* CheckFactorCresta = nullptr;

    // Page 3, Statistics
    QWidget* Statistics = nullptr;
    QCustomPlot* Histograma = nullptr;
    QLabel* LabelFechaInicial = nullptr;
    QLabel* LabelFechaFinal = nullptr;
    QLabel* Maximo = nullptr;
    QLabel* Minimo = nullptr;
    QLabel* MediaMuestral = nullptr;
    QLabel* DesviacionTipica = nullptr;
    QLabel* Percentil5 = nullptr;
    QLabel* Percentil95 = nullptr;
    QLabel* de85a110 = nullptr;
    QLabel* de90a110 = nullptr;
    std::array<QRadioButton*, 8> SelCanal{}; // SelCanal1 .. SelCanal8
    QRadioButton* SelMaximo = nullptr;
    QRadioButton* SelMedia = nullptr;
    QRadioButton* SelMinimo = nullptr;

    // Page 4, Dips and Swells
    QWidget* Dips = nullptr;
    QCustomPlot* GrDips = nullptr;
    std::array<QCheckBox*, 7> CheckIntervalo{}; // CheckIntervalo0 .. CheckIntervalo6

    // Page 5, Transients
    QWidget* Transients = nullptr;
    QCustomPlot* GrTrans = nullptr;

    // Page 6, Harmonics (panel 1)
    QWidget* HojaArmonicos = nullptr;
    QRadioButton* ArmHistograma = nullptr;
    QRadioButton* ArmTiempo = nullptr;
    QCheckBox* Armdistorsion = nullptr;
    std::array<QCheckBox*, 12> Arm{}; // Arm0 .. Arm11
    QCheckBox* Armresto = nullptr;
    QCheckBox* CheckInterArmonicos = nullptr;

    // Page 7, Frequency/Unbalance (panel 10)
    QWidget* HojaFrecuencia = nullptr;
    QCheckBox* CheckFrecuencia = nullptr;
    QCheckBox* CheckDesequilibrio = nullptr;
    QCheckBox* CheckDesequilibrioAneg = nullptr;
    QCheckBox* CheckUnbVpos = nullptr;
    QCheckBox* CheckUnbVneg = nullptr;
    QCheckBox* CheckUnbVzero = nullptr;
    QCheckBox* CheckUnbApos = nullptr;
    QCheckBox* CheckUnbAneg = nullptr;
    QCheckBox* CheckUnbAzero = nullptr;

    // Page 8, Power (panel 2)
    QWidget* HojaPotencia = nullptr;
    QCheckBox* CheckPActiva = nullptr;
    QCheckBox* CheckPReactiva = nullptr;
    QCheckBox* CheckPAparente = nullptr;
    QCheckBox* CheckFactorPotencia = nullptr;
    QCheckBox* CheckDFactorPotencia = nullptr;
    QCheckBox* CheckCosenoPhi = nullptr;

    // Page 9, Flicker (panel 3)
    QWidget* HojaFlicker = nullptr;
    QCheckBox* CheckPst = nullptr;
    QCheckBox* CheckPlt = nullptr;
    QCheckBox* CheckPst1min = nullptr;
    QCheckBox* CheckPF5 = nullptr;

    // Page 10, Screens
    QWidget* HojaBitmaps = nullptr;
    QLabel* BitmapPantalla = nullptr; // the current screen, drawn at 320 x 240

    // Page 11, THD (panel 6; its tab is never shown)
    QWidget* HojaDistorsion = nullptr;
    // Page 12, Event Profiles (panel 7)
    QWidget* HojaPerfiles = nullptr;

    // Page 13, Energy (panel 8)
    QWidget* HojaEnergia = nullptr;
    QCheckBox* CheckEActiva = nullptr;
    QCheckBox* CheckEReactiva = nullptr;
    QCheckBox* CheckAcum = nullptr;
    QLineEdit* MinAgregarE = nullptr;
    QLineEdit* SecAgregarE = nullptr;
    QToolButton* SpeedButton1 = nullptr; // "Refresh"

    // Page 14, Fast voltage changes (its tab is never shown)
    QWidget* TabSheet1 = nullptr;
    QCustomPlot* GraficoVRT = nullptr;

    // Page 15, Mains Signaling (panel 9)
    QWidget* HojaMainsSignaling = nullptr;
    QCheckBox* CheckMains1V = nullptr;
    QCheckBox* CheckMains2V = nullptr;
    QCheckBox* CheckMains1 = nullptr;
    QCheckBox* CheckMains2 = nullptr;

    // Page 16, Power Harmonics (panel 5)
    QWidget* HojaArmonicosW = nullptr;
    QRadioButton* ArmHistogramaW = nullptr;
    QRadioButton* ArmTiempoW = nullptr;
    QCheckBox* ArmdistorsionW = nullptr;
    std::array<QCheckBox*, 12> ArmW{}; // Arm0W .. Arm11W
    QCheckBox* ArmrestoW = nullptr;

    // Hidden labels: the data window's words of WordTable(), translated with the form and read
    // by WordsFrom.

    // The tab sheet of a page index.
    QWidget* PageSheet(int page) const;

    // ---- Data and state --------------------------------------------------------------
    // One strip stack per chart page (PanelOfPage); panel 4 is never used.
    std::array<GraficosPanel, kPanels> Panels;
    ChannelFlags EventChannelShown{};
    ChannelFlags ChannelPresent{};
    ChannelFlags TransientChannelShown{};
    // Set by the dips chart builder; while set, showing page 4 does not rebuild the chart. The
    // chart code knows the same flag as DipsChartDrawn.
    std::uint8_t DipsChartBuilt = 0;
    std::uint8_t& DipsChartDrawn = DipsChartBuilt;
    // Chart pages whose charts no longer show the window's data and settings; each is redrawn
    // when it is next shown (indexed by DataWindowPage).
    std::bitset<kDataWindowPages> StaleChartPages;
    std::uint8_t ZoomInAllowed = 0;
    std::uint8_t ZoomOutAllowed = 0;
    std::uint8_t ShowMin = 1;
    std::uint8_t ShowMax = 1;
    std::uint8_t ShowAvg = 1;
    std::uint8_t ShowEvents = 1;
    // The event, transient, screen and profile cursors and the bounds they move within.
    EventCursors Cursors;
    TypeCountArray TypeCounts{}; // indexed by TypeCounter
    std::int32_t StatisticsChannel = 0;
    std::uint8_t TransientZoomDragging = 0;
    std::uint8_t TransientZoomArmed = 0;
    std::uint8_t TransientZoomed = 0;
    QCPItemRect* TransientZoomShape = nullptr;
    // What undoing the zoom brings back; a rebuild of the chart while zoomed replaces it.
    TransientAxes TransientAxesBeforeZoom;
    QAction* WindowMenuItem = nullptr; // owned; this window's entry in the Windows menu
    // The data set the window shows; Config, Records and Bitmaps are its parts by the names
    // the window's code uses.
    DataSet Data;
    Configuration& Config = Data.Header;
    RecordList& Records = Data.Records;
    // The days of the recording, one per run of records on the same day, in record order: the
    // entries of the day selectors. Set when the data set is shown.
    std::vector<DateTime> Days;
    BitmapList& Bitmaps = Data.Screens;
    DateTime WindowWidth = 0;
    DateTime WindowStart = 0;
    DateTime WindowEnd = 0;
    std::uint8_t Modified = 0;
    // Visible spreadsheet rows when the spreadsheet scroll range was last set.
    std::int32_t GridRowsSeen = 0;

    // A read-only picture of the window's data set and state for the code below the windows.
    DataSetView View() const;

    // ---- Showing the data set and the pages -------------------------------------------
    // Classifies the data set and fills the first page (the chart pages are drawn when first
    // shown); called once after Records, Bitmaps and Config were filled.
    void ShowDataSet();
    void RedrawCurrentPage();
    // Adapts the main window's toolbars and controls to the current page and draws it.
    void CambioPaginaPestanyas();
    // Sizes the pages and lays out the chart panels.
    void AjustaTamanoHojaP();
    // The smallest size of the Summary page's controls, below which the page scrolls.
    void FitSummaryContent();
    // After translation: the Summary's labels as wide as their words, the edits beside them,
    // and each tab's full caption as its tool tip (the tab itself may show it shortened).
    void FitTranslatedCaptions();
    static constexpr int kSummaryMargin = 8;
    // The page control is never narrower; neither is the window, so no tab lies past its edge.
    static constexpr int kLeastPageWidth = 520;
    // Nor is the window ever lower, in any state: below this a chart page's strips, under the
    // tab row and the page's row of controls, would be too low to read.
    static constexpr int kLeastPageHeight = 400;
    void ShowAllTransientChannels();
    // The main window's toolbars, zoom and event controls, trace boxes and channel row for
    // this window on its current page, whichever route led there; the page's own rules.
    PageSwitchStates SyncMainWindowControls();
    MainWindowControls MainWindowControlsNow() const;
    // The Statistics page's channel buttons by the channels present.
    void SyncStatisticsChannels(const ChannelFlags& present);
    // The window became the active child.
    void VentanaActivada();
    // Lays a chart panel's strips out on its page (under the page's row of controls).
    void LayoutPanel(int panel);
    // Records minus visible rows, whenever the visible rows changed.
    void UpdateGridScrollRange();
    // Data rows the spreadsheet grid shows completely.
    int GridVisibleRows() const;

    // ---- Text export (ui/main_window/export_commands.cpp)
    // ----------------------------------------- Writes the visible time window to `fileName` for
    // the boxes ticked in the main window's export dialog; asks before replacing a file and reports
    // a failure. True when written.
    bool ExportToText(const QString& fileName);

    // ---- Closing ----------------------------------------------------------------------
    // The save prompt; false keeps the window open.
    bool FormCloseQuery();
    // Releases every record and screen and removes the Windows-menu entry.
    void FormClose();

    // ---- Visible time window ---------------------------------------------------------
    void ResetTimeWindow();
    void FillDaySelectors();
    void SyncDaySelectors();
    void SyncGridScrollBar();
    void SyncChartScrollBar();
    void UpdateZoomAvailability();
    void BarraDesplGraficoScroll(int position);
    DateTime LastTimeOfDay(DateTime day) const;
    DateTime FirstTimeOfDay(DateTime day) const;

    // ---- Summary page ----------------------------------------------------------------
    void FillSummaryPage();
    void LugarMedidaExit();
    void ClienteExit();
    // Turns the memo into the header's note lines when it changed since; run it before
    // anything reads Config.Notes (saving, printing, exporting).
    void MemoExit();
    void MemoChanged();
    // The memo changed and Config.Notes does not hold its lines yet.
    bool NotesPending = false;

    // ---- Spreadsheet (defined with the grid) -----------------------------------------
    void BuildGridHeader();
    void FillGridRows(int column);
    void BarraRejillaScroll(int requested);
    // Binds the column boxes, the scroll bar, the keys and the wheel; once, at creation.
    void ConnectGridControls();
    void CheckDurationClick();
    void CheckPhase1Click();
    void CheckPhase2Click();
    void CheckPhase3Click();
    void CheckNeutralClick();
    void CheckTotalClick();

    // ---- Page controls (defined with the page controls) -------------------------------
    // Binds the chart pages' buttons, boxes and edits and the Transients chart's mouse; once.
    void ConnectPageControls();
    void SelCanal1Click(QObject* sender);
    void SelMaximoClick();
    void RadioButtonPeriodoNormalClick();
    void IntervaloDipsClick();
    void Arm2Click();
    void Arm0WClick();
    void CheckFrecDeseqClick();
    void CheckDeseqAVClick();
    void CheckPActivaClick();
    void CheckPstClick();
    void CheckEActivaClick();
    void CheckEReactivaClick();
    void CheckAcumClick();
    void MinAgregarEExit();
    void SecAgregarEExit();
    void SpeedButton1Click();
    void CheckMains1Click();
    void GrTransMouseDown(QMouseEvent* event);
    void GrTransMouseMove(QMouseEvent* event);
    void GrTransMouseUp(QMouseEvent* event);
    void GraficoFrecuenciasClickAxis(QCPAxis* axis, QMouseEvent* event);
    void RejillaMouseWheelDown();
    void RejillaMouseWheelUp();
    // True when the grid must not see the key.
    bool RejillaKeyDown(int key);

    // ---- Chart pages (defined with the chart builders) --------------------------------
    // Redraws the current page's charts now and every other chart page when it is next shown:
    // building every page of a long recording at once is what made opening slow.
    void RedrawCharts();
    // One page of that redraw (a DataWindowPage), replotting the strips it rebuilt.
    void RedrawChartPage(int page);
    // That redraw when the page is stale; true when it redrew.
    bool RedrawChartPageIfStale(int page);
    void BuildVoltageAmpsChart(QCustomPlot* chart, int channel, DateTime from, DateTime to,
                               bool legend);
    // What the strip builders read of this window and the main window, for a page's panel. The
    // context points at the window's view, which each call renews to the current state.
    StripContext MakeStripContext(int panel);
    // The chart index of Records, made again whenever the list changed.
    const ChartRecords& ChartIndex();
    // The channel row again, after the flags or the current transient or profile changed.
    void SyncChannelChecks();
    void BuildTransientChart(QCustomPlot* chart, int record_index, int sample_rate);
    void DrawTransientRecord(QCustomPlot& chart, const Transitorio& transient, int record_index,
                             int sample_rate);
    void BuildEventProfileChart(QCustomPlot* chart, int channel, int record_index);
    void ShowHarmonicsPage(QCustomPlot* chart, int channel, DateTime from, DateTime to);
    void ShowPowerHarmonicsPage(QCustomPlot* chart, int channel, DateTime from, DateTime to);
    void BuildHarmonicsHistogram(QCustomPlot* chart, int channel, DateTime from, DateTime to);
    void BuildHarmonicsEvolutionChart(QCustomPlot* chart, int channel, DateTime from, DateTime to);
    void BuildPowerHarmonicsHistogram(QCustomPlot* chart, int channel, DateTime from, DateTime to);
    void BuildPowerHarmonicsEvolutionChart(QCustomPlot* chart, int channel, DateTime from,
                                           DateTime to);
    void BuildDipSwellClassChart(QCustomPlot* chart, DateTime from, DateTime to);
    void DrawStatisticsPage(QCustomPlot* chart, int channel, DateTime from, DateTime to);
    void BuildFrequencyUnbalanceChart(QCustomPlot* chart, int mode, DateTime from, DateTime to);
    void BuildPowerChart(QCustomPlot* chart, int strip, DateTime from, DateTime to, bool legend);
    void BuildFlickerChart(QCustomPlot* chart, int strip, DateTime from, DateTime to, bool legend);
    void BuildEnergyChart(QCustomPlot* chart, int strip, DateTime from, DateTime to,
                          bool legend_hidden);
    void BuildMainsSignalingChart(QCustomPlot* chart, int strip, DateTime from, DateTime to,
                                  bool legend);
    void BuildFastVoltageChangesChart(QCustomPlot* chart, DateTime from, DateTime to);
    void ShowScreenBitmap(const MapaDeBits& screen);

    // ---- The strips' host ----------------------------------------------------------------
    bool ZoomInEnabled() const override;
    bool LastRecordTime(DateTime& time) const override;
    void ZoomTo(DateTime start, DateTime end, DateTime width, bool zoom_in_allowed) override;
    void ChartRightPressed(QCustomPlot& chart, bool left_axis_item, bool right_axis_item) override;
    QString TimeCaption() const override;
    void RedrawPageOf(const GraficosPanel& panel) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    // Translates the form's texts through the message catalogs.
    void FormCreate();
    void ApplyClassification(const DataSetClassification& result);
    void ApplyPageDecisions();
    void CreateProfileStrips();
    int FullHeight() const;
    // The page's histogram button is checked (pages 6 and 16).
    bool HistogramShown(int page) const;
    // Lays every chart panel and page chart out to its sheet's size.
    void LayoutPages();
    void LayoutSheet(int page);
    void ShowCurrentTransient();
    QMetaObject::Connection activation_;
    ChartRecords chart_index_;
    std::optional<DataSetView> strip_view_;
};

} // namespace senvora
