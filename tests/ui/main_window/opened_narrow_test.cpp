// A file opened while the main window is already at its narrowest: every page of its window
// looks as the same page does once the main window has been widened and narrowed back to that
// size, its controls, strips, plots and legends at the same places and its picture the same.
#include "tests/ui/main_window/main_window_fixture.h"
#include "tests/ui/main_window/tab_reach.h"

#include <QImage>
#include <QMdiSubWindow>
#include <qcustomplot.h>

#include <vector>

namespace senvora {
namespace {

QString Box(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where the page's layout put what it shows, one line each: every widget shown on it, and of
// each chart its plot, its legend and each legend entry, as the chart last laid them out.
QStringList PageLayout(const QWidget& sheet) {
    QStringList lines;
    for (const QWidget* widget : sheet.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&sheet))
            continue;
        const QString name = QStringLiteral("%1 %2").arg(
            QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
        lines << name + QStringLiteral(" at ") +
                     Box(QRect(widget->mapTo(&sheet, QPoint(0, 0)), widget->size()));
        const auto* chart = qobject_cast<const QCustomPlot*>(widget);
        if (chart == nullptr)
            continue;
        lines << name + QStringLiteral(" plot ") + Box(chart->axisRect()->rect());
        if (!chart->legend->visible())
            continue;
        lines << name + QStringLiteral(" legend ") + Box(chart->legend->outerRect());
        for (int i = 0; i < chart->legend->itemCount(); ++i)
            if (const QCPAbstractLegendItem* entry = chart->legend->item(i))
                lines << name + QStringLiteral(" entry %1 ").arg(i) + Box(entry->outerRect());
    }
    return lines;
}

struct PageLook {
    QStringList layout;
    QImage picture;
};

class OpenedNarrowTest : public ShownMainWindowTest {
protected:
    void SetUp() override {
        OpenSettings()->clear();
        ShownMainWindowTest::SetUp();
    }

    PageLook LookAt(TVen1& data, int page) {
        data.HojaPestanyas->setCurrentIndex(page);
        QCoreApplication::processEvents();
        QWidget& sheet = *data.PageSheet(page);
        return {PageLayout(sheet), sheet.grab().toImage()};
    }

    ScriptedPrompts prompts;
};

TEST_F(OpenedNarrowTest, EveryPageLooksAsAfterAResizeToTheSameSize) {
    window.resize(1, window.height());
    QCoreApplication::processEvents();
    prompts.ExpectOpenFile(QString(SENVORA_SOURCE_DIR) + "/samples/sample.qrn");
    window.FileOpenClick();
    QCoreApplication::processEvents();
    TVen1* data = window.ActiveDataWindow();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(data->parentWidget())->isMaximized());
    const QSize size = window.size();

    std::vector<int> pages;
    for (int page = 0; page < data->HojaPestanyas->count(); ++page)
        if (data->HojaPestanyas->isTabVisible(page))
            pages.push_back(page);
    ASSERT_GE(pages.size(), 10u) << "the sample's pages";
    std::vector<PageLook> opened;
    for (int page : pages)
        opened.push_back(LookAt(*data, page));
    // Looked at as opened first: the walk of the tab row shows every page.
    QStringList faults = TabReachFaults(*data->HojaPestanyas, QStringLiteral("opened narrow"));

    window.resize(size + QSize(300, 0));
    QCoreApplication::processEvents();
    window.resize(size);
    QCoreApplication::processEvents();
    ASSERT_EQ(window.size(), size);

    for (std::size_t i = 0; i < pages.size(); ++i) {
        const PageLook resized = LookAt(*data, pages[i]);
        const QString page = data->HojaPestanyas->tabText(pages[i]);
        EXPECT_EQ(opened[i].layout.join('\n').toStdString(),
                  resized.layout.join('\n').toStdString())
            << page.toStdString();
        EXPECT_TRUE(opened[i].picture == resized.picture) << page.toStdString() << ": the picture";
    }
    faults << TabReachFaults(*data->HojaPestanyas, QStringLiteral("widened, narrowed again"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

} // namespace
} // namespace senvora
