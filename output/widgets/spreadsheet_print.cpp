#include "output/widgets/spreadsheet_print.h"

#include "output/widgets/print_page.h"
#include "platform/widgets/wait_cursor.h"

#include <QPainter>

namespace senvora {

namespace {

constexpr int kListingPoints = 6;

} // namespace

bool PrintSpreadsheet(PrintJob& job, const SpreadsheetSource& source, const Words& words,
                      const std::array<QString, kListingColumns>& titles, const QString& caption) {
    WaitCursor busy;
    QPainter& painter = job.Painter();
    SetFontSize(painter, kListingPoints);
    const ListingGeometry geometry =
        SpreadsheetGeometry(job.PageWidth(), job.PageHeight(), TextHeight(painter));
    SpreadsheetListing listing(source, words, titles, job.Locale(), geometry);
    ListingPage page;
    bool first = true;
    const auto total = static_cast<std::int64_t>(source.Records->size());
    while (job.Step(static_cast<std::int64_t>(listing.Walked()), total) && listing.NextPage(page)) {
        // The next page is started only for a record about to be listed, so a listing that
        // fills its last page exactly leaves no blank page behind.
        if (!first && !job.NewPage())
            return false;
        first = false;
        PrintPageHeader(job, QString(), caption);
        SetFontSize(painter, kListingPoints);
        for (const PlacedText& text : page.texts)
            TextOut(painter, text.x, text.y, text.text);
    }
    return !job.Cancelled();
}

} // namespace senvora
