/*
 * Lays out a page's toolbar controls from left to right in rows of fixed height kPageBarRowHeight,
 * starting a new row when a control would pass the right edge. Arrange does the work for both
 * heightForWidth, which only counts rows, and setGeometry, which also places the items, so the
 * height reported to the parent always matches the placement. The free functions find a sheet's
 * bar among its direct children by the sheet's object name plus "Toolbar", and report the bar's
 * height for a width or its bottom edge.
 */
#include "ui/data_window/page_bar_layout.h"

#include <QWidget>

#include <algorithm>

namespace senvora {

namespace {
// kSpacing is the horizontal gap after each control; kSide is the left and right margin, with no
// top or bottom margin.
constexpr int kSpacing = 8;
constexpr int kSide = 4;
} // namespace

PageBarLayout::PageBarLayout(QWidget* bar) : QLayout(bar) {
    setContentsMargins(kSide, 0, kSide, 0);
    setSpacing(kSpacing);
}

// The layout owns its items, so each one is taken out and deleted here.
PageBarLayout::~PageBarLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void PageBarLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int PageBarLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* PageBarLayout::itemAt(int index) const {
    // QList::value gives null for an index out of range instead of failing.
    return items_.value(index);
}

QLayoutItem* PageBarLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

// Asks for no extra space in either direction; the bar's height comes from heightForWidth.
Qt::Orientations PageBarLayout::expandingDirections() const {
    return {};
}

bool PageBarLayout::hasHeightForWidth() const {
    return true;
}

int PageBarLayout::heightForWidth(int width) const {
    return Arrange(QRect(0, 0, width, 0), false);
}

QSize PageBarLayout::minimumSize() const {
    // The widest control alone on its row.
    QSize size;
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// Counts every item, including empty ones, with a spacing after each, as if all fit on one row.
QSize PageBarLayout::sizeHint() const {
    int width = 0;
    for (const QLayoutItem* item : items_)
        width += item->sizeHint().width() + kSpacing;
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), kPageBarRowHeight};
}

void PageBarLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

// Returns the height for rect's width: rows used times kPageBarRowHeight plus top and bottom
// margins, so two wraps give three rows and 3 × kPageBarRowHeight.
int PageBarLayout::Arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int row = 0;
    for (QLayoutItem* item : items_) {
        // Empty items take neither width nor spacing.
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // A control that would run past the right edge starts the next row, unless it is the
        // first of its row (then it is as wide as the row allows).
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            ++row;
        }
        if (place) {
            // A control wider than the row is cut to the row's width, and never to a negative
            // width.
            const int width = std::min(hint.width(), std::max(area.width(), 0));
            // Each control is centred vertically in its row, and its height is capped at the row
            // height.
            const int top = area.y() + row * kPageBarRowHeight +
                            std::max(0, (kPageBarRowHeight - hint.height()) / 2);
            item->setGeometry(QRect(x, top, width, std::min(hint.height(), kPageBarRowHeight)));
        }
        x += hint.width() + kSpacing;
    }
    const QMargins m = contentsMargins();
    return (row + 1) * kPageBarRowHeight + m.top() + m.bottom();
}

// Without a height-for-width layout the bar's current height is used; otherwise the height is at
// least one row.
int PageBarHeight(const QWidget& bar, int width) {
    const QLayout* layout = bar.layout();
    if (layout == nullptr || !layout->hasHeightForWidth())
        return bar.height();
    return std::max(kPageBarRowHeight, layout->heightForWidth(width));
}

QWidget* PageBar(const QWidget& sheet) {
    return sheet.findChild<QWidget*>(sheet.objectName() + QStringLiteral("Toolbar"),
                                     Qt::FindDirectChildrenOnly);
}

// A sheet with no bar gives 0, so its content starts at the top.
int PageBarBottom(const QWidget& sheet) {
    const QWidget* bar = PageBar(sheet);
    return bar != nullptr ? bar->geometry().bottom() + 1 : 0;
}

} // namespace senvora
