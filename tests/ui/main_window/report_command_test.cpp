// File > Print Report on the sample: the dialog prepared for the data window, the report printed
// to PDF by the data window's own chart builders, the window's page controls as they were
// afterwards, and a printer that refuses the job saying so.

#include "charts/widgets/chart_registry.h"
#include "charts/widgets/graficos_panel.h"
#include "tests/ui/main_window/print_commands_fixture.h"
#include "ui/data_window/report_source.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <qcustomplot.h>

#include <cmath>
#include <map>
#include <utility>

namespace senvora {
namespace {

// Every button's and action's state under a widget.
std::map<QString, std::pair<bool, bool>> States(const QWidget& root) {
    std::map<QString, std::pair<bool, bool>> states;
    int n = 0;
    for (const QAbstractButton* b : root.findChildren<QAbstractButton*>())
        states[QString::number(n++) + b->objectName()] = {b->isEnabled(), b->isChecked()};
    for (const QAction* a : root.findChildren<QAction*>())
        states[QString::number(n++) + a->objectName()] = {a->isEnabled(), a->isChecked()};
    return states;
}

class ReportCommandTest : public PrintingCommandsTest {
protected:
    void SetUp() override {
        landscape = true;
        pdf = testing::PrintPath(dir, "sample_report.pdf");
        PrintingCommandsTest::SetUp();
        // The dialog "shows": the test's choice, then O.K.
        dialogs.runModal = [this](QDialog& d) {
            if (&d != &report)
                return 0;
            choose(report);
            report.BotonInformeOK->click();
            return report.result();
        };
    }

    std::function<void(TDlgInforme&)> choose = [](TDlgInforme&) {};
};

TEST_F(ReportCommandTest, TheWholeSampleWithEverySectionLeavesThePagesAsTheyWere) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    // The user's own choices on the pages, which the builders would otherwise change.
    data->TransientChannelShown = {1, 0, 0, 0, 0, 0, 0, 0};
    data->SyncChannelChecks();
    data->DipsChartBuilt = 0;
    // A page greyed as a whole: its boxes follow it, whatever the report did meanwhile.
    data->HojaFlicker->setEnabled(false);
    const bool pst_enabled = data->CheckPst->isEnabledTo(data->HojaFlicker);
    const auto data_before = States(*data);
    const auto main_before = States(window);

    window.PrintReport->setEnabled(true);
    window.PrintReport->trigger();

    // Prepared for the sample: a week from 00:10 on its first day to midnight after its last,
    // the sample's sections offered and ticked.
    EXPECT_EQ(report.SelDiaInic->count(), 8);
    EXPECT_EQ(report.SelDiaFin->currentIndex(), 7);
    EXPECT_TRUE(report.CheckBox2->isChecked());
    EXPECT_TRUE(report.CheckBox1->isChecked());
    EXPECT_EQ(report.result(), QDialog::Accepted);

    const int pages = static_cast<int>(testing::PdfPageSizes(pdf).size());
    EXPECT_GE(pages, 3); // the summary, then the graphs
    const QString text = testing::RunTool("pdftotext", {pdf, "-"}).simplified();
    // One window of a week from the first record to the last, in the user's date format.
    const QString caption = FormatDateRange(EncodeDate(2024, 3, 4) + 10 * kOneMinute,
                                            EncodeDate(2024, 3, 11), PrintWords{}, QLocale());
    EXPECT_TRUE(text.contains(("Voltage and Amps. " + caption).simplified()));
    EXPECT_TRUE(text.contains("Dips and Swells. From"));
    EXPECT_TRUE(text.contains("Page " + QString::number(pages)));
    // Every graph has its time axis: the week's days as day/month labels.
    const auto words = testing::PdfWords(pdf);
    for (const char* day : {"5/3", "6/3", "7/3"})
        EXPECT_NE(testing::FindWord(words, 2, day), nullptr) << day;
    // The summary page counts as the screen's summary does: the value beside each title.
    const auto printed = [&words](const QString& title_word) {
        const testing::PdfWord* title = testing::FindWord(words, 1, title_word);
        QString value;
        for (const auto& word : words)
            if (title != nullptr && word.Page == 1 && std::abs(word.Top - title->Top) < 5 &&
                word.Left > title->Right + 200)
                value = word.Text;
        return value.toStdString();
    };
    const std::pair<int, const char*> rows[] = {
        {3, "RMS"}, {6, "harmonic"}, {12, "active"}, {13, "reactive"}};
    for (const auto& [row, word] : rows) {
        const QTableWidgetItem* count = data->RejillaSumario->item(row, 1);
        ASSERT_NE(count, nullptr) << row;
        EXPECT_EQ(printed(word), count->text().toStdString()) << word;
    }

