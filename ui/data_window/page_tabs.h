#pragma once
// The data window's page control. When the captions do not fit the row, the widest tabs are
// shortened first, down to one common width, rather than every tab losing the same number of
// pixels (which cuts a short word to a letter while long ones keep theirs). A shortened caption
// ends in an ellipsis; the tab's tool tip holds the whole name.

#include <QTabBar>
#include <QTabWidget>

namespace senvora {

class PageTabBar : public QTabBar {
public:
    explicit PageTabBar(QWidget* parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
};

class PageTabs : public QTabWidget {
public:
    explicit PageTabs(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace senvora
