// The keep-measuring question in every shipped language, after a whole transfer and after each
// that was not: its words whole inside the dialog, its answers whole below them, and nothing
// else of the form showing, however many lines the words take. Once answered, the dialog is as
// it was for the next download.
#include "tests/link/widgets/keep_measuring_fixture.h"
#include "tests/support/compiled_catalog.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace senvora::sim {
namespace {

std::string Describe(const QWidget& widget) {
    const QRect g = widget.geometry();
    return widget.objectName().toStdString() + " at " + std::to_string(g.x()) + "," +
           std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" +
           std::to_string(g.height());
}

void ExpectQuestionLaidOut(const TDialDescarga& dialog, bool erase_offered) {
    const QRect client = dialog.rect();
    const QLabel& text = *dialog.StaticText1;
    ASSERT_TRUE(text.isVisible());
    EXPECT_TRUE(client.contains(text.geometry())) << Describe(text);
    if (text.wordWrap()) {
        EXPECT_GE(text.height(), text.heightForWidth(text.width())) << Describe(text);
    } else {
        EXPECT_GE(text.width(), text.sizeHint().width()) << Describe(text);
    }

    std::vector<const QPushButton*> answers = {dialog.Button4, dialog.NoMedir};
    if (erase_offered)
        answers.insert(answers.begin() + 1, dialog.MediryBorrar);
    EXPECT_EQ(dialog.MediryBorrar->isVisible(), erase_offered);
    for (const QPushButton* answer : answers) {
        ASSERT_TRUE(answer->isVisible()) << Describe(*answer);
        EXPECT_TRUE(client.contains(answer->geometry())) << Describe(*answer);
        EXPECT_GE(answer->width(), answer->sizeHint().width()) << Describe(*answer);
        EXPECT_GT(answer->y(), text.geometry().bottom()) << Describe(*answer);
    }
    for (std::size_t i = 1; i < answers.size(); ++i)
        EXPECT_LT(answers[i - 1]->geometry().right(), answers[i]->x())
            << Describe(*answers[i - 1]) << " and " << Describe(*answers[i]);

    // The progress bar stays; the message label shows nothing while the question is up.
    const std::vector<const QWidget*> question = {dialog.BarraDescarga, dialog.StaticText1,
                                                  dialog.Button4, dialog.MediryBorrar,
                                                  dialog.NoMedir};
    for (const QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (std::find(question.begin(), question.end(), child) != question.end() ||
            !child->isVisible() || !client.intersects(child->geometry()))
            continue;
        const auto* label = qobject_cast<const QLabel*>(child);
        EXPECT_TRUE(label != nullptr && label->text().isEmpty()) << "shows: " << Describe(*child);
    }
}

struct QuestionCase {
    TransferEnd end;
    bool erase_offered;
};

const QuestionCase kQuestions[] = {
    {TransferEnd::Whole, true},
    {TransferEnd::EndedEarly, false},
    {TransferEnd::PastAnnouncedSize, false},
};

class KeepMeasuringLayoutTest : public KeepMeasuringTest,
                                public ::testing::TestWithParam<const char*> {
protected:
    ~KeepMeasuringLayoutTest() override { RemoveCatalog(); }
};

TEST_P(KeepMeasuringLayoutTest, ShowsEachQuestionWholeWithItsAnswersBelowAndNothingElse) {
    const QByteArray language = GetParam();
    if (language != "en") {
        ASSERT_TRUE(InstallProgramCatalog(language));
    }
    TDialDescarga& dialog = Dialog();
    for (const QuestionCase& question : kQuestions) {
        SCOPED_TRACE(EndName(question.end));
        ASSERT_TRUE(DownloadUpToTheQuestion(question.end));
        ExpectQuestionLaidOut(dialog, question.erase_offered);
        dialog.NoMedir->click();
        ASSERT_TRUE(UntilClosed());
        EXPECT_EQ(kept, expected);
        EXPECT_EQ(dialog.size(), QSize(TDialDescarga::kClientWidth, TDialDescarga::kClientHeight));
        // What the question hid is there again: the read-out a KQ6480 download shows.
        EXPECT_FALSE(dialog.EtiquetaMe->isHidden());
    }
    EXPECT_TRUE(prompts.prompts.empty());
}

std::vector<const char*> Languages() {
    std::vector<const char*> languages = {"en"};
    languages.insert(languages.end(), std::begin(kCatalogLanguages), std::end(kCatalogLanguages));
    return languages;
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, KeepMeasuringLayoutTest, ::testing::ValuesIn(Languages()),
                         [](const auto& tp) { return std::string(tp.param); });

} // namespace
} // namespace senvora::sim
