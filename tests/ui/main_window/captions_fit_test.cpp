// Every caption of the main window and of a data window fits its words, in English and in each
// language of the program, on every page of the sample at 1280 x 1024: labels and boxes as wide
// as their texts, no toolbar folding controls away, the summary's columns as wide as their
// cells, and every page tab inside the tab row.
#include "tests/support/compiled_catalog.h"
#include "tests/ui/main_window/main_window_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

namespace senvora {
namespace {

QString Describe(const QString& where, const QWidget* widget, const QString& text, int width,
                 int needed) {
    return QStringLiteral("%1 %2 \"%3\": %4 < %5")
        .arg(where, widget->objectName(), text)
        .arg(width)
        .arg(needed);
}

// The shown labels, check boxes and radio buttons narrower than their texts, and the shown
// toolbars that fold controls away behind their extension arrow.
QStringList CutCaptions(const QWidget& root, const QString& where) {
    QStringList cut;
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->wordWrap())
                continue;
            text = label->text();
        } else if (qobject_cast<const QCheckBox*>(widget) ||
                   qobject_cast<const QRadioButton*>(widget)) {
            text = static_cast<const QAbstractButton*>(widget)->text();
        } else if (const auto* toolbar = qobject_cast<const QToolBar*>(widget)) {
            const auto* more = toolbar->findChild<QToolButton*>("qt_toolbar_ext_button");
            if (more != nullptr && more->isVisible())
                cut << where + " " + toolbar->objectName() + " folds controls away";
            continue;
        } else {
            continue;
        }
        if (!text.isEmpty() && widget->width() < widget->sizeHint().width())
            cut << Describe(where, widget, text, widget->width(), widget->sizeHint().width());
    }
    return cut;
}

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
            cut << Describe(where, &grid, QStringLiteral("column %1").arg(column),
                            grid.columnWidth(column), needed);
        const int right = grid.columnViewportPosition(column) + grid.columnWidth(column);
        if (right > grid.viewport()->width())
            cut << Describe(where, &grid, QStringLiteral("column %1 ends outside").arg(column),
                            grid.viewport()->width(), right);
    }
    return cut;
}

QStringList TabsOutsideTheRow(const QTabBar& bar, const QString& where) {
    QStringList cut;
    for (int tab = 0; tab < bar.count(); ++tab)
        if (bar.isTabVisible(tab) && bar.tabRect(tab).right() >= bar.width())
            cut << Describe(where, &bar, bar.tabText(tab), bar.width(), bar.tabRect(tab).right());
    return cut;
}

class CaptionsFitTest : public ShownMainWindowTest {
protected:
    void SetUp() override {
        OpenSettings()->clear();
        ShownMainWindowTest::SetUp();
    }
    void TearDown() override {
        ShownMainWindowTest::TearDown();
        RemoveCatalog();
    }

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
            cut << TabsOutsideTheRow(*data->HojaPestanyas->tabBar(), where);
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
