#pragma once
// The data window's page control. Every caption stays whole: when the tabs do not fit the row,
// the row scrolls with arrows instead of shortening them.

#include <QTabWidget>

namespace senvora {

class PageTabs : public QTabWidget {
public:
    explicit PageTabs(QWidget* parent = nullptr);
};

} // namespace senvora
