// The rule of the chart pages on paper: File > Print Report on the sample, in four languages, and
// no text of any graph (axis titles, tick labels, legend entries, the graph's title, event, gap
// and value labels) is cut by its picture or overlaps another, read from the boxes each graph's
// layout computed as it was printed.
#include "tests/support/compiled_catalog.h"
#include "tests/ui/main_window/chart_text_boxes.h"
#include "tests/ui/main_window/print_commands_fixture.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include <set>

namespace senvora {
namespace {

// Drawn last of a chart's layerables: reads the chart's texts while it is drawn as a picture.
class PictureProbe : public QCPLayerable {
public:
    PictureProbe(QCustomPlot& chart, QStringList& faults, int& pictures)
        : QCPLayerable(&chart, QStringLiteral("overlay")), faults_(faults), pictures_(pictures) {}

protected:
    void applyDefaultAntialiasingHint(QCPPainter*) const override {}
    void draw(QCPPainter*) override {
        QCustomPlot& chart = *parentPlot();
        const QRect picture = chart.viewport();
        // A picture is laid out at its own size; the hidden chart's own replots are not printed.
        if (picture == chart.rect())
            return;
        ++pictures_;
        QString where = QStringLiteral("graph %1").arg(pictures_);
        for (QCPLayoutElement* element : chart.plotLayout()->elements(true))
            if (auto* title = qobject_cast<QCPTextElement*>(element))
                where += QStringLiteral(" \"%1\"").arg(title->text().simplified());
        faults_ << TextFaults(ChartTexts(chart, picture), picture, where);
    }

private:
    QStringList& faults_;
    int& pictures_;
};

// Finds the report's hidden chart as it is styled for its first graph and puts a probe on it.
class ReportChartWatch : public QObject {
public:
    explicit ReportChartWatch(std::set<QCustomPlot*> screen) : screen_(std::move(screen)) {
        qApp->installEventFilter(this);
    }
    ~ReportChartWatch() override { qApp->removeEventFilter(this); }

    QStringList faults;
    int pictures = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ChildAdded)
            return false;
        auto* chart = qobject_cast<QCustomPlot*>(watched);
        if (chart != nullptr && chart->parentWidget() == nullptr && !screen_.count(chart) &&
            !probed_.count(chart) && chart->layer(QStringLiteral("overlay")) != nullptr) {
            probed_.insert(chart);
            new PictureProbe(*chart, faults, pictures);
        }
        return false;
    }

private:
    std::set<QCustomPlot*> screen_;
    std::set<QCustomPlot*> probed_;
};

class ReportTextTest : public PrintingCommandsTest,
                       public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        landscape = true;
        pdf = testing::PrintPath(dir, QStringLiteral("report_%1.pdf").arg(GetParam()));
        PrintingCommandsTest::SetUp();
    }
    void TearDown() override {
        PrintingCommandsTest::TearDown();
        RemoveCatalog();
    }
};

TEST_P(ReportTextTest, NoTextOfAReportGraphIsCutOrOverlapsAnother) {
    const QByteArray language = GetParam();
    if (language != "en") {
        ASSERT_TRUE(InstallProgramCatalog(language.constData()));
    }
    // The dialog made in the language, as the program makes it at start.
    TDlgInforme translated(&window, {});
    DlgInforme = &translated;
    dialogs.runModal = [&translated](QDialog& d) {
        if (&d != &translated)
            return 0;
        translated.BotonInformeOK->click();
        return translated.result();
    };
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    std::set<QCustomPlot*> screen;
    for (QCustomPlot* chart : data->findChildren<QCustomPlot*>())
        screen.insert(chart);
    ReportChartWatch watch(screen);
    window.PrintReport->setEnabled(true);
    window.PrintReport->trigger();
    EXPECT_EQ(translated.result(), QDialog::Accepted);
    // The sample's week: strips of every page it has, statistics, dips and transients.
    EXPECT_GE(watch.pictures, 10);
    EXPECT_TRUE(watch.faults.isEmpty()) << watch.faults.size() << " faults\n"
                                        << watch.faults.join('\n').toStdString();
    DlgInforme = &report;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ReportTextTest, ::testing::Values("en", "de", "ru", "zh"));

} // namespace
} // namespace senvora
