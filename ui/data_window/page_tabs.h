#pragma once
// The data window's page control. When the captions do not fit the row, the widest tabs are
// shortened first, down to one common width, rather than every tab losing the same number of
// pixels (which cuts a short word to a letter while long ones keep theirs). A shortened caption
// ends in an ellipsis; the tab's tool tip holds the whole name. When even the shortest captions
// do not fit, the row scrolls with arrows.

#include <QFont>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>

#include <vector>

namespace senvora {

class PageTabBar : public QTabBar {
public:
    explicit PageTabBar(QWidget* parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

private:
    // The shared widths of every tab (0 for a hidden one), worked out once for a room, a font
    // and a row of captions: the bar asks for each tab's hint many times while it lays out, and
    // each answer needs every caption measured.
    struct Shares {
        int room = -1;
        QFont font;
        QStringList texts;
        std::vector<bool> visible;
        std::vector<int> widths;
    };
    const std::vector<int>& SharedWidths(int room) const;
    mutable Shares shares_;
};

class PageTabs : public QTabWidget {
public:
    explicit PageTabs(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace senvora
