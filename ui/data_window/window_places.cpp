#include "ui/data_window/window_places.h"

#include "presentation/area_fit.h"
#include "presentation/cascade_places.h"
#include "presentation/tile_places.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QTimer>

#include <functional>

namespace senvora {

namespace {

int TitleBarHeight(const QMdiSubWindow& frame) {
    return frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &frame);
}

// The place of the cascade that belongs to `frame`, the index-th window of `area`.
QRect PlaceOf(const QMdiArea& area, const QMdiSubWindow& frame, int index) {
    return CascadePlace(area.viewport()->size(), index, TitleBarHeight(frame),
                        frame.minimumSizeHint());
}

// The area's windows that an arrangement places, bottom to top: every one that is not
// minimised, restored first.
QList<QMdiSubWindow*> RestoredWindows(QMdiArea& area) {
    QList<QMdiSubWindow*> frames;
    for (QMdiSubWindow* frame : area.subWindowList(QMdiArea::StackingOrder))
        if (!frame->isMinimized() && !frame->isHidden()) {
            frame->showNormal();
            frames << frame;
        }
    return frames;
}

void Tile(QMdiArea& area) {
    QMdiSubWindow* active = area.activeSubWindow();
    const QList<QMdiSubWindow*> frames = RestoredWindows(area);
    if (frames.isEmpty())
        return;
    QSize least;
    for (const QMdiSubWindow* frame : frames)
        least = least.expandedTo(frame->minimumSizeHint());
    // The window on top now stays on top where windows share a place.
    const std::vector<QRect> places =
        TilePlaces(area.viewport()->size(), static_cast<int>(frames.size()), least,
                   TitleBarHeight(*frames.front()));
    for (int index = 0; index < frames.size(); ++index) {
        frames[index]->setGeometry(places[static_cast<std::size_t>(index)]);
        frames[index]->raise();
    }
    if (active != nullptr)
        area.setActiveSubWindow(active);
}

// Moves every window but a maximised one inside the area, shrunk no further than its least
// size (a minimised one keeps its size), so that its title bar's buttons and its tab row stay
// within reach.
void KeepInside(QMdiArea& area) {
    for (QMdiSubWindow* frame : area.subWindowList()) {
        if (frame->isMaximized() || frame->isHidden())
            continue;
        const QSize least = frame->isMinimized() ? frame->size() : frame->minimumSizeHint();
        const QRect inside = FitIntoArea(frame->geometry(), area.viewport()->size(), least);
        if (inside != frame->geometry())
            frame->setGeometry(inside);
    }
}

// Follows the area's size for the windows in it. While they stand as Tile left them, a new size
// tiles them again, as the platform's own area does, so that windows side by side do not end up
// on top of each other; a window moved, resized, opened or changing state ends that. Otherwise
// each window is kept inside the area.
class AreaFollower final : public QObject {
public:
    static AreaFollower& Of(QMdiArea& area) {
        for (QObject* child : area.children())
            if (auto* follower = dynamic_cast<AreaFollower*>(child))
                return *follower;
        return *new AreaFollower(area);
    }

    void Follow(QMdiSubWindow& frame) {
        frame.installEventFilter(this);
        tiled_ = false;
    }

    // Runs `arrange`, whose own moves of the windows end no tile; afterwards the windows stand
    // tiled or not as `tiled` says.
    void Arrange(bool tiled, const std::function<void()>& arrange) {
        arranging_ = true;
        arrange();
        arranging_ = false;
        tiled_ = tiled;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == viewport_) {
            if (type == QEvent::Resize && !arranging_)
                Arrange(tiled_, [this] { tiled_ ? Tile(area_) : KeepInside(area_); });
        } else if (!arranging_ && (type == QEvent::Move || type == QEvent::Resize ||
                                   type == QEvent::WindowStateChange)) {
            tiled_ = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit AreaFollower(QMdiArea& area)
        : QObject(&area), area_(area), viewport_(area.viewport()) {
        viewport_->installEventFilter(this);
    }

    QMdiArea& area_;
    // Compared with, never asked: the area may be on its way out.
    QWidget* viewport_;
    bool tiled_ = false;
    bool arranging_ = false;
};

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
    AreaFollower::Of(area).Follow(frame);
    // The least area holds the window restored, frame and all, not just maximised: Tile and
    // Cascade in the least main window then keep every title bar button and tab arrow whole.
    const int border = 2 * area.frameWidth();
    area.setMinimumSize(area.minimumSize().expandedTo(frame.minimumSize() + QSize(border, border)));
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
    AreaFollower::Of(area).Arrange(false, [&area] {
        QMdiSubWindow* active = area.activeSubWindow();
        // The window on top now is on top of the cascade, at its last place.
        const QList<QMdiSubWindow*> frames = RestoredWindows(area);
        for (int index = 0; index < frames.size(); ++index) {
            frames[index]->setGeometry(PlaceOf(area, *frames[index], index));
            frames[index]->raise();
        }
        if (active != nullptr)
            area.setActiveSubWindow(active);
    });
}

void TileWindows(QMdiArea& area) {
    // Qt's own tile widens the main window until every window has its least size side by side.
    AreaFollower::Of(area).Arrange(true, [&area] { Tile(area); });
}

} // namespace senvora
