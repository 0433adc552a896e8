#pragma once
// The texts of a strip's marks and the boxes of their labels, kept across the strip's redraws.
// A change of the time window builds the strip anew, its graphs and points new, but most values
// it labels are ones it labelled before: a text is kept by what makes it (the value and the
// locale, or the graph's own label, and the font), so a change of any of these makes a new text
// instead of showing a kept one. Before a text is made at all, the characters the value is
// sure to be written with bound its label's width from below.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace senvora {

class ChartGraph;

struct MeasuredText {
    QString Text;
    QSizeF Size; // the label's box around the text
};

// The texts of the marks of one font and locale.
class MarkTextShelf {
public:
    MarkTextShelf(const QFont& font, const QLocale& locale);

    bool Holds(const QFont& font, const QLocale& locale) const {
        return font_ == font && locale_ == locale;
    }
    // The height of a label of `lines` lines.
    double BoxHeight(int lines) const;
    // At most the width of the box of the graph's mark i, of point value `value`, told without
    // making its text.
    double LeastWidth(const ChartGraph& graph, double value) const;
    // The text of the graph's mark i, of point value `value`, and its box, made and measured on
    // first need.
    const MeasuredText& Of(const ChartGraph& graph, int index, double value);

private:
    QSizeF SizeOf(const QString& text) const;

    QFont font_;
    QLocale locale_;
    QFontMetricsF metrics_;
    double line_height_;
    // The narrowest digit, and the other characters a number is written with.
    double digit_;
    double group_;
    double point_;
    double minus_;
    QHash<std::uint64_t, MeasuredText> numbers_; // by the value's bits
    QHash<QString, MeasuredText> labels_;
};

class MarkTexts {
public:
    // The shelf of the graph's mark font and locale.
    MarkTextShelf& ShelfOf(const ChartGraph& graph);

private:
    std::vector<std::unique_ptr<MarkTextShelf>> shelves_;
};

} // namespace senvora
