/*
 * Installs Qt's Russian catalog and opens a Save As dialog through QtPrompts on a temporary folder
 * holding one subfolder. Once that subfolder is listed, the hook records the title, three label
 * texts, every button text and the model's type word for the subfolder, and then Escape closes the
 * dialog. The recorded words are compared after the catalog is switched back. The test skips when
 * the system's Qt translations are absent.
 */
#include "platform/qt_catalog.h"
#include "platform/widgets/qt_prompts.h"
#include "tests/support/file_dialog_driver.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace senvora {
namespace {

// Strips the '&' mnemonic markers and gives an empty string for a label the dialog lacks, so a
// missing label shows as a gap in the joined text rather than a crash.
QString LabelText(QFileDialog& dialog, const char* name) {
    const auto* label = dialog.findChild<QLabel*>(name);
    return label != nullptr ? label->text().remove(u'&') : QString();
}

TEST(QtDialogLanguage, ARussianSaveAsDialogShowsQtsRussianWords) {
    if (!QFile::exists(SystemQtTranslations() + "/qtbase_ru.qm"))
        GTEST_SKIP() << "the system's Qt translations are not installed in "
                     << SystemQtTranslations().toStdString();
    ASSERT_EQ(InstallQtCatalog("ru"), "ru");
    const QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("data"));
    // The canonical form, so the folder is named the same way here as the path the dialog lists,
    // even if the temporary location goes through a symlink.
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const Watchdog watchdog(std::chrono::seconds(60), "the Save As dialog never closed");
    QStringList seen;
    DriveFileDialog({
        WhenListed(folder, {"data"},
                   [&](QFileDialog& dialog) {
                       seen << dialog.windowTitle() << LabelText(dialog, "lookInLabel")
                            << LabelText(dialog, "fileNameLabel")
                            << LabelText(dialog, "fileTypeLabel");
                       for (const QAbstractButton* button :
                            dialog.findChild<QDialogButtonBox*>()->buttons())
                           seen << button->text().remove(u'&');
                       QFileSystemModel& model = DialogModel(dialog);
                       seen << model.type(model.index(folder + "/data"));
                   }),
        PressEscapeUntilClosed(),
    });
    // As the program asks for a data file's new name.
    QtPrompts prompts;
    EXPECT_EQ(
        prompts.SaveFile({"", folder, "Senvora Data files|*.qrn", "qrn", "Untitled.qrn", true}),
        std::nullopt);
    // Run with an empty language before the comparison, so the Russian catalog does not stay
    // installed for the tests that follow.
    InstallQtCatalog("");
    EXPECT_EQ(
        seen.join(" | ").toStdString(),
        "Сохранить как | Перейти к: | Имя файла: | Типы файлов: | Сохранить | Отмена | Папка");
}

} // namespace
} // namespace senvora
