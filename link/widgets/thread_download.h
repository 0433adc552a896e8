#pragma once
// The worker that runs the 91x vendor library's export: the export blocks for the whole
// transfer, so it must not run on the UI thread.

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <thread>

namespace senvora {

using Export91xFunction = std::int32_t (*)(const char* folder, const char* file_name);

class ThreadDownload {
public:
    // Starts at once. done is set (release) after Result has been written.
    ThreadDownload(Export91xFunction get_log_store, Export91xFunction query_bmp, QByteArray folder,
                   std::atomic<bool>& done);
    // Waits for the export to end.
    ~ThreadDownload();
    ThreadDownload(const ThreadDownload&) = delete;
    ThreadDownload& operator=(const ThreadDownload&) = delete;

    void Wait();
    std::int32_t Result = 0; // read after Wait

private:
    void Execute();
    Export91xFunction get_log_store_;
    Export91xFunction query_bmp_;
    QByteArray folder_;
    std::atomic<bool>& done_;
    std::thread thread_;
};

} // namespace senvora
