#pragma once
// The composed report: an optional summary page, then the chosen sections of every group
// interval of the range, three graphs to a page, and the statistics and the dips and swells
// classes over the whole range. Every graph is drawn by the data window's own chart builders
// into one hidden chart that the report owns, and printed as a chart picture.

#include "output/report_plan.h"
#include "output/widgets/print_page.h"
#include "output/widgets/report_chart_styles.h"
#include "output/widgets/report_dialog.h"

#include <QString>
#include <memory>

class QCustomPlot;

namespace senvora {

// The words of the graph titles, translated by the data window.
struct ReportTitles {
    QString VoltageAmps = QStringLiteral("Voltage and Amps");
    QString Harmonics = QStringLiteral("Harmonics");
    QString Frequency = QStringLiteral("Frequency/Unbalance");
    QString Unbalance = QStringLiteral("Unbalance");
    QString Flicker = QStringLiteral("Flicker");
    QString Power = QStringLiteral("Power");
    QString Energy = QStringLiteral("Energy");
    QString MainsSignaling = QStringLiteral("Mains Signaling");
    QString Statistics = QStringLiteral("Statistics");
    QString DipsSwells = QStringLiteral("Dips and Swells");
    // The energy graphs' second line ("Aggregation interval:5m. 0s."); empty when the energy
    // page does not aggregate.
    QString EnergyAggregation;
    // The left-axis title of the data window's dips chart.
    QString DipsAxis;
};

// What the report reads of a data window and asks it to draw.
class ReportSource {
public:
    virtual ~ReportSource() = default;

    virtual const RecordList& Records() const = 0;
    // The chart index of Records.
    virtual const ChartRecords& Index() = 0;
    // The data window's caption: the file name of every page header.
    virtual QString FileCaption() const = 0;
    virtual ReportStrips ShownStrips() const = 0;
    virtual ReportTitles Titles() const = 0;
    virtual PrintWords Words() const = 0;
    virtual ReportChartWords ChartWords() const = 0;

    // Saves the data window's page controls and flags that the builders change; they are
    // restored when the returned object goes.
    virtual std::shared_ptr<void> KeepPageControls() = 0;
    // Every transient channel shown, as the transient graphs are printed.
    virtual void ShowAllTransientChannels() = 0;
    // Has the data window's builder of `job` fill the chart for the records from..to.
    virtual void BuildGraph(QCustomPlot& chart, const ReportGraphJob& job, bool histogram,
                            DateTime from, DateTime to) = 0;
    // The summary page of the range on the job's current page.
    virtual void PrintSummaryPage(PrintJob& job, DateTime from, DateTime to) = 0;
};

enum class ReportOutcome {
    Printed,
    NoRecords,     // nothing to report; no job was opened
    EmptyPeriod,   // the chosen period holds no record; no job was opened
    Cancelled,     // the user stopped it; the job was withdrawn
    CouldNotBegin, // the printer refused the job
    Failed,        // a page or the end of the job failed
};

// Prints the report on a job that has not begun. The job is begun and ended here. It steps the
// job's progress once per graph.
ReportOutcome PrintReport(PrintJob& job, ReportSource& source, const ReportRequest& request);

} // namespace senvora
