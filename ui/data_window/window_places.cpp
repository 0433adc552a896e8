#include "ui/data_window/window_places.h"

#include "presentation/cascade_places.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QTimer>

namespace senvora {

namespace {

int TitleBarHeight(const QMdiSubWindow& frame) {
    return frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &frame);
}

// The place of the cascade that belongs to `frame`, the index-th window of `area`.
QRect PlaceOf(const QMdiArea& area, const QMdiSubWindow& frame, int index) {
    return CascadePlace(area.viewport()->size(), index, TitleBarHeight(frame));
}

// Follows a frame's changes between maximised, minimised and restored: keeps its least size to
// what its state needs (restored, the window's least size and the frame around it; maximised,
// the window alone, so that it fits the area of the least main window, whose own least size
// follows), gives it a place when it is restored, and keeps the keyboard focus where it was.
class StateFollower final : public QObject {
public:
    StateFollower(QMdiArea& area, QMdiSubWindow& frame, bool opens_maximised)
        : QObject(&frame), area_(area), frame_(frame), placed_(!opens_maximised) {
        frame.setMinimumSize(frame.minimumSizeHint());
        frame.installEventFilter(this);
        connect(&frame, &QMdiSubWindow::windowStateChanged, this, &StateFollower::Follow);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt hides and shows the window's controls on the way, over several of these events;
        // the control that had the focus before the first of them gets it back.
        if (watched == &frame_ && event->type() == QEvent::WindowStateChange && !focus_) {
            focus_ = frame_.focusWidget();
            QTimer::singleShot(0, this, [this] { focus_ = nullptr; });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Follow(Qt::WindowStates before, Qt::WindowStates now) {
        constexpr Qt::WindowStates kFull = Qt::WindowMaximized | Qt::WindowMinimized;
        const bool restored = !(now & kFull);
        frame_.setMinimumSize(restored ? frame_.minimumSizeHint() : QSize(0, 0));
        area_.updateGeometry();
        if (now & Qt::WindowMaximized)
            // Maximised under its restored least size (with the frame's borders), a window is
            // wider than an area narrower than that until the area next changes its size; once
            // its borders are gone it fits.
            QTimer::singleShot(0, this, [this] {
                if (frame_.isMaximized())
                    frame_.setGeometry(area_.viewport()->rect());
            });
        if (restored && (before & kFull)) {
            // A window that opened maximised has no place of its own until it is first
            // restored: a file named on the command line opens before the main window shows,
            // while the area has no size. Otherwise it goes back to its own place while that still
            // lies inside the area, which may have shrunk meanwhile.
            if (!placed_ || !area_.viewport()->rect().contains(frame_.geometry())) {
                const int index = static_cast<int>(area_.subWindowList().indexOf(&frame_));
                frame_.setGeometry(PlaceOf(area_, frame_, index));
            }
            placed_ = true;
        }
        if (focus_ != nullptr && !(now & Qt::WindowMinimized) && area_.activeSubWindow() == &frame_)
            focus_->setFocus();
    }

    QMdiArea& area_;
    QMdiSubWindow& frame_;
    bool placed_;
    QPointer<QWidget> focus_;
};

} // namespace

void PlaceNewWindow(QMdiArea& area, QMdiSubWindow& frame, const QMdiSubWindow* active) {
    const bool maximised = active == nullptr || active->isMaximized();
    // From now on the frame keeps the window's least size, so no tab lies past the frame's edge
    // and no page is squeezed to nothing.
    new StateFollower(area, frame, maximised);
    if (maximised) {
        frame.showMaximized();
        return;
    }
    // The next place after the windows already open.
    const int index = static_cast<int>(area.subWindowList().size()) - 1;
    frame.setGeometry(PlaceOf(area, frame, index));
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
        frame->setGeometry(PlaceOf(area, *frame, index++));
        frame->raise();
    }
    if (active != nullptr)
        area.setActiveSubWindow(active);
}

} // namespace senvora
