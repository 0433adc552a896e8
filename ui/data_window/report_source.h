#pragma once
// A data window as the source of a printed report: its records, the strips its pages show,
// its words, and its own chart builders drawing into the report's chart.

#include "output/widgets/report_print.h"

namespace senvora {

class TDlgInforme;
class TVen1;

class DataWindowReport : public ReportSource {
public:
    // printers: the dialog whose summary printer and words the report uses.
    DataWindowReport(TVen1& window, TDlgInforme& printers) : window_(window), printers_(printers) {}

    const RecordList& Records() const override;
    const ChartRecords& Index() override;
    QString FileCaption() const override;
    ReportStrips ShownStrips() const override;
    ReportTitles Titles() const override;
    PrintWords Words() const override;
    ReportChartWords ChartWords() const override;
    std::shared_ptr<void> KeepPageControls() override;
    void ShowAllTransientChannels() override;
    void BuildGraph(QCustomPlot& chart, const ReportGraphJob& job, bool histogram, DateTime from,
                    DateTime to) override;
    void PrintSummaryPage(PrintJob& job, DateTime from, DateTime to) override;

private:
    TVen1& window_;
    TDlgInforme& printers_;
};

} // namespace senvora
