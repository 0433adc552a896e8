#include "charts/widgets/mark_texts.h"

#include "charts/mark_glyphs.h"
#include "charts/widgets/chart_registry.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace senvora {

namespace {

// A label's frame around its text: 2 pixels each side, 1 above and below.
constexpr double kFrameWidth = 4;
constexpr double kFrameHeight = 2;
// A text's advance may fall short of its characters' own, the pairs kerned closer: the bound
// takes this share of them alone.
constexpr double kKerningSlack = 0.8;
// A shelf forgets its texts past this many, and a strip its shelves past this many fonts.
constexpr qsizetype kMostTexts = 1 << 16;
constexpr std::size_t kMostShelves = 8;

std::uint64_t BitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

MarkTextShelf::MarkTextShelf(const QFont& font, const QLocale& locale)
    : font_(font), locale_(locale), metrics_(font), line_height_(metrics_.height()),
      group_(metrics_.horizontalAdvance(locale.groupSeparator())),
      point_(metrics_.horizontalAdvance(locale.decimalPoint())),
      minus_(metrics_.horizontalAdvance(QLatin1Char('-'))) {
    digit_ = metrics_.horizontalAdvance(QLatin1Char('0'));
    for (char d = '1'; d <= '9'; ++d)
        digit_ = std::min(digit_, metrics_.horizontalAdvance(QLatin1Char(d)));
}

double MarkTextShelf::BoxHeight(int lines) const {
    return line_height_ * static_cast<double>(lines) + kFrameHeight;
}

QSizeF MarkTextShelf::SizeOf(const QString& text) const {
    const QStringList lines = text.split(QLatin1Char('\n'));
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics_.horizontalAdvance(line));
    return QSizeF(width + kFrameWidth, BoxHeight(static_cast<int>(lines.size())));
}

double MarkTextShelf::LeastWidth(const ChartGraph& graph, double value) const {
    // A graph's own labels are few (the gaps'), and any character may write them.
    if (!graph.Labels().empty())
        return kFrameWidth;
    const MarkGlyphs glyphs = LeastMarkGlyphs(value);
    const double least = glyphs.Digits * digit_ + glyphs.Groups * group_ + glyphs.Points * point_ +
                         glyphs.Minus * minus_;
    return kFrameWidth + kKerningSlack * std::max(0.0, least);
}

const MeasuredText& MarkTextShelf::Of(const ChartGraph& graph, int index, double value) {
    const auto measured = [this](QString text) {
        const QSizeF size = SizeOf(text);
        return MeasuredText{std::move(text), size};
    };
    if (!graph.Labels().empty()) {
        QString label = graph.MarkText(index);
        auto found = labels_.constFind(label);
        if (found != labels_.constEnd())
            return *found;
        if (labels_.size() >= kMostTexts)
            labels_.clear();
        return *labels_.insert(label, measured(label));
    }
    const std::uint64_t key = BitsOf(value);
    auto found = numbers_.constFind(key);
    if (found != numbers_.constEnd())
        return *found;
    if (numbers_.size() >= kMostTexts)
        numbers_.clear();
    return *numbers_.insert(key, measured(graph.MarkText(index)));
}

MarkTextShelf& MarkTexts::ShelfOf(const ChartGraph& graph) {
    const QFont& font = graph.MarkFont();
    const QLocale& locale = graph.Locale();
    for (const auto& shelf : shelves_)
        if (shelf->Holds(font, locale))
            return *shelf;
    if (shelves_.size() >= kMostShelves)
        shelves_.erase(shelves_.begin());
    return *shelves_.emplace_back(std::make_unique<MarkTextShelf>(font, locale));
}

} // namespace senvora
