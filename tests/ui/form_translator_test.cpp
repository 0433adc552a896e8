/*
 * Tests the form translator, first with a small gettext catalog that the fixture compiles with
 * msgfmt and installs, then with the catalogs shipped in the source tree. TranslateForm is checked
 * on each kind of text a form can hold: titles, tabs, items, buttons, tool tips, menus and
 * actions. It is also checked on the parts it must leave alone: typed text, port names and
 * subtrees marked with KeepUntranslated. The Catalogs tests gather every English text the start-up
 * forms show by passing an identity callback to RewriteFormTexts. They then require each
 * language's catalog to translate those texts, to hold the same msgids as the German catalog, and
 * to keep each msgid's Shape.
 */
#include "platform/widgets/form_translator.h"

#include "link/widgets/download_dialog.h"
#include "platform/i18n.h"
#include "platform/settings.h"
#include "presentation/row_formats.h"
#include "presentation/summary_texts.h"
#include "tests/support/compiled_catalog.h"
#include "tests/support/scripted_prompts.h"
#include "ui/dialogs/splash_screen.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace senvora {
namespace {

// The entry with the empty msgid carries the charset header. The port entry maps to a wrong word
// so that a translated port name would show in the test, and "typed" and "kept" have entries only
// to prove that those texts are left alone.
const QByteArray kCatalog = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgid "&File"
msgstr "&Datei"

msgid "C&lose All"
msgstr "&Alle schließen"

msgid "Select serial port"
msgstr "Seriellen Anschluss wählen"

msgid "Communication"
msgstr "Kommunikation"

msgid "Display channels:"
msgstr "Kanäle anzeigen:"

msgid "Maximum"
msgstr "Höchstwert"

msgid "Voltage"
msgstr "Spannung"

msgid "Total"
msgstr "Summe"

msgid "Number of dips"
msgstr "Anzahl der Einbrüche"

msgid "COM1"
msgstr "KOM1"

msgid "ZARBO KQ6480"
msgstr "falsch"

msgid "typed"
msgstr "getippt"

msgid "kept"
msgstr "übersetzt"

msgid "Page"
msgstr "Seite"

msgid "Entry"
msgstr "Eintrag"

msgid "Download complete. Keep Measuring?"
msgstr "Herunterladen abgeschlossen. Messung fortsetzen?"

msgid "Yes, and Erase memory"
msgstr "Ja, und den ganzen Speicher des Geräts löschen"
)";

class FormTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenSettings()->clear();
        // A catalog that fails to compile stops the test at SetUp.
        ASSERT_TRUE(InstallCompiledCatalog(kCatalog)) << "msgfmt did not compile the catalog";
    }
    // Removing the catalog lets later tests run in English.
    void TearDown() override { RemoveCatalog(); }
    ScriptedPrompts prompts;
};

class OneAdapter : public DeviceEnumerator {
public:
    // Reports one adapter whose description ends in its port, "(COM3)", and ignores the argument.
    std::optional<std::vector<SetupDevice>> PresentDevices(std::string_view) override {
        return std::vector<SetupDevice>{{"ZARBO 6480 USB Serial (COM3)", ""}};
    }
};

TEST_F(FormTranslatorTest, MainWindowIsTranslatedButItsPortNamesAreNot) {
    OneAdapter devices;
    TVP window(devices, [](int) {});
    EXPECT_EQ(window.File1->title(), "&Datei");
    EXPECT_EQ(window.FileCloseAll->text(), QString::fromUtf8("&Alle schließen"));
    EXPECT_EQ(window.SelectorPserie->toolTip(), QString::fromUtf8("Seriellen Anschluss wählen"));
    EXPECT_EQ(window.Comms->windowTitle(), "Kommunikation");
    EXPECT_EQ(window.findChild<QLabel*>("LabelCanales")->text(),
              QString::fromUtf8("Kanäle anzeigen:"));
    EXPECT_EQ(window.Maximum->text(), QString::fromUtf8("Höchstwert"));
    // Index 0 of Fases_Euro, "L1", has no catalog entry and stays as it is, while index 4,
    // "Total", becomes "Summe".
    const Words words = WordsFrom(&window);
    EXPECT_EQ(words.CadenaTension, "Spannung");
    EXPECT_EQ(words.Fases_Euro.value(4), "Summe");
    EXPECT_EQ(words.Fases_Euro.value(0), "L1");
    EXPECT_EQ(words.CabecerasSumario.value(7), QString::fromUtf8("Anzahl der Einbrüche"));
    EXPECT_EQ(words.CabecerasSumario.size(), 15);
    // Texts without a translation stay English.
    EXPECT_EQ(window.FileOpen->text(), "&Open");

    // Entry 2 is the named adapter: it shows its English name although the catalog maps that name,
    // and PortList[2] holds "COM3", taken from the device description.
    ASSERT_GE(window.SelectorPserie->count(), 3);
    EXPECT_EQ(window.SelectorPserie->itemText(0), "COM1");
    EXPECT_EQ(window.SelectorPserie->itemText(2), "ZARBO KQ6480");
    EXPECT_EQ(window.PortList[0], "COM1");
    EXPECT_EQ(window.PortList[2], "COM3");
}

