// The spreadsheet grid's keys and mouse wheel.

#include "ui/data_window/data_window.h"

#include "presentation/page_control_rules.h"
#include "ui/grid/grid_view.h"
#include "ui/guarded.h"
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QWheelEvent>

namespace senvora {

namespace {

// Keys and wheel of the spreadsheet grid (and of the view over its first columns).
class GridInput : public QObject {
public:
    GridInput(TVen1* window, QTableWidget* grid) : QObject(grid), window_(window) {
        grid->setTabKeyNavigation(false); // Tab leaves the grid as from any other control
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
        for (QTableView* view : grid->findChildren<QTableView*>())
            view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                return false;
            bool consumed = false;
            RunGuarded([&] { consumed = window_->RejillaKeyDown(key->key()); });
            return consumed;
        }
        if (event->type() == QEvent::Wheel) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            const int delta = wheel->angleDelta().y();
            if (delta == 0)
                return false; // sideways wheels scroll the columns
            // One record per notch; fine-grained wheels add up to a notch first.
            pending_ += delta;
            while (pending_ <= -QWheelEvent::DefaultDeltasPerStep) {
                pending_ += QWheelEvent::DefaultDeltasPerStep;
                RunGuarded([this] { window_->RejillaMouseWheelDown(); });
            }
            while (pending_ >= QWheelEvent::DefaultDeltasPerStep) {
                pending_ -= QWheelEvent::DefaultDeltasPerStep;
                RunGuarded([this] { window_->RejillaMouseWheelUp(); });
            }
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TVen1* window_;
    int pending_ = 0;
};

} // namespace

void InstallGridInput(TVen1& window) {
    QTableWidget* grid = window.Rejilla;
    if (!grid->findChild<QObject*>(QStringLiteral("RejillaInput"), Qt::FindDirectChildrenOnly))
        (new GridInput(&window, grid))->setObjectName(QStringLiteral("RejillaInput"));
}

// ---- Spreadsheet scrolling -----------------------------------------------------------------
// The wheel and the arrow keys move the listing by one record; the grid itself never scrolls
// down, so its highlighted line stays where it was.

void TVen1::RejillaMouseWheelDown() {
    BarraRejillaScroll(BarraRejilla->value() + 1);
}

void TVen1::RejillaMouseWheelUp() {
    BarraRejillaScroll(BarraRejilla->value() - 1);
}

bool TVen1::RejillaKeyDown(int key) {
    switch (GridKeyAction(key)) {
    case GridKey::PassToGrid:
        return false;
    case GridKey::ScrollUp:
        BarraRejillaScroll(BarraRejilla->value() - 1);
        return true;
    case GridKey::ScrollDown:
        BarraRejillaScroll(BarraRejilla->value() + 1);
        return true;
    case GridKey::Swallow:
        return true;
    }
    return true;
}

} // namespace senvora
