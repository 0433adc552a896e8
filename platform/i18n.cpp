#include "platform/i18n.h"

namespace senvora {

namespace {
std::optional<MessageCatalog>& Installed() {
    static std::optional<MessageCatalog> catalog;
    return catalog;
}
} // namespace

QString Translate(const QString& msgid) {
    if (!Installed())
        return msgid;
    QString text = Installed()->Lookup(msgid);
    return text.isEmpty() ? msgid : text;
}

QString Translate(const char* msgid) {
    return Translate(QString::fromUtf8(msgid));
}

std::optional<MessageCatalog> MessageCatalog::FromMo(const QByteArray&) {
    return std::nullopt;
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
    return {};
}
QStringList CatalogNamesFor(const QString&) {
    return {};
}
QString LoadCatalogForLanguages(const QStringList&) {
    return {};
}
QString LoadCatalogFromEnvironment() {
    return LoadCatalogForLanguages(LanguagesFromEnvironment());
}

} // namespace senvora