// Builds a form with one of each text holder, some nested inside a tab page and a group box.
TEST_F(FormTranslatorTest, WalksEveryKindOfText) {
    QWidget form;
    form.setWindowTitle("Page");
    auto* tabs = new QTabWidget(&form);
    auto* page = new QWidget;
    tabs->addTab(page, "Page");
    auto* group = new QGroupBox("Voltage", page);
    auto* combo = new QComboBox(group);
    combo->addItems({"Entry", "Total"});
    auto* edit = new QLineEdit("typed", group);
    auto* button = new QPushButton("Maximum", group);
    button->setToolTip("Communication");
    auto* kept = new QGroupBox("kept", &form);
    auto* keptChild = new QPushButton("Voltage", kept);
    // The mark covers the whole subtree: the group's title and its child button both stay English,
    // although both have catalog entries.
    KeepUntranslated(kept);
    auto* menu = new QMenu("&File", &form);
    QAction* item = menu->addAction("C&lose All");
    QAction* hinted = menu->addAction("Maximum");
    // A tool tip that is set explicitly is translated apart from the action's text.
    hinted->setToolTip("Select serial port");
    // Its hint is its text as Qt shows it; only the text is translated.
    QAction* dots = menu->addAction("Entry...");

    TranslateForm(&form);
    EXPECT_EQ(form.windowTitle(), "Seite");
    EXPECT_EQ(tabs->tabText(0), "Seite");
    EXPECT_EQ(group->title(), "Spannung");
    EXPECT_EQ(combo->itemText(0), "Eintrag");
    EXPECT_EQ(combo->itemText(1), "Summe");
    // The catalog has an entry for "typed", yet the line edit's content is not looked up.
    EXPECT_EQ(edit->text(), "typed") << "typed text is data";
    EXPECT_EQ(button->text(), QString::fromUtf8("Höchstwert"));
    EXPECT_EQ(button->toolTip(), "Kommunikation");
    EXPECT_EQ(kept->title(), "kept");
    EXPECT_EQ(keptChild->text(), "Voltage");
    EXPECT_EQ(menu->title(), "&Datei");
    EXPECT_EQ(item->text(), QString::fromUtf8("&Alle schließen"));
    EXPECT_EQ(hinted->text(), QString::fromUtf8("Höchstwert"));
    EXPECT_EQ(hinted->toolTip(), QString::fromUtf8("Seriellen Anschluss wählen"));
    EXPECT_EQ(dots->text(), "Entry...");
    EXPECT_EQ(dots->toolTip(), "Entry");
}

// "Yes, and Erase memory" becomes much longer in this catalog, so the widgets must grow to the
// width the font measures for the translated words.
TEST_F(FormTranslatorTest, DownloadPromptsTakeTheSizeOfTheirTranslatedWords) {
    TDialDescarga dialog;
    const QLabel* prompt = dialog.StaticText1;
    ASSERT_EQ(prompt->text(), "Herunterladen abgeschlossen. Messung fortsetzen?");
    EXPECT_GE(prompt->width(), prompt->fontMetrics().horizontalAdvance(prompt->text()));
    const QPushButton* answer = dialog.MediryBorrar;
    ASSERT_EQ(answer->text(), QString::fromUtf8("Ja, und den ganzen Speicher des Geräts löschen"));
    EXPECT_GE(answer->width(), answer->fontMetrics().horizontalAdvance(answer->text()));
}

// The texts every form shows before translation, as the catalogs must cover them.
QStringList StartUpFormTexts() {
    // With no catalog and fresh settings, the forms show their English texts.
    OpenSettings()->clear();
    RemoveCatalog();
    ScriptedPrompts prompts;
    OneAdapter devices;
    CreateForms(devices, [](int) {}, {});
    // Port names, the version in the caption and texts without a word stay as they are.
    QStringList untranslated{"Senvora 2.7.1"};
    for (int i = 0; i < VP->SelectorPserie->count(); ++i)
        untranslated << VP->SelectorPserie->itemText(i);
    QStringList texts;
    // Keeps each text that has at least one letter, once, and returns it unchanged, so the rewrite
    // leaves the forms as they were.
    const auto collect = [&](const QString& text) {
        const bool hasLetter =
            std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
        if (hasLetter && !untranslated.contains(text) && !texts.contains(text))
            texts << text;
        return text;
    };
    // The dialogs are the main window's children.
    RewriteFormTexts(VP, collect);
    RewriteFormTexts(SplashScreen, collect);
    // Destroys the forms before returning, so the global form pointers do not outlive this
    // collection.
    DestroyForms();
    return texts;
}

