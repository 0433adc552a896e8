// A page control's row of tabs, wider than the control: the current page's tab is brought into
// the row when the control is first shown, when it is resized and when a page is chosen by
// key or by command; the arrows follow the shown tabs, whatever changes them.
#include "tests/ui/main_window/tab_reach.h"
#include "ui/data_window/page_tab_row.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace senvora {
namespace {

constexpr int kPages = 10;
constexpr int kLastPage = kPages - 1;

class PageTabRowTest : public ::testing::Test {
protected:
    PageTabRowTest() {
        new PageTabRow(tabs);
        for (int page = 0; page < kPages; ++page)
            tabs.addTab(new QWidget, QStringLiteral("Harmonics page %1").arg(page));
    }

    void ShowAt(int width) {
        tabs.resize(width, 200);
        tabs.show();
        QApplication::processEvents();
    }
    // The arrow clicked until it greys: the row at one of its ends.
    void ScrollToEnd(bool right) {
        EXPECT_TRUE(ArrowToEnd(tabs, right)) << "the arrow never greys";
    }
    bool CurrentInRow() { return TabRowSight(tabs).InRow(tabs.currentIndex()); }
    std::string Faults(const char* where) {
        return TabRowSight(tabs).Faults(QString::fromLatin1(where)).join('\n').toStdString();
    }

    QTabWidget tabs;
};

// Shown first, and shown again at the same size after tabs before the current one were shown
// while the control was hidden: the current tab is in the row.
TEST_F(PageTabRowTest, AShowBringsTheCurrentTabIntoTheRow) {
    tabs.setCurrentIndex(kLastPage);
    ShowAt(300);
    ASSERT_GT(tabs.tabBar()->sizeHint().width(), 2 * tabs.width()) << "a row wider than its room";
    EXPECT_TRUE(CurrentInRow()) << "shown first";
    EXPECT_EQ(Faults("shown first"), "");

    for (int page = 0; page < kLastPage - 2; ++page)
        tabs.setTabVisible(page, false);
    QApplication::processEvents();
    tabs.hide();
    for (int page = 0; page < kLastPage - 2; ++page)
        tabs.setTabVisible(page, true);
    tabs.show();
    QApplication::processEvents();
    EXPECT_TRUE(CurrentInRow()) << "shown again";
    EXPECT_EQ(Faults("shown again"), "");
}

// The arrows took the current tab out of sight; a new size brings it back, at either end.
TEST_F(PageTabRowTest, AResizeBringsTheCurrentTabIntoTheRow) {
    ShowAt(300);
    for (const int page : {kLastPage, 0}) {
        tabs.setCurrentIndex(page);
        QApplication::processEvents();
        ScrollToEnd(page == 0);
        ASSERT_FALSE(CurrentInRow()) << page << ": the arrows took it out of sight";
        tabs.resize(tabs.width() + 40, tabs.height());
        QApplication::processEvents();
        EXPECT_TRUE(CurrentInRow()) << page;
        EXPECT_EQ(Faults("resized"), "") << page;
    }
}

// Whichever end the arrows left the row at, a page chosen by a key of the tab bar or by a
// command (the menu's, the keyboard's page switch) shows its tab.
TEST_F(PageTabRowTest, APageChosenByKeyOrCommandBringsItsTabIntoTheRow) {
    ShowAt(300);
    for (int page = 0; page < kPages; ++page) {
        for (const bool right_end : {false, true}) {
            tabs.setCurrentIndex((page + kPages / 2) % kPages);
            QApplication::processEvents();
            ScrollToEnd(right_end);
            tabs.setCurrentIndex(page);
            QApplication::processEvents();
            EXPECT_TRUE(CurrentInRow()) << "page " << page << " by command";
            EXPECT_EQ(Faults("chosen"), "") << page;
        }
    }
    tabs.setCurrentIndex(0);
    ScrollToEnd(true);
    for (int page = 1; page < kPages; ++page) {
        QTest::keyClick(tabs.tabBar(), Qt::Key_Right);
        QApplication::processEvents();
        ASSERT_EQ(tabs.currentIndex(), page);
        EXPECT_TRUE(CurrentInRow()) << "page " << page << " by the right key";
        EXPECT_EQ(Faults("chosen by key"), "") << page;
    }
}

// Tabs hidden or shown again at one size: the arrows are shown, enabled and greyed for the
// tabs now shown, with no blank before the first.
TEST_F(PageTabRowTest, TheArrowsFollowTheShownTabsWithoutAResize) {
    ShowAt(500);
    const QSize size = tabs.size();
    const auto set_shown = [&](int from, int to, bool shown) {
        for (int page = from; page <= to; ++page)
            tabs.setTabVisible(page, shown);
        QApplication::processEvents();
        ASSERT_EQ(tabs.size(), size);
    };
    set_shown(2, kLastPage, false);
    EXPECT_EQ(Faults("the last pages hidden"), "");
    EXPECT_TRUE(TabRowSight(tabs).Right() == nullptr || !TabRowSight(tabs).Right()->isEnabled());
    set_shown(2, kLastPage, true);
    EXPECT_EQ(Faults("shown again"), "");
    ASSERT_NE(TabRowSight(tabs).Right(), nullptr);
    EXPECT_TRUE(TabRowSight(tabs).Right()->isEnabled());
    // At the row's right end, its last tabs hidden and shown again.
    ScrollToEnd(true);
    set_shown(6, kLastPage, false);
    EXPECT_EQ(Faults("at the end, the last pages hidden"), "");
    set_shown(6, kLastPage, true);
    EXPECT_EQ(Faults("at the end, shown again"), "");
}

} // namespace
} // namespace senvora
