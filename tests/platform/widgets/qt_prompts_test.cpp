/*
 * Drives QtPrompts' message boxes and choice dialogs from a polling timer that finds the visible
 * box and clicks a button by its text, so each blocking call returns the clicked answer. The timer
 * has to be armed before the call, because it only fires inside the prompt's own event loop.
 * Further tests check the answers in German, that the offscreen default declines, the pipe-to-Qt
 * filter conversion, and that WaitCursor clears the override cursor however its scope ends.
 */
#include "platform/widgets/qt_prompts.h"
#include "platform/widgets/wait_cursor.h"
#include "tests/support/compiled_catalog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace senvora {
namespace {

// Waits for the message box that the code under test opens and clicks its button with the given
// text, after handing the box to `inspect`; gives up after half a minute by rejecting every open
// dialog, so no test can hang.
void ClickWhenShown(const QString& button_text, std::function<void(QMessageBox*)> inspect = {}) {
    auto* timer = new QTimer;
    // Shared so that every copy of the lambda counts the same ticks; at 10 ms a tick, 3000 ticks
    // is about thirty seconds.
    auto attempts = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, button_text, inspect] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible())
                continue;
            for (QAbstractButton* b : box->buttons()) {
                if (b->text().remove(u'&') == button_text) {
                    // deleteLater only queues the deletion, so the captured timer stays usable
                    // until this lambda returns.
                    timer->deleteLater();
                    timer->stop();
                    // Runs before the click, while the box is still open and its text and buttons
                    // can still be read.
                    if (inspect)
                        inspect(box);
                    b->click();
                    return;
                }
            }
        }
        if (++*attempts > 3000) {
            ADD_FAILURE() << "No message box with the button " << button_text.toStdString();
            timer->stop();
            timer->deleteLater();
            // Rejecting every visible dialog ends the modal loop the test is blocked in, so the
            // test fails instead of hanging.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                    dialog->reject();
        }
    });
    timer->start(10);
}

TEST(QtPromptsTest, MessageAnswersTheClickedButton) {
    QtPrompts prompts;
    QString seen_text, seen_title;
    ClickWhenShown(QStringLiteral("No"), [&](QMessageBox* box) {
        seen_text = box->text();
        seen_title = box->windowTitle();
    });
    EXPECT_EQ(prompts.Message("Save changes?", "Senvora", PromptIcon::Question,
                              {PromptButton::Yes, PromptButton::No, PromptButton::Cancel}),
              PromptButton::No);
    EXPECT_EQ(seen_text, "Save changes?");
    EXPECT_EQ(seen_title, "Senvora");

    // Button texts are compared with their '&' markers removed, so "Yes to All" matches wherever
    // the mnemonic sits.
    ClickWhenShown(QStringLiteral("Yes to All"));
    EXPECT_EQ(prompts.Message("Overwrite?", "", PromptIcon::Warning,
                              {PromptButton::YesToAll, PromptButton::NoToAll}),
              PromptButton::YesToAll);
}

TEST(QtPromptsTest, ButtonsSpeakTheUsersLanguage) {
    QtPrompts prompts;
    ASSERT_TRUE(InstallProgramCatalog("de"));
    QStringList seen;
    ClickWhenShown(QStringLiteral("Nein"), [&](QMessageBox* box) {
        for (const QAbstractButton* b : box->buttons())
            seen << b->text();
    });
    EXPECT_EQ(prompts.Message("Save changes?", "Senvora", PromptIcon::Question,
                              {PromptButton::Yes, PromptButton::No, PromptButton::Cancel}),
              PromptButton::No);
    // Sorted so the check does not depend on the order in which the box lays out its buttons.
    seen.sort();
    EXPECT_EQ(seen.join(", "), "Abbrechen, Ja, Nein");

    ClickWhenShown(QStringLiteral("OK"));
    // An empty button list still shows a box with an OK button and answers PromptButton::Ok.
    EXPECT_EQ(prompts.Message("Done.", "", PromptIcon::Information, {}), PromptButton::Ok);
    RemoveCatalog();
}

TEST(QtPromptsTest, ChoiceAnswersTheIndexOfTheOwnButton) {
    QtPrompts prompts;
    ClickWhenShown(QStringLiteral("Yes, and Erase memory"));
    // The answer is the zero-based position of the clicked caption in the list, so the second
    // caption gives 1.
    EXPECT_EQ(prompts.Choice("Download complete. Keep Measuring?", "",
                             {"Yes", "Yes, and Erase memory", "No"}),
              1);
}

TEST(QtPromptsTest, OffscreenDefaultDeclinesInsteadOfBlocking) {
    // Linking QtPrompts registers it as the default, but nobody could answer it offscreen.
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    EXPECT_EQ(dynamic_cast<QtPrompts*>(&CurrentPrompts()), nullptr);
    // With no one to answer offscreen, Choice returns -1 instead of waiting.
    EXPECT_EQ(CurrentPrompts().Choice("Text", "", {"A"}), -1);
}

TEST(QtFileFilterTest, PipeFormBecomesQtForm) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Descriptions and patterns alternate in the pipe form, and patterns joined by ';' become
    // space separated. "*.*" becomes "*", and a description that already names its pattern does
    // not get it twice. Qt's own ";;" form passes unchanged, and an empty filter stays empty.
    const Case cases[] = {
        {"Senvora Data files|*.qrn", "Senvora Data files (*.qrn)"},
        {"Enhanced Metafiles (*.emf)|*.emf", "Enhanced Metafiles (*.emf)"},
        {"Data|*.qrn;*.dat|All files|*.*", "Data (*.qrn *.dat);;All files (*)"},
        {"Text files (*.txt);;All (*)", "Text files (*.txt);;All (*)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToQtFileFilter(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(WaitCursorTest, ShowsTheHourGlassForItsScope) {
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    try {
        WaitCursor wait;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Leaving the scope by an exception must still run WaitCursor's destructor and remove the
        // override cursor.
        throw std::runtime_error("left early");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace senvora
