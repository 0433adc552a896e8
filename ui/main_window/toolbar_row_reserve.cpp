#include "ui/main_window/toolbar_row_reserve.h"

#include <QAction>
#include <QEvent>

namespace senvora {

ToolbarRowReserve::ToolbarRowReserve(QToolBar& page_toolbar, QWidget* parent)
    : QToolBar(parent), page_toolbar_(page_toolbar) {
    setObjectName(page_toolbar.objectName() + QStringLiteral("Reserve"));
    // Nothing to drag, float or close: the toolbar area's menu does not list it.
    setMovable(false);
    setFloatable(false);
    toggleViewAction()->setVisible(false);
    page_toolbar.installEventFilter(this);
}

QSize ToolbarRowReserve::sizeHint() const {
    return {1, page_toolbar_.sizeHint().height()};
}

QSize ToolbarRowReserve::minimumSizeHint() const {
    return sizeHint();
}

bool ToolbarRowReserve::eventFilter(QObject* watched, QEvent* event) {
    // The page's toolbar grows with its font and captions; the row's height follows it.
    if (watched == &page_toolbar_ && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QToolBar::eventFilter(watched, event);
}

} // namespace senvora
