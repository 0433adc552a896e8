#pragma once
// The row of controls above a chart page: the controls in their order, wrapped onto further
// rows when the page is too narrow for one, so that each keeps its whole caption. The page's
// charts start under the last row.

#include <QLayout>
#include <QList>

namespace senvora {

class PageBarLayout : public QLayout {
public:
    explicit PageBarLayout(QWidget* bar);
    ~PageBarLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items (when `place`) and returns the height the rows take at this width.
    int Arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
};

// The height of one row of controls: what a bar that fits on one line takes.
constexpr int kPageBarRowHeight = 22;

// The height a page's bar takes at `width`: one row or more, never less than one.
int PageBarHeight(const QWidget& bar, int width);

// The page's row of controls, or null on a page without one.
QWidget* PageBar(const QWidget& sheet);
// Where the page's charts start: under its row of controls, or at the top without one.
int PageBarBottom(const QWidget& sheet);

} // namespace senvora
