#include "ui/data_window/page_tabs.h"

#include "presentation/tab_widths.h"

#include <algorithm>
#include <vector>

namespace senvora {

PageTabBar::PageTabBar(QWidget* parent) : QTabBar(parent) {
    // Arrows once even shortened captions do not fit, so that every page can be reached.
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideRight);
}

QSize PageTabBar::tabSizeHint(int index) const {
    QSize hint = QTabBar::tabSizeHint(index);
    if (!isTabVisible(index))
        return hint;
    // The room is the page control's: this bar is only as wide as its tabs asked.
    const int room = parentWidget() != nullptr ? parentWidget()->width() : width();
    const std::vector<int>& widths = SharedWidths(room);
    if (index >= 0 && static_cast<std::size_t>(index) < widths.size())
        hint.setWidth(widths[static_cast<std::size_t>(index)]);
    return hint;
}

const std::vector<int>& PageTabBar::SharedWidths(int room) const {
    QStringList texts;
    std::vector<bool> visible;
    for (int tab = 0; tab < count(); ++tab) {
        texts.append(tabText(tab));
        visible.push_back(isTabVisible(tab));
    }
    if (room == shares_.room && font() == shares_.font && texts == shares_.texts &&
        visible == shares_.visible)
        return shares_.widths;

    std::vector<int> wanted;
    int least = 0;
    for (int tab = 0; tab < count(); ++tab) {
        if (!visible[static_cast<std::size_t>(tab)])
            continue;
        wanted.push_back(QTabBar::tabSizeHint(tab).width());
        least = std::max(least, minimumTabSizeHint(tab).width());
    }
    const std::vector<int> shared = ShareTabRoom(wanted, room, least);
    std::vector<int> widths(static_cast<std::size_t>(count()), 0);
    std::size_t next = 0;
    for (int tab = 0; tab < count(); ++tab)
        if (visible[static_cast<std::size_t>(tab)])
            widths[static_cast<std::size_t>(tab)] = shared[next++];
    shares_ = Shares{room, font(), std::move(texts), std::move(visible), std::move(widths)};
    return shares_.widths;
}

QSize PageTabBar::minimumTabSizeHint(int index) const {
    // The caption cut to its first three letters and an ellipsis, as the bar does by itself;
    // worked out here since the bar's own asks tabSizeHint, which asks this.
    const QString text = tabText(index);
    const QFontMetrics metrics = fontMetrics();
    const int cut =
        metrics.horizontalAdvance(text) - metrics.horizontalAdvance(text.left(3) + QChar(0x2026));
    QSize hint = QTabBar::tabSizeHint(index);
    hint.setWidth(hint.width() - std::max(0, cut));
    return hint;
}

PageTabs::PageTabs(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new PageTabBar(this));
}

void PageTabs::resizeEvent(QResizeEvent* event) {
    // The bar keeps the widths it worked out for the old room until its layout is redone;
    // setting its elide mode again redoes it, before the page control asks it for its size.
    tabBar()->setElideMode(tabBar()->elideMode());
    QTabWidget::resizeEvent(event);
}

} // namespace senvora
