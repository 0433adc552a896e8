/*
 * Tests that InstallQtCatalog installs Qt's own translation for the program's language and returns
 * the name of the Qt catalog it took, or an empty string when it took none. The translation of
 * QFileDialog's "Save As" shows which catalog Qt currently uses.
 */
#include "platform/qt_catalog.h"
#include "tests/support/compiled_catalog.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace senvora {
namespace {

// The system catalogs are taken to be present when the Russian qtbase catalog exists in
// SystemQtTranslations().
bool SystemHasQtCatalogs() {
    return QFile::exists(SystemQtTranslations() + "/qtbase_ru.qm");
}

std::string QtsSaveAs() {
    return QCoreApplication::translate("QFileDialog", "Save As").toStdString();
}

// Skipped when the system catalogs are absent, since every expectation here depends on them.
TEST(InstallQtCatalog, TakesQtsCatalogForEveryLanguageOfTheProgramThatQtHas) {
    if (!SystemHasQtCatalogs())
        GTEST_SKIP() << "the system's Qt translations are not installed in "
                     << SystemQtTranslations().toStdString();
    // Qt catalog names that differ from the program's language; any language not listed expects a
    // catalog of its own name, and "ro" expects none.
    const QHash<QString, QString> qt_name{{"pt", "pt_BR"}, {"ro", ""}, {"zh", "zh_CN"}};
    // Each after the one before, so a language Qt lacks shows that the earlier one is gone.
    for (const char* language : kCatalogLanguages) {
        SCOPED_TRACE(language);
        const QString expected = qt_name.value(language, language);
        EXPECT_EQ(InstallQtCatalog(language).toStdString(), expected.toStdString());
        // For a language without a catalog, English text also proves that the previous language's
        // catalog was removed.
        if (expected.isEmpty())
            EXPECT_EQ(QtsSaveAs(), "Save As");
        else
            EXPECT_NE(QtsSaveAs(), "Save As");
    }
    EXPECT_EQ(InstallQtCatalog("ru"), "ru");
    EXPECT_EQ(QtsSaveAs(), "Сохранить как");
    // The program speaking English leaves Qt English.
    EXPECT_EQ(InstallQtCatalog(""), "");
    EXPECT_EQ(QtsSaveAs(), "Save As");
}

TEST(InstallQtCatalog, AFolderWithoutQtsCatalogsLeavesQtEnglish) {
    const QTemporaryDir empty;
    // The second argument is the folder searched, so an empty temporary folder installs nothing.
    EXPECT_EQ(InstallQtCatalog("ru", empty.path()), "");
    EXPECT_EQ(QtsSaveAs(), "Save As");
}

} // namespace
} // namespace senvora
