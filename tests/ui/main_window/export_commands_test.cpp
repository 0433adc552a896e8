// File > Export data and "Export transient" from the main window: the dialog's boxes and title,
// events and quantities kept apart, the file written, the overwrite question and the failures.

#include "output/widgets/export_dialog.h"
#include "tests/support/file_contents.h"
#include "tests/ui/main_window/commands_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>

#include <functional>

namespace senvora {
namespace {

constexpr int kVoltageBox = 0;
constexpr int kCurrentBox = 4;
constexpr int kEventsBoxIndex = 34;

class ExportCommandsTest : public CommandsTest {
protected:
    // Answers the export dialog: shows it (which sets its boxes), lets `user` act on it, and
    // accepts `file`; an empty file cancels.
    void AnswerDialog(const QString& file, std::function<void(TExportDialog&)> user = {}) {
        // Copying the installed dialogs first keeps their other hooks and swaps only runModal.
        dialogs_ = CurrentCommandDialogs();
        // The lambda outlives this call, so file and user are captured by value; this is captured
        // for the shown and titles counters.
        dialogs_.runModal = [this, file, user](QDialog& dialog) {
            // Counted before anything can cancel, so a rejected dialog still shows up in shown.
            ++shown;
            auto& export_dialog = dynamic_cast<TExportDialog&>(dialog);
            export_dialog.show();
            titles << export_dialog.windowTitle();
            if (user)
                user(export_dialog);
            export_dialog.hide();
            if (file.isEmpty())
                return int(QDialog::Rejected);
            // The accepted name reaches the command through the dialog's own file selection, as a
            // user's pick would.
            export_dialog.selectFile(file);
            return int(QDialog::Accepted);
        };
        // The fixture member is installed, so it must stay alive for the whole test; a second
        // AnswerDialog call overwrites it in place.
        InstallCommandDialogs(&dialogs_);
    }

    // A data window with a 60 Hz frequency record and a transient on channels 0 and 1.
    TVen1* TransientWindow() {
        TVen1* data = TVen1::CreateInArea(window.MdiArea);
        auto frequency = std::make_unique<Frecuencia>();
        frequency->Present[0] = 1;
        frequency->Avg = 60;
        frequency->Time = 46000;
        data->Records.push_back(std::move(frequency));
        auto transient = std::make_unique<Transitorio>();
        // One second after the frequency record, so both records belong to the same data set in
        // time order.
        transient->Time = 46000 + kOneSecond;
        transient->Present[0] = transient->Present[1] = 1;
        transient->Samples[0] = {45.254833f, 0};
        transient->Samples[1] = {0, -45.254833f};
        data->Records.push_back(std::move(transient));
        data->ShowDataSet();
        // Index 1 is the transient pushed second; index 0 would point at the frequency record.
        data->Cursors.TransientIndex = 1;
        return data;
    }

    QString Status() { return window.statusBar()->currentMessage(); }

    // Kept across AnswerDialog calls, so a test that answers twice expects 2.
    int shown = 0;
    QStringList titles;

private:
    CommandDialogs dialogs_;
};

TEST_F(ExportCommandsTest, ExportWritesTheTickedQuantitiesOfTheVisibleWindow) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    const QString path = dir.filePath("sample.txt");
    // Every box below kEventsBoxIndex is treated as a quantity box; clicking, rather than setting,
    // runs the dialog's own reactions to a click.
    AnswerDialog(path, [](TExportDialog& dialog) {
        // Only the voltage box stays ticked.
        for (int i = 0; i < kEventsBoxIndex; ++i)
            if (i != kVoltageBox && dialog.CheckBoxes(i)->isChecked())
                dialog.CheckBoxes(i)->click();
    });
    window.BotonExportar->click();
    // Stops the test here if the dialog never ran, since the file checks below would then mean
    // nothing.
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(titles, QStringList{"Export Data"});
    const QByteArray text = FileContents(path);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.startsWith("Date\tTime\tVoltage L1 Min\tVoltage L1 Avg\tVoltage L1 Max\t"))
        << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("\r\n")) << "no rows";
    EXPECT_FALSE(text.contains("Current")); // unticked groups write no titles
    EXPECT_FALSE(text.endsWith("\r\n"));    // value rows start with their line end
    // The path is shown with the platform's separators, so the expectation converts it the same
    // way.
    EXPECT_EQ(Status(), "Exported to " + QDir::toNativeSeparators(path));
}

