#include "platform/qt_catalog.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <memory>

namespace senvora {

namespace {

// Owned by the application, so it goes with it.
QPointer<QTranslator>& Installed() {
    static QPointer<QTranslator> translator;
    return translator;
}

void RemoveQtCatalog() {
    if (Installed().isNull())
        return;
    QCoreApplication::removeTranslator(Installed());
    delete Installed().data();
}

} // namespace

QString SystemQtTranslations() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QStringList QtCatalogNamesFor(const QString& catalog_name) {
    if (catalog_name.isEmpty())
        return {};
    QStringList names{catalog_name};
    // Qt's Portuguese is Brazil's and its Chinese the simplified one of the mainland.
    if (catalog_name == u"pt")
        names << QStringLiteral("pt_BR");
    else if (catalog_name == u"zh")
        names << QStringLiteral("zh_CN");
    return names;
}

QString InstallQtCatalog(const QString& catalog_name, const QString& folder) {
    RemoveQtCatalog();
    for (const QString& name : QtCatalogNamesFor(catalog_name)) {
        auto translator = std::make_unique<QTranslator>();
        // No search delimiters: the names above are the only ones tried, never a shorter one.
        if (!translator->load(QStringLiteral("qtbase_") + name, folder, QString()))
            continue;
        if (!QCoreApplication::installTranslator(translator.get()))
            return {};
        translator->setParent(QCoreApplication::instance());
        Installed() = translator.release();
        return name;
    }
    return {};
}

} // namespace senvora
