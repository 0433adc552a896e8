// The main window as a keyboard and mouse user meets it: toolbars that stay where they are and
// can always be brought back, and the platform's keys for the standard commands and the pages.
#include "tests/ui/main_window/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include <map>

namespace senvora {
namespace {

class ToolbarsAndKeysTest : public SampleShownTest {
protected:
    void SetUp() override {
        SampleShownTest::SetUp();
        window.resize(1280, 1024);
        QCoreApplication::processEvents();
    }

    // Where the data window's tab row sits in the main window.
    int TabRowY() const { return data->HojaPestanyas->tabBar()->mapTo(&window, QPoint(0, 0)).y(); }

    QList<int> OfferedPages() const {
        QList<int> pages;
        for (int page = 0; page < data->HojaPestanyas->count(); ++page)
            if (data->HojaPestanyas->isTabVisible(page))
                pages << page;
        return pages;
    }

    // A key pressed while the main window has the focus, as the user presses it.
    void Press(int key, Qt::KeyboardModifiers modifiers) {
        QApplication::setActiveWindow(&window);
        QTest::keyClick(data->HojaPestanyas, static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
    }
};

TEST_F(ToolbarsAndKeysTest, TheTabRowStaysStillOnEveryPage) {
    const QList<int> pages = OfferedPages();
    ASSERT_GT(pages.size(), 10);
    std::map<int, int> rowOfPage;
    bool channelsShown = false;
    bool channelsHidden = false;
    // Forwards and back, so each page is reached from pages with and without page toolbars.
    QList<int> order = pages;
    for (auto page = pages.rbegin(); page != pages.rend(); ++page)
        order << *page;
    for (int page : order) {
        ShowPage(page);
        (window.BarraCanales->isVisible() ? channelsShown : channelsHidden) = true;
        const int y = TabRowY();
        if (rowOfPage.count(page) == 0)
            rowOfPage[page] = y;
        EXPECT_EQ(y, rowOfPage.begin()->second)
            << "page " << page << " moves the tab row from where page " << rowOfPage.begin()->first
            << " has it";
    }
    EXPECT_TRUE(channelsShown && channelsHidden) << "the pages should show and hide the toolbars";
}

TEST_F(ToolbarsAndKeysTest, NoToolbarCanBeHiddenFromItselfAndTheViewMenuBringsItBack) {
    for (QToolBar* toolbar :
         {window.Comms, window.Main, window.Events, window.BarraGraficos, window.BarraCanales}) {
        SCOPED_TRACE(toolbar->objectName().toStdString());
        toolbar->show();
        // Every item of a toolbar is one of its controls; none is a command of the toolbar's own.
        for (QAction* action : toolbar->actions())
            if (!action->isSeparator())
                action->trigger();
        EXPECT_TRUE(toolbar->isVisible());
    }

    // Without any data window the toolbars can still be shown and hidden.
    for (TVen1* open : window.DataWindows())
        open->Modified = 0;
    window.FileCloseAllClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window.DataWindows().isEmpty());
    EXPECT_TRUE(window.View1->menuAction()->isEnabled());
    EXPECT_TRUE(window.Toolbars1->menuAction()->isEnabled());
    EXPECT_FALSE(window.Pages1->menuAction()->isEnabled());
    EXPECT_FALSE(window.Channels2->menuAction()->isEnabled());
    window.Comms1->trigger();
    EXPECT_TRUE(window.Comms->isHidden());
    window.Comms1->trigger();
    EXPECT_FALSE(window.Comms->isHidden());
}

TEST_F(ToolbarsAndKeysTest, StandardCommandsCarryThePlatformsKeysInTheirMenus) {
    const std::pair<QAction*, QKeySequence::StandardKey> commands[] = {
        {window.FileOpen, QKeySequence::Open},   {window.FileSaveas, QKeySequence::SaveAs},
        {window.FileSaveas, QKeySequence::Save}, {window.FilePrint, QKeySequence::Print},
        {window.EditCopy, QKeySequence::Copy},   {window.FileClose, QKeySequence::Close},
        {window.FileExit, QKeySequence::Quit},   {window.Zoomin1, QKeySequence::ZoomIn},
        {window.Zoomout1, QKeySequence::ZoomOut}};
    for (const auto& [action, key] : commands) {
        SCOPED_TRACE(action->objectName().toStdString());
        // A platform may have no key for one of them (offscreen: Save As, Quit).
        for (const QKeySequence& sequence : QKeySequence::keyBindings(key))
            EXPECT_TRUE(action->shortcuts().contains(sequence))
                << sequence.toString().toStdString();
        // Shown beside the item: the item sits in a menu of the menu bar.
        EXPECT_FALSE(action->associatedObjects().isEmpty());
    }
    EXPECT_EQ(window.FileSaveas->shortcut(), QKeySequence::keyBindings(QKeySequence::Save).first());
    EXPECT_EQ(window.PreviousPage1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    EXPECT_EQ(window.NextPage1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    EXPECT_TRUE(window.Pages1->actions().contains(window.NextPage1));
}

TEST_F(ToolbarsAndKeysTest, ControlPageDownAndUpTurnTheOfferedPages) {
    const QList<int> pages = OfferedPages();
    ASSERT_GT(pages.size(), 2);
    ShowPage(pages.first());

    Press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(data->HojaPestanyas->currentIndex(), pages[1]);
    // As a click on the tab: the page's own toolbars follow.
    EXPECT_FALSE(window.BarraCanales->isVisible());
    Press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(data->HojaPestanyas->currentIndex(), pages.first());
    // Hidden pages are passed over, and before the first page comes the last.
    Press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(data->HojaPestanyas->currentIndex(), pages.last());
    Press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(data->HojaPestanyas->currentIndex(), pages.first());
}

TEST_F(ToolbarsAndKeysTest, TheCloseKeyClosesTheDataWindow) {
    ASSERT_EQ(window.DataWindows().size(), 1);
    Press(QKeySequence::keyBindings(QKeySequence::Close).first()[0].key(),
          QKeySequence::keyBindings(QKeySequence::Close).first()[0].keyboardModifiers());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.DataWindows().isEmpty());
}

} // namespace
} // namespace senvora
