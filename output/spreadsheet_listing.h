#pragma once
// The printed spreadsheet as plain data: which lines each record of the visible time window
// gives, where every text of a line stands, and how the lines fall onto pages under the grid's
// column titles. The printer only draws what this yields, so the layout is checked without one.

#include "model/records.h"
#include "platform/datetime.h"
#include "presentation/data_set_classification.h"
#include "presentation/data_set_view.h"
#include "presentation/pages.h"
#include "presentation/words.h"

#include <QLocale>
#include <QString>

#include <array>
#include <cstddef>
#include <vector>

namespace senvora {

constexpr int kListingColumns = 18; // Date, Function, Duration, five groups of Min Avg Max

// What the listing reads of the data window; nothing of it is changed.
struct SpreadsheetSource {
    const RecordList* Records = nullptr; // never null while listing
    char Tipo = '?';                     // the data set's instrument code
    DateTime WindowStart = 0;
    DateTime WindowEnd = 0;
    const TypeCountArray* TypeCounts = nullptr; // never null while listing
    // Each chart panel's strip flags and unit exponents; a null panel shows no strip.
    std::array<const PanelMarks*, kPanels> Marks{};
    ChannelFlags EventChannelShown{};
};

// What the listing reads of a data window's view.
SpreadsheetSource SpreadsheetSourceOf(const DataSetView& view);

// Positions in printer units, from the page size and the line height of the listing's font.
struct ListingGeometry {
    int PageWidth = 0;
    int PageHeight = 0;
    int LineHeight = 1;
    int Unit = 0;        // one value column
    int Left = 0;        // date column
    int DurationX = 0;   // duration column
    int ValueTitleX = 0; // title of the first value column
    int ValueX = 0;      // first value column of an interval line
    int FirstTitleY = 0; // the title row
    double FullFrom = 0; // a page is full once a record ends at or below this
};

ListingGeometry SpreadsheetGeometry(int pageWidth, int pageHeight, int lineHeight);

struct ListingText {
    int x = 0;
    QString text;
};
using ListingLine = std::vector<ListingText>;

struct PlacedText {
    int x = 0;
    int y = 0;
    QString text;
};
struct ListingPage {
    std::vector<PlacedText> texts; // the title row first
};

// "dd/mm/yyyy h:nn:ss" with the locale's separators, a blank and the milliseconds with "ms".
QString ListingTimeText(DateTime time, const QLocale& locale);

// Walks the records of the visible time window and gives them a page at a time.
class SpreadsheetListing {
public:
    // `titles`: the grid's title row, 18 cells.
    SpreadsheetListing(const SpreadsheetSource& source, const Words& words,
                       const std::array<QString, kListingColumns>& titles, const QLocale& locale,
                       const ListingGeometry& geometry);

    // The next page, title row included; false once no record of the window is left. A page
    // starts only for a record about to be listed, so an empty window gives no page.
    bool NextPage(ListingPage& page);
    // How many of the records the walk has passed.
    std::size_t Walked() const { return next_; }

    // The lines one record gives (none for a kind the listing leaves out). Interruptions of
    // the KQ6480 pair up, so the order of calls matters as it does in the walk.
    std::vector<ListingLine> LinesOf(const BaseEvent& record);

private:
    bool Shows(int panel, int channel) const;
    bool Created(int panel, int channel) const;
    int Exponent(int panel, int row, int channel) const;
    QString Number(double value) const;
    QString Scaled(double value, int exponent, const QString& unit) const;
    int EventX(int base, int channel, bool pairing);

    void IntervalLines(const Medida& record, std::vector<ListingLine>& lines) const;
    void DistortionLines(const Medida& record, std::vector<ListingLine>& lines) const;
    void FourChannelLine(const Medida& record, std::vector<ListingLine>& lines) const;
    void SingleValueLine(const Desequilibrio& record, std::vector<ListingLine>& lines) const;
    void FlickerLine(const Pst& record, std::vector<ListingLine>& lines) const;
    void DipSwellLine(const Dip& record, std::vector<ListingLine>& lines) const;
    void InterruptionLine(const Interrupcion& record, std::vector<ListingLine>& lines);
    void TransientLine(std::vector<ListingLine>& lines) const;
    ListingLine StartLine(const BaseEvent& record, const QString& function) const;

    const SpreadsheetSource& source_;
    const Words& words_;
    std::array<QString, kListingColumns> titles_;
    QLocale locale_;
    ListingGeometry g_;
    std::size_t next_ = 0;
    bool pairing_ = false;
};

} // namespace senvora
