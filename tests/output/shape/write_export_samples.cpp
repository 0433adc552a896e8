// Writes value and events exports of a data set with every kind into the folder given, in an
// English and a German locale, for the outside reader to check their shape.

#include "tests/output/export_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace senvora;
using namespace senvora::test;

namespace {

// Opens the file for writing and passes it to WriteTextExport. If either step fails, it prints the
// path to stderr and returns false, so main can still try the remaining files.
bool Write(const QString& path, const ExportData& d, const ExportChoice& boxes,
           const QLocale& locale, const Words& words) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !WriteTextExport(file, d.view, boxes, locale, words)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: write_export_samples <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Creates the folder and any missing parents. The result is not checked; if it fails, Write
    // reports each file it cannot open.
    folder.mkpath(".");
    ExportData d;
    d.header.Topol = 1;
    ShowEveryStrip(d);
    d.view.WindowEnd = At(24 * 60);
    // 144 rows ten minutes apart fill the window up to 1430 minutes, inside the 24-hour WindowEnd
    // set above.
    for (int row = 0; row < 144; ++row)
        AddEveryKind(d, At(row * 10), row);

    ExportChoice values{};
    values.fill(true);
    // Every box but the events one, so these files hold value rows only.
    values[kExportEventsBox] = false;
    ExportChoice events{};
    events[kExportEventsBox] = true;
    ExportChoice flicker{};
    // Boxes 26 and 27 alone, so only rows holding one of those two quantities are written.
    flicker[26] = flicker[27] = true;
    bool ok = Write(folder.filePath("values_en.txt"), d, values, English(), EnglishWords());
    // Write comes before the `&& ok`, so every file is still attempted after an earlier failure
    // while the exit code keeps it.
    ok = Write(folder.filePath("values_de.txt"), d, values, German(), GermanWords()) && ok;
    ok = Write(folder.filePath("events_en.txt"), d, events, English(), EnglishWords()) && ok;
    ok = Write(folder.filePath("events_de.txt"), d, events, German(), GermanWords()) && ok;
    ok = Write(folder.filePath("flicker_en.txt"), d, flicker, English(), EnglishWords()) && ok;
    return ok ? 0 : 1;
}
