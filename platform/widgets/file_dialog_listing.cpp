#include "platform/widgets/file_dialog_listing.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QObject>

namespace senvora {

namespace {

// The type a regular file's name gives it; "application/octet-stream" when the name says
// nothing.
QMimeType TypeByName(const QFileInfo& info) {
    const QMimeDatabase types;
    const QList<QMimeType> named = types.mimeTypesForFileName(info.fileName());
    return named.isEmpty() ? types.mimeTypeForName(QStringLiteral("application/octet-stream"))
                           : named.constFirst();
}

// Qt 6 names the kind of a folder or a drive in its icon provider's context, which most of Qt's
// catalogs do not translate yet; its file dialog's context has the same words.
QString KindWord(const char* word) {
    const QString text = QCoreApplication::translate("QAbstractFileIconProvider", word);
    return text != QLatin1String(word) ? text : QCoreApplication::translate("QFileDialog", word);
}

// Qt's provider less everything that looks into a file: its platform theme's file icons and
// its content-sniffing type detection. Folders, drives and special files keep Qt's
// words for their kind, which it finds without reading.
class NameAndKindIcons final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot())
            return icon(Drive);
        if (info.isDir())
            return icon(Folder);
        if (info.isFile()) {
            const QIcon themed = QIcon::fromTheme(TypeByName(info).iconName());
            if (!themed.isNull())
                return themed;
        }
        return icon(File);
    }

    QString type(const QFileInfo& info) const override {
        if (info.isRoot())
            return KindWord("Drive");
        if (info.isDir())
            return KindWord("Folder");
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType type = TypeByName(info);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }
};

// The dialog uses the provider without owning it; its child keeps it for the dialog's life.
class IconsKeeper final : public QObject {
public:
    explicit IconsKeeper(QObject* owner) : QObject(owner) {}
    NameAndKindIcons icons;
};

} // namespace

void ListByNameAndKind(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    auto* keeper = new IconsKeeper(&dialog);
    dialog.setIconProvider(&keeper->icons);
}

} // namespace senvora
