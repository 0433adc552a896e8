#pragma once
// The scrolling of a page control's row of tabs. The tab bar's own scrolling loses its way
// when the row's last tabs are hidden (the row is pushed right behind a blank and both arrows
// stay grey), so the bar is always as wide as its shown tabs and this moves it under the
// room beside two arrows of its own.

#include "ui/data_window/tab_row_scroll.h"

#include <QObject>
#include <QRect>

class QTabWidget;
class QToolButton;
class QWidget;

namespace senvora {

class PageTabRow : public QObject {
public:
    explicit PageTabRow(QTabWidget& tabs);

    // Where the page control puts its tab bar: `room` as the style gives it, moved by the
    // offset and as wide as the shown tabs.
    QRect BarPlace(const QRect& room, int row_width) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TabRowScroll Row() const;
    // Shows the arrows where the row is wider than the page control, keeps the row within its
    // ends and, when `show_current`, brings the current tab into view.
    void Update(bool show_current, bool relayout);
    void Scroll(bool right);
    // Sets the arrows' states; `relayout` places the bar at once.
    void MoveTo(const TabRowScroll& row, int offset, bool relayout);

    QTabWidget& tabs_;
    // The page control's tab bar, kept to tell its events apart while the control is torn down.
    QObject* bar_ = nullptr;
    QWidget* arrows_ = nullptr;
    QToolButton* left_ = nullptr;
    QToolButton* right_ = nullptr;
    int offset_ = 0;
};

} // namespace senvora
