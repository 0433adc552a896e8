/*
 * Loads a gettext .mo message catalog from the application's resources and installs it as the one
 * catalog that Translate consults. LanguagesFromEnvironment orders the wanted languages from
 * LC_ALL, LC_MESSAGES, LANG and LANGUAGE. CatalogNamesFor reduces each language to resource names,
 * and LoadCatalogForLanguages installs the first catalog that opens and parses, or removes any
 * installed one. MoReader checks every table and string against the image's size before FromMo
 * copies the entries into the catalog.
 */
#include "platform/i18n.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace senvora {

namespace {

std::optional<MessageCatalog>& Installed() {
    // This stays empty until a catalog is installed, and while it is empty Translate returns texts
    // unchanged.
    static std::optional<MessageCatalog> catalog;
    return catalog;
}

constexpr quint32 kMoMagic = 0x950412de;
constexpr qsizetype kMoHeaderSize = 28;

// Reads the .mo image's 32-bit words in the byte order its magic number shows.
class MoReader {
public:
    explicit MoReader(const QByteArray& image) : image_(image) {}

    // If the magic number reads correctly little-endian, the file is little-endian; if it reads
    // correctly big-endian, the file is big-endian; otherwise the image is rejected. The header
    // words are the revision at 4, the string count at 8, and the original and translation table
    // offsets at 12 and 16.
    bool ReadHeader() {
        if (image_.size() < kMoHeaderSize)
            return false;
        const quint32 magic = qFromLittleEndian<quint32>(image_.constData());
        if (magic == kMoMagic)
            bigEndian_ = false;
        else if (qFromBigEndian<quint32>(image_.constData()) == kMoMagic)
            bigEndian_ = true;
        else
            return false;
        const quint32 revision = Word(4);
        // Major revisions 0 and 1 share this layout; others are unknown.
        if ((revision >> 16) > 1)
            return false;
        count_ = Word(8);
        originals_ = Word(12);
        translations_ = Word(16);
        // Each table holds count entries of 8 bytes (length, offset). Both tables must lie inside
        // the image so that String can read any entry below Count without further checks.
        return TableFits(originals_) && TableFits(translations_);
    }

    quint32 Count() const { return count_; }

    // String i of a table: its bytes without the terminating NUL, or nothing when the entry
    // points outside the image.
    std::optional<QByteArray> String(quint32 table, quint32 i) const {
        // This is computed in 64 bits so that table + i * 8 cannot wrap.
        const quint64 entry = quint64(table) + quint64(i) * 8;
        const quint32 length = Word(entry);
        const quint32 offset = Word(entry + 4);
        // The + 1 requires room for the terminating NUL after the string.
        if (quint64(offset) + length + 1 > quint64(image_.size()))
            return std::nullopt;
        return image_.mid(offset, length);
    }

    quint32 Originals() const { return originals_; }
    quint32 Translations() const { return translations_; }

private:
    quint32 Word(quint64 at) const {
        const char* p = image_.constData() + at;
        return bigEndian_ ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
    }

    bool TableFits(quint32 offset) const {
        return quint64(offset) + quint64(count_) * 8 <= quint64(image_.size());
    }

    // The image is held by reference, so the reader must not outlive it.
    const QByteArray& image_;
    bool bigEndian_ = false;
    quint32 count_ = 0;
    quint32 originals_ = 0;
    quint32 translations_ = 0;
};

// A plural entry holds "msgid\0msgid_plural" and its forms separated by NULs; the singular
// form is the one we look texts up by.
QByteArray FirstPart(const QByteArray& bytes) {
    // Non-plural entries contain no NUL and are returned whole.
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

bool IsEnglish(const QString& language) {
    // C and POSIX, with or without a codeset, mean untranslated.
    return language == "C" || language == "POSIX" || language.startsWith("C.") ||
           language.startsWith("POSIX.");
}

} // namespace

QString Translate(const QString& msgid) {
    if (!Installed())
        return msgid;
    // An empty result counts as missing, so the msgid itself is shown.
    QString text = Installed()->Lookup(msgid);
    return text.isEmpty() ? msgid : text;
}

QString Translate(const char* msgid) {
    return Translate(QString::fromUtf8(msgid));
}

std::optional<MessageCatalog> MessageCatalog::FromMo(const QByteArray& image) {
    MoReader reader(image);
    if (!reader.ReadHeader())
        return std::nullopt;
    MessageCatalog catalog;
    for (quint32 i = 0; i < reader.Count(); ++i) {
        const auto original = reader.String(reader.Originals(), i);
        const auto translation = reader.String(reader.Translations(), i);
        // One entry pointing outside the image rejects the whole catalog.
        if (!original || !translation)
            return std::nullopt;
        // The empty msgid carries the catalog's header, not a translation.
        if (original->isEmpty())
            continue;
        const QByteArray text = FirstPart(*translation);
        // Entries with an empty first translation are left out, so their msgid shows through.
        if (text.isEmpty())
            continue;
        catalog.entries_.insert(QString::fromUtf8(FirstPart(*original)), QString::fromUtf8(text));
    }
    return catalog;
}

QString MessageCatalog::Lookup(const QString& msgid) const {
    return entries_.value(msgid);
}

void InstallCatalog(MessageCatalog catalog) {
    Installed() = std::move(catalog);
}
void RemoveCatalog() {
    Installed().reset();
}

QStringList LanguagesFromEnvironment() {
    QString locale;
    // The first non-empty variable of these three wins.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qEnvironmentVariable(name);
        if (!locale.isEmpty())
            break;
    }
    // As gettext does: a locale explicitly set to C means untranslated whatever LANGUAGE says.
    if (!locale.isEmpty() && IsEnglish(locale))
        return {};
    QStringList languages;
    const QString preference = qEnvironmentVariable("LANGUAGE");
    if (!preference.isEmpty())
        languages = preference.split(':', Qt::SkipEmptyParts);
    else if (!locale.isEmpty())
        languages << locale;
    // Everything from the first C or POSIX entry on is dropped, so "de:C:fr" gives just "de".
    for (qsizetype i = 0; i < languages.size(); ++i) {
        if (IsEnglish(languages[i])) {
            languages = languages.mid(0, i);
            break;
        }
    }
    return languages;
}

QStringList CatalogNamesFor(const QString& language) {
    QString name = language;
    // Drops a modifier, then a codeset: "de_AT.UTF-8@euro" gives "de_AT", followed by "de" as a
    // fallback.
    name = name.left(name.indexOf('@') < 0 ? name.size() : name.indexOf('@'));
    name = name.left(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'));
    if (name.isEmpty())
        return {};
    QStringList names{name};
    const qsizetype underscore = name.indexOf('_');
    if (underscore > 0)
        names << name.left(underscore);
    return names;
}

QString LoadCatalogForLanguages(const QStringList& languages) {
    for (const QString& language : languages) {
        for (const QString& name : CatalogNamesFor(language)) {
            // Each language's full name is tried before its bare language. A missing or unparsable
            // file moves on to the next name.
            QFile file(QString(":/locale/%1/LC_MESSAGES/default.mo").arg(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            auto catalog = MessageCatalog::FromMo(file.readAll());
            if (!catalog)
                continue;
            InstallCatalog(std::move(*catalog));
            return name;
        }
    }
    // When no catalog is found, any earlier catalog is removed so texts return untranslated, and
    // the empty name reports this.
    RemoveCatalog();
    return {};
}

QString LoadCatalogFromEnvironment() {
    return LoadCatalogForLanguages(LanguagesFromEnvironment());
}

} // namespace senvora
