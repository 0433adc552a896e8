// The sample's category and time axes at the narrowest a data window can be, in English and
// Russian: no tick label runs into another, and the Dips and Swells page names every voltage
// class under its bars as the class table writes it.
#include "charts/widgets/series.h"
#include "tests/support/compiled_catalog.h"
#include "tests/ui/main_window/translated_window_fixture.h"

#include <QCheckBox>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <qcustomplot.h>

#include <vector>

namespace senvora {
namespace {

// The boxes of the written lines of a bottom axis's tick labels, in its chart's pixels, as the
// axis sets them under its ticks (a label of two lines stands a line lower when its first is
// empty).
std::vector<QRect> LabelLineBoxes(const QCPAxis& axis) {
    std::vector<QRect> boxes;
    const QFontMetrics metrics(axis.tickLabelFont());
    const QRect plot = axis.axisRect()->rect();
    const int top = plot.bottom() + 1 + axis.offset() + std::max(axis.tickLengthOut(), 0) +
                    axis.tickLabelPadding();
    const QVector<double> ticks = axis.tickVector();
    const QVector<QString> labels = axis.tickVectorLabels();
    for (qsizetype i = 0; i < ticks.size() && i < labels.size(); ++i) {
        const QStringList lines = labels[i].split('\n');
        const int at = qRound(axis.coordToPixel(ticks[i]));
        for (qsizetype line = 0; line < lines.size(); ++line) {
            if (lines[line].isEmpty())
                continue;
            const int width = metrics.horizontalAdvance(lines[line]);
            boxes.emplace_back(at - width / 2, top + static_cast<int>(line) * metrics.lineSpacing(),
                               width, metrics.height());
        }
    }
    return boxes;
}

// Says which labels of the axis overlap, after the chart has drawn itself at its size.
QStringList Overlaps(QCustomPlot& chart, const QString& where) {
    chart.replot();
    QStringList faults;
    const std::vector<QRect> boxes = LabelLineBoxes(*chart.xAxis);
    if (boxes.empty())
        faults << where + ": no label shown";
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].intersects(boxes[j]))
                faults << QStringLiteral("%1: labels %2 and %3 overlap").arg(where).arg(i).arg(j);
    return faults;
}

class AxisLabelsTest : public TranslatedWindowTest {};

TEST_F(AxisLabelsTest, AtTheNarrowestWindowNoTwoLabelsOverlapAndEveryVoltageClassIsNamed) {
    for (const char* language : {"en", "ru"}) {
        UseLanguage(language);
        NoSerialDevices noPorts;
        TVP translated(noPorts, [](int) {});
        TVen1* data = OpenNarrowestSample(translated);
        if (data == nullptr || HasFatalFailure())
            return;

        data->HojaPestanyas->setCurrentIndex(kPageDips);
        QCoreApplication::processEvents();
        QStringList faults = Overlaps(*data->GrDips, QStringLiteral("%1 dips").arg(language));
        QStringList named;
        for (const QString& label : data->GrDips->xAxis->tickVectorLabels())
            named << label.trimmed();
        EXPECT_EQ(named.join(' ').toStdString(),
                  "[1000,460] [460,345] [345,276] [276,253] [253,207] [207,195] [195,161] "
                  "[161,92] [92,2] [2,0]");

        // The lowest strip labels the axis; orders 12 to 50 and the THD give 41 labels.
        data->HojaPestanyas->setCurrentIndex(kPageHarmonics);
        QCoreApplication::processEvents();
        if (!data->Armresto->isChecked())
            data->Armresto->click();
        QCoreApplication::processEvents();
        const GraficosPanel& harmonics = data->Panels[kPanelHarmonics];
        for (int i = 0; i < kStrips; ++i)
            if (harmonics.ShownStrip(i) &&
                harmonics.Charts[static_cast<std::size_t>(i)]->xAxis->tickLabels())
                faults << Overlaps(*harmonics.Charts[static_cast<std::size_t>(i)],
                                   QStringLiteral("%1 harmonics %2").arg(language).arg(i));

        // The week, and windows the zoom gives, labelled as the builders label them: half an
        // hour in minutes, three hours in quarters, six in half hours, a day in hours and three
        // days in half days.
        data->HojaPestanyas->setCurrentIndex(kPageVoltageAmps);
        QCoreApplication::processEvents();
        const GraficosPanel& trends = data->Panels[kPanelVoltageAmps];
        for (int i = 0; i < kStrips; ++i) {
            QCustomPlot& strip = *trends.Charts[static_cast<std::size_t>(i)];
            if (!trends.ShownStrip(i) || !strip.xAxis->tickLabels())
                continue;
            faults << Overlaps(strip, QStringLiteral("%1 week %2").arg(language).arg(i));
            for (double hours : {0.5, 3.0, 6.0, 23.0, 71.0}) {
                SetTimeAxisRange(strip, data->WindowStart, data->WindowStart + hours / 24);
                faults << Overlaps(strip,
                                   QStringLiteral("%1 %2 h %3").arg(language).arg(hours).arg(i));
            }
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();

        Close(translated);
        RemoveCatalog();
    }
}

} // namespace
} // namespace senvora