TEST_F(ExportCommandsTest, EventsAndQuantitiesExcludeEachOtherOnClick) {
    ASSERT_NE(OpenSample(), nullptr);
    // Both flags start true, so a callback that never runs fails the expectations below.
    bool checked_after_events = true;
    bool events_after_quantity = true;
    AnswerDialog(QString(), [&](TExportDialog& dialog) {
        ASSERT_TRUE(dialog.CheckBoxes(kEventsBoxIndex)->isEnabled());
        ASSERT_TRUE(dialog.Checked(kVoltageBox));
        // Ticking events clears every ticked quantity; the click on current below must clear
        // events in turn.
        dialog.CheckBoxes(kEventsBoxIndex)->click();
        checked_after_events = dialog.Checked(kVoltageBox) || dialog.Checked(kCurrentBox);
        dialog.CheckBoxes(kCurrentBox)->click();
        events_after_quantity = dialog.Checked(kEventsBoxIndex);
    });
    window.BotonExportar->click();
    EXPECT_FALSE(checked_after_events);
    EXPECT_FALSE(events_after_quantity);
}

// First a cancelled dialog, then a refused overwrite: neither may touch the earlier contents.
TEST_F(ExportCommandsTest, CancelAndNoLeaveTheFileAlone) {
    ASSERT_NE(OpenSample(), nullptr);
    const QString path = dir.filePath("kept.txt");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }
    AnswerDialog(QString());
    window.BotonExportar->click();
    EXPECT_EQ(FileContents(path), "earlier");

    AnswerDialog(path);
    // The overwrite question is answered No, so the export stops before the file is opened.
    prompts.ExpectMessage(PromptButton::No);
    window.BotonExportar->click();
    EXPECT_EQ(LastMessage(), path + " already exists. Replace it?");
    EXPECT_EQ(prompts.prompts.back().caption, "Export Data");
    EXPECT_EQ(FileContents(path), "earlier");
    EXPECT_EQ(Status(), ""); // nothing was exported
}

// The file dialog itself offers only folders that exist, so the name goes straight to the export.
TEST_F(ExportCommandsTest, AFileThatCannotBeCreatedIsReported) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    const QString path = dir.filePath("missing folder/out.txt");
    prompts.ExpectMessage(PromptButton::Ok);
    // ExportToText is called directly with a name in a folder that does not exist, so opening the
    // file fails.
    EXPECT_FALSE(data->ExportToText(path));
    EXPECT_TRUE(LastMessage().startsWith("Cannot open output file " + path + ".\n"));
    EXPECT_EQ(prompts.prompts.back().caption, "Export Data");
    // The failure creates no file at all, not even an empty one.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ExportCommandsTest, TransientExportWritesTheShownChannelsAtTheChartsRate) {
    TVen1* data = TransientWindow();
    // Only channels 1 and 2 are shown, so the file has exactly those two columns.
    data->TransientChannelShown = {1, 1, 0, 0, 0, 0, 0, 0};
    const QString path = dir.filePath("transient.txt");
    // Starts true so that only a callback that sees both boxes disabled passes.
    bool boxes_enabled = true;
    AnswerDialog(path, [&](TExportDialog& dialog) {
        boxes_enabled = dialog.CheckBoxes(kVoltageBox)->isEnabled() ||
                        dialog.CheckBoxes(kEventsBoxIndex)->isEnabled();
    });
    window.ExportTransient1->trigger();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(titles, QStringList{"File for Transient data"});
    // At 38400 samples per second one step is 1 / 38400 s, the .00002604 of the second row; at 60
    // Hz that is 640 samples per cycle.
    EXPECT_FALSE(boxes_enabled);
    // 60 Hz mains: 38400 samples per second.
    EXPECT_EQ(FileContents(path), "Time\tChannel 1\tChannel 2\t\r\n"
                                  ".0000\t1.0000\t.0000\t\r\n"
                                  ".00002604\t.0000\t-1.0000\t\r\n");
    EXPECT_EQ(Status(), "Exported to " + QDir::toNativeSeparators(path));

    // The next Export data offers the boxes again.
    bool events_enabled = false;
    AnswerDialog(QString(), [&](TExportDialog& dialog) {
        events_enabled = dialog.CheckBoxes(kEventsBoxIndex)->isEnabled();
    });
    // The click handler is called directly; it must enable the boxes that the transient export
    // disabled.
    window.BotonExportarClick();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(events_enabled);
}

TEST_F(ExportCommandsTest, TransientExportWithoutATransientSaysSo) {
    TVen1* data = TransientWindow();
    data->Cursors.TransientIndex = 0; // the frequency record
    AnswerDialog(dir.filePath("never.txt"));
    prompts.ExpectMessage(PromptButton::Ok);
    window.ExportTransient1->trigger();
    // The missing transient is found before the dialog opens, so runModal never runs.
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(LastMessage(), "No transient is shown to export.");
    EXPECT_FALSE(QFile::exists(dir.filePath("never.txt")));
}

} // namespace
} // namespace senvora
