#include "ui/data_window/window_places.h"

#include "presentation/cascade_places.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace senvora {

namespace {

int TitleBarHeight(const QMdiSubWindow& frame) {
    return frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &frame);
}

} // namespace

void PlaceNewWindow(QMdiArea& area, QMdiSubWindow& frame, const QMdiSubWindow* active) {
    // The frame keeps the window's least width, so no tab lies past the frame's edge.
    frame.setMinimumSize(frame.minimumSizeHint());
    // The next place after the windows already open; a maximised window comes back to it when
    // the user restores it.
    const int index = static_cast<int>(area.subWindowList().size()) - 1;
    frame.setGeometry(CascadePlace(area.viewport()->size(), index, TitleBarHeight(frame)));
    if (active == nullptr || active->isMaximized())
        frame.showMaximized();
    else
        frame.show();
}

void CascadeWindows(QMdiArea& area) {
    // Qt's own cascade sizes each window by its size hint, which a data window (laid out by
    // hand) does not give, so each would shrink to its title bar.
    QMdiSubWindow* active = area.activeSubWindow();
    int index = 0;
    // Bottom to top: the window on top now is on top of the cascade, at its last place.
    for (QMdiSubWindow* frame : area.subWindowList(QMdiArea::StackingOrder)) {
        if (frame->isMinimized() || frame->isHidden())
            continue;
        frame->showNormal();
        frame->setGeometry(CascadePlace(area.viewport()->size(), index++, TitleBarHeight(*frame)));
        frame->raise();
    }
    if (active != nullptr)
        area.setActiveSubWindow(active);
}

} // namespace senvora
