#pragma once
// Qt's own words (the labels and buttons of its file, print and colour dialogs) in the language
// the program speaks, from the Qt translations the system ships (qtbase_<lang>.qm). Qt has none
// for some of the program's languages; its words then stay English.

#include <QString>
#include <QStringList>

namespace senvora {

// The folder of the system's Qt translations.
QString SystemQtTranslations();

// The names Qt's catalogs may carry for one of the program's catalog names, best first: Qt
// names some languages by one country's form only ("pt" -> "pt", "pt_BR").
QStringList QtCatalogNamesFor(const QString& catalog_name);

// Installs on the application Qt's base catalog for the program's catalog name ("ru", as
// LoadCatalogForLanguages returns it), in place of any installed before. Returns the name of
// Qt's catalog used, or an empty string when Qt's words stay English: no name given, or no
// catalog of Qt's for it in `folder`.
QString InstallQtCatalog(const QString& catalog_name,
                         const QString& folder = SystemQtTranslations());

} // namespace senvora
