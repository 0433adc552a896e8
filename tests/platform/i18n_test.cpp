/*
 * Checks the message catalog layer: MessageCatalog::FromMo parses a compiled gettext .mo image,
 * InstallCatalog and RemoveCatalog set the catalog Translate consults, and the language list is
 * drawn from the environment in gettext's order before being turned into catalog names. Catalogs
 * are built at run time by the external msgfmt tool, so those tests need it on the PATH. Translate
 * keeps process-wide state, so tests remove any catalog before and after using one.
 */
#include "platform/i18n.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace senvora {
namespace {

// A catalog as msgfmt compiles it; empty when msgfmt fails.
QByteArray CompileCatalog(const QByteArray& po, const QString& endianness = "little") {
    // The temporary directory and both files in it are deleted when dir goes out of scope, so the
    // compiled image is read fully before returning.
    QTemporaryDir dir;
    QFile source(dir.filePath("test.po"));
    if (!source.open(QIODevice::WriteOnly))
        return {};
    source.write(po);
    source.close();
    QProcess msgfmt;
    msgfmt.start("msgfmt", {"--endianness=" + endianness, "-o", dir.filePath("test.mo"),
                            dir.filePath("test.po")});
    // A failed start, a timeout or a nonzero exit all yield an empty array, which the callers
    // assert against.
    if (!msgfmt.waitForFinished() || msgfmt.exitCode() != 0)
        return {};
    QFile compiled(dir.filePath("test.mo"));
    if (!compiled.open(QIODevice::ReadOnly))
        return {};
    return compiled.readAll();
}

// Besides the header entry, the catalog holds an entry with no translation and a plural entry,
// whose singular form is what Lookup returns.
const QByteArray kGermanPo = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgid "&File"
msgstr "&Datei"

msgid "Unbalance"
msgstr "Unsymmetrie"

msgid "Mains Signaling "
msgstr "Rundsteuersignal "

msgid "Not translated"
msgstr ""

msgid "one file"
msgid_plural "%d files"
msgstr[0] "eine Datei"
msgstr[1] "%d Dateien"
)";

TEST(MessageCatalog, ReadsWhatMsgfmtWritesInEitherByteOrder) {
    // msgfmt writes the image in the given byte order, and FromMo must read either.
    for (const QString endianness : {"little", "big"}) {
        SCOPED_TRACE(endianness.toStdString());
        const QByteArray image = CompileCatalog(kGermanPo, endianness);
        ASSERT_FALSE(image.isEmpty()) << "msgfmt did not compile the catalog";
        const auto catalog = MessageCatalog::FromMo(image);
        ASSERT_TRUE(catalog.has_value());
        EXPECT_EQ(catalog->Lookup("&File"), "&Datei");
        EXPECT_EQ(catalog->Lookup("Unbalance"), QString::fromUtf8("Unsymmetrie"));
        EXPECT_EQ(catalog->Lookup("Mains Signaling "), "Rundsteuersignal ");
        EXPECT_EQ(catalog->Lookup("one file"), "eine Datei");
        // Neither the header entry nor an untranslated one counts as a translation.
        EXPECT_EQ(catalog->Lookup(""), "");
        EXPECT_EQ(catalog->Lookup("Not translated"), "");
        // Four entries count: the header and the untranslated one are left out, and the plural
        // entry counts once.
        EXPECT_EQ(catalog->Size(), 4);
    }
}