// What a translation must carry over unchanged: the arguments, the blanks the caller's
// concatenation relies on, and one accelerator where the English has one.
QString Shape(const QString& text) {
    // Matches a single digit, s or d after a percent sign, for example "%1" or "%s". The matches
    // are sorted so that a translation may reorder its arguments.
    static const QRegularExpression kArgument("%[0-9sd]");
    QStringList arguments;
    for (const auto& match : kArgument.globalMatch(text))
        arguments << match.captured();
    arguments.sort();
    // For example, "  Total " has 2 leading blanks and 1 trailing blank, so its Shape reads
    // "blanks 2/1".
    const qsizetype leading = text.size() - QString(text).remove(QRegularExpression("^ +")).size();
    const qsizetype trailing = text.size() - QString(text).remove(QRegularExpression(" +$")).size();
    // Built by concatenation: an argument's own "%1" must not take part in further arg() calls.
    return "args " + arguments.join(' ') + ", blanks " + QString::number(leading) + "/" +
           QString::number(trailing) + ", accelerators " + QString::number(text.count('&'));
}

// The German catalog is the reference set of msgids that every other language is compared against.
TEST(Catalogs, EachLanguageTranslatesEveryTextTheGermanOneDoes) {
    const QStringList formTexts = StartUpFormTexts();
    ASSERT_FALSE(formTexts.isEmpty());
    const auto compile = [](const QString& language) {
        QFile po(QString(SENVORA_SOURCE_DIR) + "/locale/" + language + "/LC_MESSAGES/default.po");
        // Returns std::nullopt when the .po file cannot be opened or when CompileCatalog refuses
        // it.
        return po.open(QIODevice::ReadOnly) ? CompileCatalog(po.readAll()) : std::nullopt;
    };
    const std::optional<MessageCatalog> german = compile("de");
    ASSERT_TRUE(german) << "msgfmt --check refused the German catalog";
    const QStringList germanIds = german->Msgids();

    for (const char* language : kCatalogLanguages) {
        SCOPED_TRACE(language);
        const std::optional<MessageCatalog> catalog = compile(language);
        ASSERT_TRUE(catalog) << "missing, or refused by msgfmt --check";
        QStringList missing;
        for (const QString& text : formTexts)
            if (catalog->Lookup(text).isEmpty())
                missing << text;
        EXPECT_TRUE(missing.isEmpty())
            << "no translation for: \"" << missing.join("\", \"").toStdString() << "\"";
        const QStringList ids = catalog->Msgids();
        QStringList absent;
        QStringList extra;
        // The msgids are compared both ways, so both a missing entry and an extra entry fail.
        for (const QString& id : germanIds)
            if (!ids.contains(id))
                absent << id;
        for (const QString& id : ids)
            if (!germanIds.contains(id))
                extra << id;
        EXPECT_TRUE(absent.isEmpty() && extra.isEmpty())
            << "not here: \"" << absent.join("\", \"").toStdString() << "\"; only here: \""
            << extra.join("\", \"").toStdString() << "\"";
        // Every translation keeps its msgid's arguments, blanks and accelerators; for example,
        // "&File" with one '&' must become a text with exactly one '&'.
        for (const QString& id : ids) {
            const QString text = catalog->Lookup(id);
            EXPECT_EQ(Shape(text).toStdString(), Shape(id).toStdString())
                << "\"" << id.toStdString() << "\" -> \"" << text.toStdString() << "\"";
        }
    }
}

TEST(Catalogs, DurationsSpeakTheUsersLanguage) {
    const auto numbers = [](const QString& text) {
        QStringList found;
        for (const auto& match : QRegularExpression("[0-9]+").globalMatch(text))
            found << match.captured();
        return found.join(' ');
    };
    const DateTime tenMinutes = EncodeTime(0, 10, 0, 0);
    const DateTime underAnHour = EncodeTime(0, 1, 2, 250);
    // The integer part counts days and EncodeTime gives the fraction of a day, so this is 2 days,
    // 3 h, 4 min and 5 s; the long text lists only "2 3 4".
    const DateTime overTwoDays = 2 + EncodeTime(3, 4, 5, 0);
    for (const char* language : kCatalogLanguages) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(InstallProgramCatalog(language));
        const QString interval = IntervalText(tenMinutes);
        const QString shortText = ShortDurationText(underAnHour);
        const QString longText = LongDurationText(overTwoDays, Translate("days, "));
        // Each language must differ from the English text, so that every catalog translates the
        // unit words.
        EXPECT_NE(interval, "0h 10m 0s 0ms");
        EXPECT_NE(shortText, "1m. 2s. 250ms. ");
        EXPECT_NE(longText, "2days, 3h. 4m. ");
        // The same figures in the same order, whatever the words around them.
        EXPECT_EQ(numbers(interval), "0 10 0 0") << interval.toStdString();
        EXPECT_EQ(numbers(shortText), "1 2 250") << shortText.toStdString();
        EXPECT_EQ(numbers(longText), "2 3 4") << longText.toStdString();
    }
    ASSERT_TRUE(InstallProgramCatalog("de"));
    // Only the German text is checked word for word; removing the catalog afterwards brings back
    // the English forms.
    EXPECT_EQ(IntervalText(tenMinutes), "0 Std. 10 Min. 0 Sek. 0 ms");
    RemoveCatalog();
    EXPECT_EQ(IntervalText(tenMinutes), "0h 10m 0s 0ms");
}

} // namespace
} // namespace senvora
