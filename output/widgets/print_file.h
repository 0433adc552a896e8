#pragma once
// A print to a file goes into a temporary file beside it, which takes the file's place only once
// the job has completed. A cancelled or failed print so leaves no partial file behind, and an
// earlier file of that name as it was. A printer that prints on paper, or any other device, is
// left alone.

#include <QString>

class QPagedPaintDevice;
class QPrinter;

namespace senvora {

class PrintFile {
public:
    // Points a printer that prints to a file at the temporary file. Call before the job begins.
    explicit PrintFile(QPagedPaintDevice& device);
    // Points the printer back at the chosen file; a temporary file not committed is removed.
    ~PrintFile();
    PrintFile(const PrintFile&) = delete;
    PrintFile& operator=(const PrintFile&) = delete;

    // Once the job has ended: the temporary file takes the chosen file's place. False when it
    // cannot (the temporary file is removed then).
    bool Commit();

private:
    QPrinter* printer_ = nullptr;
    QString target_;
    QString temporary_;
};

} // namespace senvora
