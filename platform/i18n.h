#pragma once
// Run-time translation of the program's English texts. Catalogs are gettext .mo files (compiled
// from locale/<lang>/LC_MESSAGES/default.po at build time and embedded as Qt resources under
// ":/locale/<lang>/LC_MESSAGES/default.mo"); the language comes from the environment.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace senvora {

// The translation of msgid in the installed catalog; msgid itself when there is none.
QString Translate(const char* msgid);
QString Translate(const QString& msgid);

// One catalog: msgid -> msgstr, both UTF-8 in the file.
class MessageCatalog {
public:
    // Parses a .mo image (either byte order). Nothing when the image is not a valid catalog.
    static std::optional<MessageCatalog> FromMo(const QByteArray& image);

    // The translation, or an empty string when msgid has none.
    QString Lookup(const QString& msgid) const;
    int Size() const { return static_cast<int>(entries_.size()); }
    // The texts the catalog translates, in no particular order.
    QStringList Msgids() const { return entries_.keys(); }

private:
    QHash<QString, QString> entries_;
};

// The catalog Translate uses from now on (replaces any earlier one).
void InstallCatalog(MessageCatalog catalog);
// Back to untranslated English.
void RemoveCatalog();

// The user's languages in order of preference, from LANGUAGE (colon-separated), then the first
// set of LC_ALL, LC_MESSAGES, LANG. Each entry as given ("de_DE.UTF-8"); "C" and "POSIX" mean
// English and end the list.
QStringList LanguagesFromEnvironment();

// Candidate catalog names for one language entry: "de_DE.UTF-8@euro" -> "de_DE", "de".
QStringList CatalogNamesFor(const QString& language);

// Loads the first embedded catalog that matches one of the languages and installs it. Returns
// the catalog name used, or an empty string when English stays.
QString LoadCatalogForLanguages(const QStringList& languages);

// LoadCatalogForLanguages(LanguagesFromEnvironment()).
QString LoadCatalogFromEnvironment();

} // namespace senvora
