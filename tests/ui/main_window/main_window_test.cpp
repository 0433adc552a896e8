/*
 * Tests the main window on its own: how the port selector is built from the devices found, when a
 * port choice is stored, which commands the data commands switch, the form's components and words,
 * and the Window and File commands on MDI sub-windows. FakeDevices stands for the system's device
 * list. MainWindowTest::Make builds a window over it and collects the exit codes the window asks
 * for, so a fatal port setup does not end the test run. Settings are cleared before each test, so
 * a stored port choice from an earlier test cannot change the selector.
 */
#include "ui/main_window/main_window.h"

#include "platform/i18n.h"
#include "platform/settings.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/main_window/main_window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace senvora {
namespace {

// The system's port class as a test names it: one device name per entry.
class FakeDevices : public DeviceEnumerator {
public:
    explicit FakeDevices(std::vector<std::string> names) : names_(std::move(names)) {}
    // Any class other than "Ports" yields no list at all. For "Ports", each name becomes one
    // device with an empty second field, in the order given.
    std::optional<std::vector<SetupDevice>> PresentDevices(std::string_view className) override {
        if (className != "Ports")
            return std::nullopt;
        std::vector<SetupDevice> devices;
        for (const std::string& name : names_)
            devices.push_back({name, ""});
        return devices;
    }

private:
    std::vector<std::string> names_;
};

class MainWindowTest : public ::testing::Test {
protected:
    // Starts each test from empty settings and calls RemoveCatalog.
    void SetUp() override {
        OpenSettings()->clear();
        RemoveCatalog();
    }

    // The enumerator lives only until Make returns, so it serves the port scan the window makes
    // while it is built. The exit callback only records the code; the window is still returned.
    std::unique_ptr<TVP> Make(std::vector<std::string> devices = {}) {
        FakeDevices fake(std::move(devices));
        return std::make_unique<TVP>(fake, [this](int code) { exitCodes.push_back(code); });
    }

    // The selector's item texts, read in order.
    static QStringList Entries(const TVP& window) {
        QStringList entries;
        for (int i = 0; i < window.SelectorPserie->count(); ++i)
            entries << window.SelectorPserie->itemText(i);
        return entries;
    }

