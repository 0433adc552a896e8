#pragma once
// Printing to PDF in tests: A4 at 300 dpi over the whole sheet (so a landscape page is
// 3508 x 2480 units), a fixed "today", and the files in a temporary folder, or in the folder
// SENVORA_PRINT_DIR names, to look at them afterwards.

#include "output/widgets/print_page.h"
#include "tests/support/pdf_pages.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace senvora::testing {

inline void SetUpPdf(QPrinter& printer, const QString& path, bool landscape) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(300);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

inline QString PrintPath(const QTemporaryDir& dir, const QString& name) {
    const QString keep = qEnvironmentVariable("SENVORA_PRINT_DIR");
    return keep.isEmpty() ? dir.filePath(name) : keep + QLatin1Char('/') + name;
}

// The date every header prints while it lives: 14 March 2026.
class FixedPrintDate {
public:
    FixedPrintDate() {
        const DateTime today = EncodeDate(2026, 3, 14);
        SetPrintTodayForTests(&today);
    }
    ~FixedPrintDate() { SetPrintTodayForTests(nullptr); }
    FixedPrintDate(const FixedPrintDate&) = delete;
    FixedPrintDate& operator=(const FixedPrintDate&) = delete;
};

class PrintToPdfTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return PrintPath(dir_, name); }

    FixedPrintDate today_;
    QTemporaryDir dir_;
};

} // namespace senvora::testing
