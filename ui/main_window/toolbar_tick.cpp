#include "ui/main_window/toolbar_tick.h"

#include <QAction>
#include <QEvent>
#include <QToolBar>

namespace senvora {

ToolbarTick::ToolbarTick(QAction& item, QToolBar& toolbar)
    : QObject(&toolbar), item_(item), toolbar_(toolbar) {
    // A toolbar of a frame not yet on screen counts as shown unless it was hidden on purpose:
    // it comes up with the frame.
    Show(!(toolbar.isHidden() && toolbar.testAttribute(Qt::WA_WState_ExplicitShowHide)));
    toolbar.installEventFilter(this);
}

bool ToolbarTick::eventFilter(QObject* watched, QEvent* event) {
    // These come with every show and hide of the toolbar itself, also while the frame is not
    // on screen; the toolbar's own show and hide events do not.
    if (watched == &toolbar_ &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        Show(event->type() == QEvent::ShowToParent);
    return QObject::eventFilter(watched, event);
}

void ToolbarTick::Show(bool shown) {
    // Neither mark is a click: setting them changes no toolbar.
    item_.setChecked(shown);
    toolbar_.toggleViewAction()->setChecked(shown);
}

} // namespace senvora