TEST(MessageCatalog, RefusesImagesThatAreNotCatalogs) {
    // Each bad image below is this little-endian one with one field spoiled or bytes cut off, so
    // any refusal comes from that change alone.
    const QByteArray good = CompileCatalog(kGermanPo);
    ASSERT_FALSE(good.isEmpty());
    QByteArray badMagic = good;
    badMagic[0] = 0;
    QByteArray futureRevision = good;
    // Bytes 4 to 7 hold the revision, whose major number sits in the high 16 bits; 0x00020000 is
    // major revision 2.
    qToLittleEndian<quint32>(0x00020000, futureRevision.data() + 4);
    QByteArray hugeCount = good;
    // Bytes 8 to 11 hold the string count; 0x7FFFFFFF entries cannot fit in the image.
    qToLittleEndian<quint32>(0x7FFFFFFF, hugeCount.data() + 8);
    QByteArray stringPastEnd = good;
    const quint32 originals = qFromLittleEndian<quint32>(good.constData() + 12);
    // Bytes 12 to 15 locate the table of original strings, whose 8-byte entries are length then
    // offset; originals + 12 is the offset field of the second string, set far past the end.
    qToLittleEndian<quint32>(0x7FFFFFF0, stringPastEnd.data() + originals + 12);

    // The MO header is seven 32-bit words, 28 bytes, so 27 bytes is one short of it.
    const struct {
        const char* what;
        QByteArray image;
    } cases[] = {
        {"empty", QByteArray()},
        {"shorter than the header", good.left(27)},
        {"wrong magic", badMagic},
        {"unknown major revision", futureRevision},
        {"count beyond the image", hugeCount},
        {"string offset beyond the image", stringPastEnd},
        {"cut in the strings", good.left(good.size() - 3)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(MessageCatalog::FromMo(c.image).has_value()) << c.what;
}

TEST(Translate, FallsBackToTheEnglishText) {
    // Starting from no catalog keeps the result independent of what earlier tests installed.
    RemoveCatalog();
    EXPECT_EQ(Translate("&File"), "&File");
    const auto catalog = MessageCatalog::FromMo(CompileCatalog(kGermanPo));
    ASSERT_TRUE(catalog.has_value());
    InstallCatalog(*catalog);
    EXPECT_EQ(Translate("&File"), "&Datei");
    EXPECT_EQ(Translate(QString("Unbalance")), "Unsymmetrie");
    // An entry with an empty translation behaves like a text absent from the catalog: the text
    // passed in comes back.
    EXPECT_EQ(Translate("Not translated"), "Not translated");
    EXPECT_EQ(Translate("COM1"), "COM1");
    RemoveCatalog();
    EXPECT_EQ(Translate("&File"), "&File");
}

class EnvironmentGuard {
public:
    // Records each variable's value and whether it was set at all, since an empty value and an
    // unset variable differ.
    EnvironmentGuard() {
        for (const char* name : kNames)
            saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    }
    // Restores each variable, unsetting those that were unset at construction.
    ~EnvironmentGuard() {
        for (const auto& v : saved_) {
            if (v.set)
                qputenv(v.name, v.value);
            else
                qunsetenv(v.name);
        }
    }
    // Null unsets a variable; the arguments follow the order of kNames.
    static void Set(const char* language, const char* all, const char* messages, const char* lang) {
        const char* values[] = {language, all, messages, lang};
        for (int i = 0; i < 4; ++i) {
            if (values[i] == nullptr)
                qunsetenv(kNames[i]);
            else
                qputenv(kNames[i], values[i]);
        }
    }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    std::vector<Saved> saved_;
};

// The cases show LANGUAGE as a colon-separated list, empty items skipped, used only when nonempty;
// otherwise the first set of LC_ALL, LC_MESSAGES and LANG gives one name. A C or POSIX locale, or
// C in the list, means English and an empty result.
TEST(LanguagesFromEnvironment, FollowsTheGettextOrder) {
    EnvironmentGuard guard;
    const struct {
        const char *language, *all, *messages, *lang;
        QStringList expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, {}},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", {"de_DE.UTF-8"}},
        {nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", {"fr_FR.UTF-8"}},
        {nullptr, "es_ES", "fr_FR", "de_DE", {"es_ES"}},
        {"it:pt_BR", nullptr, nullptr, "de_DE.UTF-8", {"it", "pt_BR"}},
        {"it::de", nullptr, nullptr, nullptr, {"it", "de"}},
        // A locale set to C means English, whatever LANGUAGE asks for.
        {"de", "C", nullptr, nullptr, {}},
        {"de", nullptr, nullptr, "C.UTF-8", {}},
        {nullptr, nullptr, nullptr, "POSIX", {}},
        // English named in the list ends the search there.
        {"C:de", nullptr, nullptr, "fr_FR", {}},
        {"", nullptr, nullptr, "cs_CZ", {"cs_CZ"}},
    };
    for (const auto& c : cases) {
        EnvironmentGuard::Set(c.language, c.all, c.messages, c.lang);
        EXPECT_EQ(LanguagesFromEnvironment(), c.expected)
            << (c.language ? c.language : "-") << " " << (c.all ? c.all : "-") << " "
            << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST(CatalogNamesFor, TriesTheTerritoryThenTheLanguage) {
    // The codeset after '.' and the modifier after '@' are dropped, then the territory form is
    // tried before the bare language; a name with no language gives none.
    EXPECT_EQ(CatalogNamesFor("de_DE.UTF-8@euro"), QStringList({"de_DE", "de"}));
    EXPECT_EQ(CatalogNamesFor("pt_BR"), QStringList({"pt_BR", "pt"}));
    EXPECT_EQ(CatalogNamesFor("es"), QStringList({"es"}));
    EXPECT_EQ(CatalogNamesFor(".UTF-8"), QStringList());
}

TEST(LoadCatalogForLanguages, StaysEnglishWithoutAnEmbeddedCatalog) {
    // This test program embeds no catalog.
    EXPECT_EQ(LoadCatalogForLanguages({"xx_YY"}), "");
    EXPECT_EQ(Translate("&File"), "&File");
}

} // namespace
} // namespace senvora