    ScriptedPrompts prompts;
    std::vector<int> exitCodes;
};

// Each case gives the devices found, the entries shown and PortList. An adapter shows its own name
// in place of its COM entry, while PortList keeps the COM name: the KQ6480 on COM5 replaces the
// fifth entry. With COM4 and then COM2, COM4 ends at index 1 and COM2 at index 3. A plain port
// above COM9 is added after the nine.
TEST_F(MainWindowTest, PortSelectorIsCompletedWithComOneToNine) {
    const struct {
        const char* what;
        std::vector<std::string> devices;
        QStringList entries;
        QStringList ports;
    } cases[] = {
        {"no port found",
         {},
         {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9"},
         {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9"}},
        {"COM3, then the KQ6480 adapter on COM5",
         {"Communications Port (COM3)", "ZARBO 6480 USB Serial (COM5)"},
         {"COM1", "COM2", "COM3", "COM4", "ZARBO KQ6480", "COM6", "COM7", "COM8", "COM9"},
         {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9"}},
        {"COM4, then COM2: insertions at n - 1 whatever stands there",
         {"USB Serial Port (COM4)", "USB Serial Port (COM2)"},
         {"COM1", "COM4", "COM3", "COM2", "COM5", "COM6", "COM7", "COM8", "COM9"},
         {"COM1", "COM4", "COM3", "COM2", "COM5", "COM6", "COM7", "COM8", "COM9"}},
        {"a plain port above COM9 stays, after the nine",
         {"USB Serial Port (COM12)"},
         {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9", "COM12"},
         {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9", "COM12"}},
        {"the 718 adapter on COM1",
         {"Zarbo 718 (COM1)"},
         {"ZARBO 718", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9"},
         {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = Make(c.devices);
        EXPECT_EQ(Entries(*window), c.entries);
        EXPECT_EQ(window->PortList, c.ports);
        // No entry is selected until the download dialog restores one.
        EXPECT_EQ(window->SelectorPserie->currentIndex(), -1);
    }
    // No case ends the program or shows a prompt.
    EXPECT_TRUE(exitCodes.empty());
    EXPECT_TRUE(prompts.prompts.empty());
}

// The KQ6480 on COM10 is outside COM1 to COM9. The window asks once for exit code 1 and shows this
// one message.
TEST_F(MainWindowTest, AdapterAboveComNineEndsTheProgramWithExitCodeOne) {
    prompts.ExpectMessage(PromptButton::Ok);
    auto window = Make({"ZARBO 6480 USB Serial (COM10)"});
    ASSERT_EQ(exitCodes, std::vector<int>{1});
    ASSERT_EQ(prompts.prompts.size(), 1u);
    EXPECT_EQ(prompts.prompts[0].text, "ZARBO KQ6480 is connected to COM10.\n"
                                       "Senvora only works with serial ports COM1 to COM9.\n"
                                       "Please, adjust COM port settings.");
}

// The program's own setCurrentIndex stores nothing. Only a user's key press does, and it stores
// the new index.
TEST_F(MainWindowTest, PortChoiceIsStoredOnUserChangesOnly) {
    auto window = Make({"ZARBO 6480 USB Serial (COM2)"});
    auto settings = OpenSettings();
    window->SelectorPserie->setCurrentIndex(3);
    EXPECT_FALSE(settings->contains("2.7.1/Puerto Serie")) << "a change by the program";

    // The user picks the KQ6480 entry (index 1): stored, and the settings button comes alive.
    window->SelectorPserie->setCurrentIndex(0);
    QTest::keyClick(window->SelectorPserie, Qt::Key_Down);
    // Synced before reading, so the value read is the one the key press wrote.
    settings->sync();
    EXPECT_EQ(settings->value("2.7.1/Puerto Serie").toInt(), 1);
    EXPECT_TRUE(window->ButtonSettings6480->isEnabled());
    EXPECT_EQ(window->ButtonSettings6480->toolButtonStyle(), Qt::ToolButtonIconOnly);

    // Any other entry disables it and leaves it blank.
    QTest::keyClick(window->SelectorPserie, Qt::Key_Down);
    settings->sync();
    EXPECT_EQ(settings->value("2.7.1/Puerto Serie").toInt(), 2);
    EXPECT_FALSE(window->ButtonSettings6480->isEnabled());
    EXPECT_EQ(window->ButtonSettings6480->toolButtonStyle(), Qt::ToolButtonTextOnly);
}

// Every named component's enabled state, by object name.
std::map<QString, bool> EnabledStates(const TVP& window) {
    // Objects without a name are left out, so only named components are compared.
    std::map<QString, bool> states;
    for (QObject* object : window.findChildren<QObject*>()) {
        if (object->objectName().isEmpty())
            continue;
        // QMenu is a QWidget, so the action and menu checks come before the widget one. A menu is
        // judged by its menuAction, and a plain widget by isEnabled.
        if (auto* action = qobject_cast<QAction*>(object))
            states[object->objectName()] = action->isEnabled();
        else if (auto* menu = qobject_cast<QMenu*>(object))
            states[object->objectName()] = menu->menuAction()->isEnabled();
        else if (auto* widget = qobject_cast<QWidget*>(object))
            states[object->objectName()] = widget->isEnabled();
    }
    return states;
}

TEST_F(MainWindowTest, DataCommandsAreExactlyTheirSet) {
    // Every one of these must exist and start disabled.
    const std::set<QString> dataCommands = {
        "BotonImprimir",   "BotonGrabar", "BotonExportar", "Pages1",          "Channels2",
        "FileSaveas",      "FilePrint",   "FileExport",    "FileCloseAll",    "FileClose",
        "EditPreferences", "PrintReport", "EditCopy",      "Average",         "Maximum",
        "Minimum",         "Eventos",     "FirstEvent1",   "PreviousEvent1",  "Nextevent1",
        "LastEvent1",      "Zoomin1",     "Zoomout1",      "SelectorDiaInic", "SelectorDiaFin"};
    auto window = Make();
    const std::map<QString, bool> before = EnabledStates(*window);
    for (const QString& name : dataCommands) {
        ASSERT_TRUE(before.count(name)) << name.toStdString() << " missing";
        EXPECT_FALSE(before.at(name)) << name.toStdString() << " starts enabled";
    }

    // Switched on and then off, each data command follows the switch. Every other component keeps
    // its starting state, and the equal map sizes show that no named object came or went.
    for (bool on : {true, false}) {
        window->EnableDataCommands(on);
        const std::map<QString, bool> after = EnabledStates(*window);
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [name, enabled] : after) {
            if (dataCommands.count(name))
                EXPECT_EQ(enabled, on) << name.toStdString();
            else
                EXPECT_EQ(enabled, before.at(name))
                    << name.toStdString() << " is not a data command";
        }
    }
}

TEST_F(MainWindowTest, FormHasItsComponentsAndWords) {
    auto window = Make();
    EXPECT_EQ(window->windowTitle(), "Senvora 2.7.1");
    EXPECT_EQ(window->File1->title(), "&File");
    EXPECT_EQ(window->FileCloseAll->text(), "C&lose All");
    EXPECT_FALSE(window->EditCut->isEnabled());
    EXPECT_FALSE(window->EditPaste->isEnabled());
    EXPECT_TRUE(window->Comms1->isChecked());
    EXPECT_TRUE(window->Graphic1->isChecked());
    EXPECT_EQ(window->SelectorPserie->maxVisibleItems(), 10);
    EXPECT_EQ(window->SelectorPserie->toolTip(), "Select serial port");
    EXPECT_EQ(window->BotonExportar->toolTip(), "Export data to text file");
    EXPECT_EQ(window->CheckCanal8->text(), "8");
    EXPECT_FALSE(window->CheckCanal8->isEnabled());
    EXPECT_TRUE(window->Maximum->isChecked());
    EXPECT_FALSE(window->Maximum->isEnabled());
    EXPECT_EQ(window->toolBarArea(window->BarraCanales), Qt::TopToolBarArea);
    EXPECT_TRUE(window->toolBarBreak(window->Events)) << "events and channels on the second row";

    // Words are read from the window's hidden components, such as the hidden CadenaExportData
    // label checked below.
    const Words words = WordsFrom(window.get());
    EXPECT_EQ(words.CadenaMainsPreferences, "Mains Signaling ");
    EXPECT_EQ(words.CadenaMessageBoxExportar, " already exists. Replace it?");
    const auto* hidden = window->findChild<QLabel*>("CadenaExportData");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(words.Fases_US_Delta.value(2), "C-A");
    EXPECT_EQ(words.CabecerasSumario.size(), 15);
    // Only direct children of the window are searched.
    auto list = [&](const char* name) {
        return window->findChild<HiddenList*>(name, Qt::FindDirectChildrenOnly);
    };
    ASSERT_NE(list("CabecerasSumario"), nullptr);
    EXPECT_EQ(list("CabecerasSumario")->Line(4), "Number or DC recordings");
    EXPECT_EQ(list("CabecerasRejilla")->Line(3), "");
    // Line with -1 gives an empty string and does not fail.
    EXPECT_EQ(list("Fases_Euro")->Line(-1), "");

    // A new window has no data sets, no raw download and a clock offset of 0.
    EXPECT_EQ(window->DataSetCount, 0);
    EXPECT_TRUE(window->CheckHandlersEnabled);
    EXPECT_TRUE(window->RawDownload.empty());
    EXPECT_EQ(window->ClockOffset, 0);
}

TEST_F(MainWindowTest, AboutNamesTheVersion) {
    auto window = Make();
    prompts.ExpectMessage(PromptButton::Ok);
    window->About1->trigger();
    // The one prompt names the product and its version.
    ASSERT_EQ(prompts.prompts.size(), 1u);
    EXPECT_EQ(prompts.prompts[0].text, "Zarbo Senvora 2.7.1");
}

// Two icons dragged to odd places and one open window. After arranging, the icons sit side by side
// on the bottom edge, starting at x 0, and the open window does not move.
TEST_F(MainWindowTest, ArrangeIconsLinesTheMinimisedWindowsUpAlongTheBottom) {
    auto window = Make();
    window->resize(900, 700);
    window->show();
    QMdiSubWindow* open = window->MdiArea->addSubWindow(new QWidget);
    QMdiSubWindow* first = window->MdiArea->addSubWindow(new QWidget);
    QMdiSubWindow* second = window->MdiArea->addSubWindow(new QWidget);
    for (QMdiSubWindow* child : {open, first, second})
        child->show();
    open->setGeometry(50, 60, 300, 200);
    first->showMinimized();
    second->showMinimized();
    // The user has dragged the icons about.
    first->move(400, 100);
    second->move(20, 30);

    window->ArrangeIcons1Click();
    // geometry().bottom() is the last pixel row, so bottom() + 1 must equal the viewport's height
    // for an icon to touch the bottom edge.
    const int bottom = window->MdiArea->viewport()->height();
    EXPECT_EQ(first->geometry().bottom() + 1, bottom);
    EXPECT_EQ(second->geometry().bottom() + 1, bottom);
    EXPECT_EQ(first->x(), 0);
    // The second icon starts where the first one ends, in the order they were added.
    EXPECT_EQ(second->x(), first->width());
    EXPECT_EQ(open->geometry(), QRect(50, 60, 300, 200)) << "open windows stay where they are";
}

// A child window that refuses to close when told to.
class StubbornWindow : public QWidget {
protected:
    // Ignoring the close event keeps the window open.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Of three sub-windows, only the one that ignores its close event must remain.
TEST_F(MainWindowTest, CloseAllLeavesOnlyTheWindowsThatRefuse) {
    auto window = Make();
    window->MdiArea->addSubWindow(new QWidget)->show();
    window->MdiArea->addSubWindow(new StubbornWindow)->show();
    window->MdiArea->addSubWindow(new QWidget)->show();
    window->FileCloseAllClick();
    // Events are processed before counting, so closes that complete through the event loop are
    // seen.
    QCoreApplication::processEvents();
    ASSERT_EQ(window->MdiArea->subWindowList().size(), 1);
    EXPECT_NE(dynamic_cast<StubbornWindow*>(window->MdiArea->subWindowList()[0]->widget()),
              nullptr);
}

TEST_F(MainWindowTest, ClosingTheLastWindowPutsTheDataCommandsAway) {
    auto window = Make();
    auto* entry = new QAction("Recorded data1", window.get());
    window->AddWindowMenuItem("Recorded data1", entry);
    // A new menu item is appended at the end of the Window menu.
    EXPECT_EQ(window->Windows1->actions().last(), entry);
    window->EnableDataCommands(true);
    window->BarraCanales->setEnabled(true);
    window->BotonZoomMas->setEnabled(true);
    window->ZoomIn2->setEnabled(true);

    // Two windows: the one closing is not the last.
    window->MdiArea->addSubWindow(new QWidget);
    window->MdiArea->addSubWindow(new QWidget);
    // One of two sub-windows is closing, so only its menu item goes; FileClose stays enabled.
    window->RemoveWindowMenuItem(entry);
    EXPECT_FALSE(window->Windows1->actions().contains(entry));
    EXPECT_TRUE(window->FileClose->isEnabled());

    // One sub-window is left in the area, yet this call counts as the last window closing and is
    // given no menu item. The data commands, the zoom buttons and the channel toolbar are
    // disabled, and both toolbars are hidden.
    delete window->MdiArea->subWindowList().first();
    window->RemoveWindowMenuItem(nullptr);
    EXPECT_FALSE(window->FileClose->isEnabled());
    EXPECT_FALSE(window->Pages1->menuAction()->isEnabled());
    EXPECT_FALSE(window->BotonZoomMas->isEnabled());
    EXPECT_FALSE(window->ZoomIn2->isEnabled());
    EXPECT_FALSE(window->Zoomout1->isEnabled());
    EXPECT_FALSE(window->BarraCanales->isEnabled());
    EXPECT_TRUE(window->BarraCanales->isHidden());
    EXPECT_TRUE(window->BarraGraficos->isHidden());
}

// The day selectors as the user reads them: each one's items and the text it shows.
QStringList DaySelectors(const TVP& window) {
    // One text per selector, for From and then To, giving its item count and the text it shows.
    QStringList texts;
    for (const QComboBox* days : {window.SelectorDiaInic, window.SelectorDiaFin})
        texts << QString::number(days->count()) + " items, showing \"" + days->currentText() + '"';
    return texts;
}

// The Close command (Ctrl+W) on the last window leaves From and To as the program starts with no
// file, not reading the closed recording's days.
TEST_F(ShownMainWindowTest, ClosingTheLastWindowLeavesFromAndToAsAtStartUp) {
    // Settings are cleared before the first reading, so the start-up selectors do not depend on
    // earlier runs.
    OpenSettings()->clear();
    const QStringList at_start = DaySelectors(window);
    OpenCommandLineFile(&window, {QString(SENVORA_SOURCE_DIR) + "/samples/sample.qrn"});
    QCoreApplication::processEvents();
    ASSERT_NE(window.ActiveDataWindow(), nullptr);
    ASSERT_NE(DaySelectors(window), at_start) << "the sample's days";
    // The command is triggered as bound to the standard Close key sequence.
    ASSERT_EQ(window.FileClose->shortcut(), QKeySequence(QKeySequence::Close));
    window.FileClose->trigger();
    QCoreApplication::processEvents();
    // Deferred deletes are sent, so the closed sub-window is really gone before the area and the
    // selectors are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window.MdiArea->subWindowList().isEmpty());
    EXPECT_EQ(DaySelectors(window), at_start);
    // From is also disabled, as it is with no file open.
    EXPECT_FALSE(window.SelectorDiaInic->isEnabled());
}

} // namespace
} // namespace senvora
