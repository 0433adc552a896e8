#include "platform/library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace senvora {

namespace {

QString& FolderOverride() {
    static QString folder;
    return folder;
}

QString ExecutableFolder() {
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
    // Without an application object (command-line tools) the kernel still knows the executable.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

} // namespace

QString VendorLibraryFolder() {
    return FolderOverride().isEmpty() ? ExecutableFolder() : FolderOverride();
}

void SetVendorLibraryFolder(const QString& folder) {
    FolderOverride() = folder;
}

VendorLibrary::VendorLibrary(const QString& baseName)
    : path_(QDir(VendorLibraryFolder())
                .absoluteFilePath(QStringLiteral("lib") + baseName + QStringLiteral(".so"))) {}

VendorLibrary::~VendorLibrary() {
    Release();
}

bool VendorLibrary::Load() {
    if (library_.isLoaded())
        return true;
    // QLibrary would try other names when the exact one is missing; only this file may load.
    if (!QFileInfo(path_).isFile())
        return false;
    library_.setFileName(path_);
    return library_.load();
}

QFunctionPointer VendorLibrary::Resolve(const char* symbol) {
    if (!library_.isLoaded())
        return nullptr;
    return library_.resolve(symbol);
}

void VendorLibrary::Release() {
    if (library_.isLoaded())
        library_.unload();
}

} // namespace senvora
