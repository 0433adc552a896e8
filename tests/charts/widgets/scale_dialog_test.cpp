// The vertical-scale dialog as a keyboard user meets it: choosing "From" selects the bound to
// type over, a wrong range is told once when O.K. is pressed, and Enter and Escape close the
// dialog as in any other.
#include "charts/widgets/scale_dialog.h"
#include "tests/support/scripted_prompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

// Answers as a real message box does: while it is up it is the active window, so the dialog's
// field loses the focus, and the dialog gets the activation back when the box is closed.
class BoxLikePrompts : public ScriptedPrompts {
public:
    PromptButton Message(const QString& text, const QString& caption, PromptIcon icon,
                         const std::vector<PromptButton>& buttons) override {
        QWidget* owner = QApplication::activeWindow();
        QWidget box; // not shown: the offscreen platform would activate it again later
        QApplication::setActiveWindow(&box);
        const PromptButton answer = ScriptedPrompts::Message(text, caption, icon, buttons);
        if (owner != nullptr)
            QApplication::setActiveWindow(owner);
        return answer;
    }
};

class ScaleDialogKeys : public ::testing::Test {
protected:
    void SetUp() override {
        chart.yAxis->setRange(200, 250);
        // Shown without a modal loop, so that the test types into it.
        TDialogoGraficos::SetRunner([](TDialogoGraficos& d) {
            d.show();
            QApplication::setActiveWindow(&d);
        });
        dialog.OpenForAxis(chart.yAxis, QPoint(20, 20));
        ASSERT_TRUE(dialog.isVisible());
    }
    void TearDown() override { TDialogoGraficos::SetRunner(nullptr); }

    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    static void Type(const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    BoxLikePrompts prompts;
    QCustomPlot chart;
    TDialogoGraficos dialog;
};

TEST_F(ScaleDialogKeys, AutomaticShowsTheAxisBoundsAndFromSelectsThemForTyping) {
    EXPECT_TRUE(dialog.EscalaAutomatica->isChecked());
    EXPECT_EQ(dialog.EscalaInf->text().toStdString(), "200");
    EXPECT_EQ(dialog.EscalaSup->text().toStdString(), "250");
    EXPECT_FALSE(dialog.EscalaInf->isEnabled());

    Key(Qt::Key_Down); // from Automatic to From
    ASSERT_TRUE(dialog.EscalaManual->isChecked());
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), dialog.EscalaInf);
    EXPECT_EQ(dialog.EscalaInf->selectedText().toStdString(), "200");
    Type("210");
    Key(Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), dialog.EscalaSup);
    Type("240");
    EXPECT_EQ(dialog.EscalaInf->text().toStdString(), "210");
    EXPECT_EQ(dialog.EscalaSup->text().toStdString(), "240");

    Key(Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(chart.yAxis->range().lower, 210);
    EXPECT_DOUBLE_EQ(chart.yAxis->range().upper, 240);
    EXPECT_TRUE(prompts.prompts.empty());
}

TEST_F(ScaleDialogKeys, AWrongRangeIsToldOnceAndEnterOnTheMessageReturnsToTheField) {
    dialog.EscalaManual->click();
    QCoreApplication::processEvents();
    Type("245");
    Key(Qt::Key_Tab);
    QCoreApplication::processEvents();
    Type("220");
    Key(Qt::Key_Tab); // leaving the field says nothing yet
    EXPECT_TRUE(prompts.prompts.empty());

    prompts.ExpectMessage(PromptButton::Ok); // Enter on the message
    Key(Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.prompts.size(), 1u);
    EXPECT_EQ(prompts.prompts[0].text.toStdString(), "Maximum must be higher than minimum");
    EXPECT_TRUE(dialog.isVisible());
    // Both fields keep what was typed; the maximum is selected, ready to be typed over.
    EXPECT_EQ(dialog.EscalaInf->text().toStdString(), "245");
    ASSERT_EQ(QApplication::focusWidget(), dialog.EscalaSup);
    EXPECT_EQ(dialog.EscalaSup->text().toStdString(), "220");
    EXPECT_EQ(dialog.EscalaSup->selectedText().toStdString(), "220");

    Type("250");
    Key(Qt::Key_Return); // 245 to 250 is a range
    EXPECT_EQ(prompts.prompts.size(), 1u);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_DOUBLE_EQ(chart.yAxis->range().lower, 245);
    EXPECT_DOUBLE_EQ(chart.yAxis->range().upper, 250);
}

TEST_F(ScaleDialogKeys, EscapeClosesWithoutApplyingAnything) {
    dialog.EscalaManual->click();
    QCoreApplication::processEvents();
    Type("abc");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(prompts.prompts.empty());
    EXPECT_DOUBLE_EQ(chart.yAxis->range().lower, 200);
    EXPECT_DOUBLE_EQ(chart.yAxis->range().upper, 250);
}

} // namespace
} // namespace senvora
