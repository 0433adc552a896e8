/*
 * Makes the page control keep every caption whole and scroll the tab row.
 */
#include "ui/data_window/page_tabs.h"

namespace senvora {

PageTabs::PageTabs(QWidget* parent) : QTabWidget(parent) {
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(true);
}

} // namespace senvora
