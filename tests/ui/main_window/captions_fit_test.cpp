// Every caption of the main window and of a data window fits its words, in English and in each
// language of the program, on every page of the sample at 1280 x 1024: labels and boxes as wide
// as their texts, no toolbar folding controls away, the summary's columns as wide as their
// cells, and every page tab's caption whole, the row scrolling when they do not all fit.
#include "tests/support/compiled_catalog.h"
#include "tests/ui/caption_checks.h"
#include "tests/ui/main_window/translated_window_fixture.h"

#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

namespace senvora {
namespace {

QStringList CutSummaryColumns(const QTableWidget& grid, const QString& where) {
    QStringList cut;
    for (int column = 0; column < grid.columnCount(); ++column) {
        bool used = false;
        for (int row = 0; row < grid.rowCount() && !used; ++row)
            used = grid.item(row, column) != nullptr && !grid.item(row, column)->text().isEmpty();
        if (!used)
            continue;
        const int needed = static_cast<const QAbstractItemView&>(grid).sizeHintForColumn(column);
        if (grid.columnWidth(column) < needed)
            cut << DescribeCut(where, &grid, QStringLiteral("column %1").arg(column),
                               grid.columnWidth(column), needed);
        const int right = grid.columnViewportPosition(column) + grid.columnWidth(column);
        if (right > grid.viewport()->width())
            cut << DescribeCut(where, &grid, QStringLiteral("column %1 ends outside").arg(column),
                               grid.viewport()->width(), right);
    }
    return cut;
}

// Tabs whose caption is cut, and a row of tabs that runs past the bar without the arrows that
// scroll it.
QStringList CutTabs(const QTabBar& bar, const QString& where) {
    const int padding = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    QStringList cut;
    int right = 0;
    for (int tab = 0; tab < bar.count(); ++tab) {
        if (!bar.isTabVisible(tab))
            continue;
        right = std::max(right, bar.tabRect(tab).right());
        const int whole =
            bar.fontMetrics().size(Qt::TextShowMnemonic, bar.tabText(tab)).width() + padding;
        if (bar.tabRect(tab).width() < whole)
            cut << DescribeCut(where, &bar, bar.tabText(tab), bar.tabRect(tab).width(), whole);
    }
    bool arrows = false;
    for (const QToolButton* button : bar.findChildren<QToolButton*>())
        arrows = arrows || button->isVisible();
    if (right >= bar.width() && !arrows)
        cut << DescribeCut(where + " tabs past the row without arrows:", &bar, QString(),
                           bar.width(), right);
    return cut;
}

class CaptionsFitTest : public TranslatedWindowTest {
protected:
    // Every page of the sample in the language installed now, in a main window made in it.
    QStringList CutOnEveryPage(const QString& language) {
        NoSerialDevices noPorts;
        TVP translated(noPorts, [](int) {});
        VP = &translated;
        translated.resize(1280, 1024);
        translated.show();
        QStringList cut = CutCaptions(translated, language + " without data");
        OpenCommandLineFile(&translated, {QString(SENVORA_SOURCE_DIR) + "/samples/sample.qrn"});
        TVen1* data = translated.ActiveDataWindow();
        if (data == nullptr)
            return {language + ": the sample did not open"};
        for (int page = 0; page < data->HojaPestanyas->count(); ++page) {
            if (!data->HojaPestanyas->isTabVisible(page))
                continue;
            data->HojaPestanyas->setCurrentIndex(page);
            QCoreApplication::processEvents();
            const QString where = QStringLiteral("%1 page %2").arg(language).arg(page);
            cut << CutCaptions(translated, where);
            cut << CutTabs(*data->HojaPestanyas->tabBar(), where);
            if (page == kPageSummary)
                cut << CutSummaryColumns(*data->RejillaSumario, where);
        }
        data->Modified = 0;
        translated.MdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VP = &window;
        return cut;
    }
};

TEST_F(CaptionsFitTest, InEnglish) {
    const QStringList cut = CutOnEveryPage("en");
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}

TEST_F(CaptionsFitTest, InEveryLanguage) {
    for (const char* language : kCatalogLanguages) {
        ASSERT_TRUE(InstallProgramCatalog(language)) << language;
        const QStringList cut = CutOnEveryPage(language);
        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
    }
}

} // namespace
} // namespace senvora
