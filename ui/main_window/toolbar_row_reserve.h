#pragma once
// An empty toolbar that holds a row of the toolbar area open. The data windows' pages show and
// hide their own toolbars (graphic control, channels); when the user has closed the others of
// their row, the row would come and go with the page and every tab row below it would jump.
// The reserve stays in the row, as tall as the page's toolbar, and shows nothing.

#include <QToolBar>

namespace senvora {

class ToolbarRowReserve : public QToolBar {
public:
    ToolbarRowReserve(QToolBar& page_toolbar, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolBar& page_toolbar_;
};

} // namespace senvora
