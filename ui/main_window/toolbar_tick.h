#pragma once
// A toolbar's tick in the View > Toolbars menu and in the toolbar area's own menu: both show
// whether the toolbar is shown, whatever showed or hid it (either menu, a data window's page,
// the last data window closing), so the two menus never disagree with each other or with what
// the user sees.

#include <QObject>

class QAction;
class QToolBar;

namespace senvora {

class ToolbarTick : public QObject {
public:
    // Lives as long as the toolbar; the item is the toolbar's View > Toolbars item.
    ToolbarTick(QAction& item, QToolBar& toolbar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(bool shown);

    QAction& item_;
    QToolBar& toolbar_;
};

} // namespace senvora
