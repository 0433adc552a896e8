/*
 * Checks how the main window opens a file named on the command line: how the arguments are joined
 * into one name, what a missing or unreadable file shows, that an empty first argument opens
 * nothing, that making the report dialog opens its file, and how the Windows menu switches between
 * two opened copies. The window comes from the fixture, made in the installed language, and each
 * test reads the prompts it showed from prompts.prompts, with the answers scripted beforehand.
 */
#include "tests/support/scripted_prompts.h"
#include "tests/ui/main_window/translated_window_fixture.h"
#include "ui/data_window/data_window.h"
#include "ui/dialogs/report_dialog.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace senvora {
namespace {

// An empty first argument yields an empty name whatever follows it. Otherwise the arguments are
// joined with one blank each, so {"a", "", "b"} gives "a  b": the empty middle argument still adds
// its blank.
TEST(CommandLineFileName, JoinsTheArgumentsWithOneBlank) {
    const struct {
        QStringList arguments;
        QString name;
    } cases[] = {
        {{}, ""},
        {{""}, ""},
        {{"", "data.qrn"}, ""},
        {{"data.qrn"}, "data.qrn"},
        // A name with a blank, given unquoted, arrives as two arguments.
        {{"/home/user/my", "data.qrn"}, "/home/user/my data.qrn"},
        // Two blanks in a row come back as one: that file is not found.
        {{"my", "data.qrn"}, "my data.qrn"},
        {{"a", "", "b"}, "a  b"},
    };
    // The arguments are printed joined by '|' so that empty ones stay visible in a failure.
    for (const auto& c : cases)
        EXPECT_EQ(CommandLineFileName(c.arguments), c.name) << c.arguments.join('|').toStdString();
}

class CommandLineTest : public TranslatedWindowTest {
protected:
    // Counts the MDI area's subwindows.
    int Windows() const { return static_cast<int>(window.MdiArea->subWindowList().size()); }

    ScriptedPrompts prompts;
    const QString sample = QString(SENVORA_SOURCE_DIR) + "/samples/sample.qrn";
};

TEST_F(CommandLineTest, AFileThatCannotBeReadOpensNoWindow) {
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.qrn"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is no recording");
    junk.close();

    const struct {
        QString name;
        QString message;
    } cases[] = {
        {dir.filePath("missing.qrn"), "Cannot open file " + dir.filePath("missing.qrn")},
        {junk.fileName(), junk.fileName() + " is not a Senvora data file."},
    };
    for (const auto& c : cases) {
        // Clearing first makes the size check count only this case's prompt, which is answered
        // with Ok.
        prompts.prompts.clear();
        prompts.ExpectMessage(PromptButton::Ok);
        OpenCommandLineFile(&window, {c.name});
        ASSERT_EQ(prompts.prompts.size(), 1u);
        EXPECT_EQ(prompts.prompts[0].text, c.message);
        EXPECT_EQ(Windows(), 0);
        // A failed open leaves the close command disabled, as with no window open.
        EXPECT_FALSE(window.FileClose->isEnabled());
    }
}

TEST_F(CommandLineTest, NoArgumentOpensNothing) {
    OpenCommandLineFile(&window, {});
    // The name here stays empty even though a file follows, as in the join table.
    OpenCommandLineFile(&window, {"", "sample.qrn"});
    EXPECT_EQ(Windows(), 0);
    EXPECT_TRUE(prompts.prompts.empty());
}

TEST_F(CommandLineTest, TheReportDialogsCreationOpensTheNamedFile) {
    // The position of the last slash is only printed when the title check fails.
    const int split = static_cast<int>(sample.lastIndexOf('/'));
    TDlgInforme report(&window, {sample});
    ASSERT_EQ(Windows(), 1);
    TVen1* data = window.ActiveDataWindow();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->windowTitle(), sample) << split;
    EXPECT_FALSE(data->Records.empty());
    EXPECT_EQ(data->Config.Tipo, '4');
    EXPECT_FALSE(data->Modified);
    EXPECT_TRUE(data->ZoomInAllowed);
    EXPECT_TRUE(window.BotonZoomMas->isEnabled());
    EXPECT_TRUE(window.Zoomin1->isEnabled());
    EXPECT_TRUE(window.ZoomIn2->isEnabled());
    EXPECT_TRUE(window.FileSaveas->isEnabled());
    EXPECT_TRUE(window.View1->menuAction()->isEnabled());
    // The Tools event items follow the event buttons, not the data commands.
    EXPECT_EQ(window.FirstEvent1->isEnabled(), window.BotonPrimerEvento->isEnabled());
    EXPECT_EQ(window.Nextevent1->isEnabled(), window.BotonSiguienteEvento->isEnabled());
    // The group intervals stay at their default-constructed value.
    EXPECT_TRUE(report.GroupIntervals == decltype(report.GroupIntervals){});
    EXPECT_TRUE(prompts.prompts.empty());
}

TEST_F(CommandLineTest, WindowsMenuEntriesBringTheirWindowToTheFront) {
    OpenCommandLineFile(&window, {sample});
    // The same file opened twice gives two windows, and the later one is made active.
    OpenCommandLineFile(&window, {sample});
    const QList<TVen1*> windows = window.DataWindows();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(window.ActiveDataWindow(), windows[1]);
    const QList<QAction*> items = window.Windows1->actions();
    ASSERT_TRUE(items.contains(windows[0]->WindowMenuItem));
    // The first window's entry stands right after the separator.
    EXPECT_EQ(items.indexOf(windows[0]->WindowMenuItem),
              items.indexOf(window.WindowsSeparator) + 1);
    EXPECT_EQ(windows[0]->WindowMenuItem->text(), "sample.qrn");
    windows[0]->WindowMenuItem->trigger();
    EXPECT_EQ(window.ActiveDataWindow(), windows[0]);
    windows[1]->WindowMenuItem->trigger();
    EXPECT_EQ(window.ActiveDataWindow(), windows[1]);
}

} // namespace
} // namespace senvora
