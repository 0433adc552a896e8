// The legends of the sample's strip pages, as the user sees them at the narrowest a data window
// can be, in English, German and Russian: each inside its strip, clear of every tick label and
// event label of the page. At full width the first strip shows its event labels beside its
// legend.
#include "charts/widgets/strip_labels.h"
#include "tests/support/compiled_catalog.h"
#include "tests/ui/main_window/translated_window_fixture.h"

#include <QMdiSubWindow>
#include <qcustomplot.h>

#include <vector>

namespace senvora {
namespace {

// The boxes of an axis's tick labels in its chart's pixels, as the axis sets them beside its
// ticks; none while it shows no labels.
std::vector<QRect> TickLabelBoxes(const QCPAxis& axis) {
    std::vector<QRect> boxes;
    if (!axis.visible() || !axis.tickLabels())
        return boxes;
    const QFontMetrics metrics(axis.tickLabelFont());
    const QRect plot = axis.axisRect()->rect();
    const int gap = axis.offset() + std::max(axis.tickLengthOut(), 0) + axis.tickLabelPadding();
    const QVector<double> ticks = axis.tickVector();
    const QVector<QString> labels = axis.tickVectorLabels();
    for (qsizetype i = 0; i < ticks.size() && i < labels.size(); ++i) {
        const QSize size = metrics.size(0, labels[i]);
        const int at = qRound(axis.coordToPixel(ticks[i]));
        switch (axis.axisType()) {
        case QCPAxis::atLeft:
            boxes.emplace_back(plot.left() - gap - size.width(), at - size.height() / 2,
                               size.width(), size.height());
            break;
        case QCPAxis::atRight:
            boxes.emplace_back(plot.right() + 1 + gap, at - size.height() / 2, size.width(),
                               size.height());
            break;
        default:
            boxes.emplace_back(at - size.width() / 2, plot.bottom() + 1 + gap, size.width(),
                               size.height());
            break;
        }
    }
    return boxes;
}

// What the legends of the panel's shown strips cover or where they run out, in page pixels.
QStringList LegendFaults(const GraficosPanel& panel, const QString& where) {
    std::vector<QCustomPlot*> strips;
    for (int i = 0; i < kStrips; ++i)
        if (panel.ShownStrip(i)) {
            strips.push_back(panel.Charts[static_cast<std::size_t>(i)]);
            strips.back()->replot();
        }
    QStringList faults;
    int legends = 0;
    for (QCustomPlot* strip : strips) {
        const QCPLegend& legend = *strip->legend;
        if (!legend.visible())
            continue;
        ++legends;
        const auto describe = [&](const QString& what) {
            faults << QStringLiteral("%1, strip at y %2: legend %3")
                          .arg(where)
                          .arg(strip->y())
                          .arg(what);
        };
        std::vector<QRect> parts{legend.outerRect()};
        for (int i = 0; i < legend.itemCount(); ++i)
            if (const QCPAbstractLegendItem* entry = legend.item(i))
                parts.push_back(entry->outerRect());
        for (const QRect& part : parts)
            if (!strip->rect().contains(part))
                describe(QStringLiteral("runs out of its strip (%1 wide)").arg(strip->width()));
        const QRect box = legend.outerRect().translated(strip->pos());
        for (QCustomPlot* other : strips) {
            for (const QCPAxis* axis : {other->xAxis, other->yAxis, other->yAxis2})
                for (const QRect& label : TickLabelBoxes(*axis))
                    if (box.intersects(label.translated(other->pos())))
                        describe(QStringLiteral("covers a tick label"));
            if (const auto* labels =
                    other->findChild<StripLabels*>(QString(), Qt::FindDirectChildrenOnly))
                for (const QRectF& label : labels->Drawn())
                    if (QRectF(box).intersects(label.translated(other->pos())))
                        describe(QStringLiteral("covers an event label"));
        }
    }
    if (legends == 0)
        faults << where + QStringLiteral(": no legend shown");
    return faults;
}

class StripLegendsTest : public TranslatedWindowTest {
protected:
    // The sample in a main window made in the language installed now, 1280 x 1024.
    TVen1* OpenSample(TVP& translated) {
        VP = &translated;
        translated.resize(1280, 1024);
        translated.show();
        OpenCommandLineFile(&translated, {QString(SENVORA_SOURCE_DIR) + "/samples/sample.qrn"});
        return translated.ActiveDataWindow();
    }

    void Close(TVP& translated) {
        for (TVen1* data : translated.DataWindows())
            data->Modified = 0;
        translated.MdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VP = &window;
    }
};

TEST_F(StripLegendsTest, AtTheNarrowestWindowEachLegendStaysInItsStripAndCoversNoLabel) {
    const int pages[] = {kPageVoltageAmps, kPageFrequency, kPagePower,
                         kPageFlicker,     kPageEnergy,    kPageMainsSignaling};
    for (const char* language : {"en", "de", "ru"}) {
        if (QByteArray(language) != "en") {
            ASSERT_TRUE(InstallProgramCatalog(language)) << language;
        }
        NoSerialDevices noPorts;
        TVP translated(noPorts, [](int) {});
        TVen1* data = OpenSample(translated);
        ASSERT_NE(data, nullptr) << language;
        auto* frame = qobject_cast<QMdiSubWindow*>(data->parentWidget());
        ASSERT_NE(frame, nullptr);
        frame->showNormal();
        frame->resize(1, translated.MdiArea->viewport()->height());
        QCoreApplication::processEvents();
        ASSERT_LE(data->width(), TVen1::kLeastPageWidth + 1) << "the narrowest data window";
        int checked = 0;
        for (int page : pages) {
            if (!data->HojaPestanyas->isTabVisible(page))
                continue;
            data->HojaPestanyas->setCurrentIndex(page);
            QCoreApplication::processEvents();
            const QStringList faults =
                LegendFaults(data->Panels[static_cast<std::size_t>(PanelOfPage(page))],
                             QStringLiteral("%1 page %2").arg(language).arg(page));
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
            ++checked;
        }
        EXPECT_GE(checked, 3) << language << ": Voltage and Amps, Frequency and Power at least";
        Close(translated);
        RemoveCatalog();
    }
}

// The first strip carries the legend and the events of L1, a dip and a swell among them: their
// labels show.
TEST_F(StripLegendsTest, TheFirstStripShowsItsEventLabelsBesideItsLegend) {
    NoSerialDevices noPorts;
    TVP translated(noPorts, [](int) {});
    TVen1* data = OpenSample(translated);
    ASSERT_NE(data, nullptr);
    data->HojaPestanyas->setCurrentIndex(kPageVoltageAmps);
    QCoreApplication::processEvents();
    const GraficosPanel& panel = data->Panels[kPanelVoltageAmps];
    ASSERT_TRUE(panel.ShownStrip(0));
    QCustomPlot& first = *panel.Charts[0];
    first.replot();
    ASSERT_TRUE(first.legend->visible());
    const auto* labels = first.findChild<StripLabels*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(labels, nullptr);
    EXPECT_GE(labels->Drawn().size(), 2u);
    EXPECT_TRUE(LegendFaults(panel, QStringLiteral("en at full width")).isEmpty());
    Close(translated);
}

} // namespace
} // namespace senvora