    EXPECT_EQ(States(*data), data_before);
    EXPECT_EQ(States(window), main_before);
    EXPECT_EQ(data->TransientChannelShown, (ChannelFlags{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data->DipsChartBuilt, 0);
    data->HojaFlicker->setEnabled(true);
    EXPECT_EQ(data->CheckPst->isEnabled(), pst_enabled);
    EXPECT_EQ(prompts.prompts.size(), 1u); // the file's, no message
}

// The user fixed the L1 current axis at 0 to 150 on screen: the report's graph of that strip
// draws on the same scale, and every point of its trends lies on it.
TEST_F(ReportCommandTest, AGraphOfAFixedAxisHoldsItsPointsOnTheScreensScale) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    GraficosPanel& panel = data->Panels[kPanelVoltageAmps];
    ASSERT_TRUE(panel.ShownStrip(4));
    panel.LeftAxisFixed[4] = 1;
    panel.Charts[4]->yAxis->setRange(0, 150);

    DataWindowReport source(*data, report);
    QCustomPlot chart;
    chart.yAxis->setRange(0, 5); // as the report's chart starts every graph
    source.BuildGraph(chart, {ReportGraph::VoltageAmps, 4, -1, true}, false, data->WindowStart,
                      data->WindowEnd);
    EXPECT_EQ(chart.yAxis->range(), QCPRange(0, 150));
    const ChartRegistry& registry = ChartRegistry::Of(chart);
    int points = 0;
    for (int i = 0; i < registry.Count(); ++i) {
        const ChartSeries& series = registry.At(i);
        if (series.Kind != SeriesKind::kLine || series.ValueAxis != chart.yAxis)
            continue;
        for (auto it = series.Graph->data()->constBegin(); it != series.Graph->data()->constEnd();
             ++it) {
            EXPECT_TRUE(chart.yAxis->range().contains(it->value)) << it->value;
            ++points;
        }
    }
    EXPECT_GT(points, 100);
}

TEST_F(ReportCommandTest, APrinterThatRefusesTheReportSaysSo) {
    ASSERT_NE(OpenSample(), nullptr);
    pdf = dir.filePath("no such folder/report.pdf");
    prompts.ExpectMessage(PromptButton::Ok);
    window.PrintReport->setEnabled(true);
    window.PrintReport->trigger();
    EXPECT_EQ(LastMessage(), "The report could not be printed: the printer did not accept it.");
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(prompts.Pending(), 0u);
}

// O.K. on a data set without measurements says there is nothing to print, before any printer
// is chosen.
TEST_F(ReportCommandTest, ADataSetWithoutMeasurementsSaysThereIsNothingToPrint) {
    TVen1* empty = TVen1::CreateInArea(window.MdiArea);
    window.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(empty->parentWidget()));
    ASSERT_EQ(window.ActiveDataWindow(), empty);
    prompts.ExpectMessage(PromptButton::Ok);
    window.PrintReport->setEnabled(true);
    window.PrintReport->trigger();
    EXPECT_EQ(LastMessage(), "The data set holds no measurements: there is nothing to print.");
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(report.result(), QDialog::Accepted);
    EXPECT_EQ(prompts.Pending(), 0u);
}

} // namespace
} // namespace senvora
