#pragma once
// The instruments' vendor libraries: loaded by absolute path from one folder (the executable's,
// never the working directory nor the system's search path), looked up by their C entry point
// names, and released when the holder goes, so each use loads them afresh.

#include <QLibrary>
#include <QString>

namespace senvora {

// The folder the vendor libraries are loaded from: the executable's folder unless tests set
// another. An empty folder restores the executable's.
QString VendorLibraryFolder();
void SetVendorLibraryFolder(const QString& folder);

class VendorLibrary {
public:
    // baseName without prefix and suffix: "Zarbo_718" loads "<folder>/libZarbo_718.so".
    explicit VendorLibrary(const QString& baseName);
    ~VendorLibrary();
    VendorLibrary(const VendorLibrary&) = delete;
    VendorLibrary& operator=(const VendorLibrary&) = delete;

    QString Path() const { return path_; }
    // False when the file is not there or does not load.
    bool Load();
    // The entry point, or nullptr when the library is not loaded or lacks it.
    QFunctionPointer Resolve(const char* symbol);
    void Release();

private:
    QString path_;
    QLibrary library_;
};

} // namespace senvora
