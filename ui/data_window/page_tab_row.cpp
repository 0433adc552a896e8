#include "ui/data_window/page_tab_row.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace senvora {

namespace {

// The page control's style, but for the place of its tab bar.
class TabRowStyle : public QProxyStyle {
public:
    // Over a style of its own, of the kind the program draws in.
    explicit TabRowStyle(const PageTabRow& row)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), row_(row) {}

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        const QRect place = QProxyStyle::subElementRect(element, option, widget);
        const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
        if (element != SE_TabWidgetTabBar || frame == nullptr)
            return place;
        return row_.BarPlace(place, frame->tabBarSize.width());
    }

private:
    const PageTabRow& row_;
};

QToolButton* Arrow(QWidget* parent, Qt::ArrowType direction, const char* name) {
    auto* arrow = new QToolButton(parent);
    arrow->setObjectName(QString::fromLatin1(name));
    arrow->setArrowType(direction);
    arrow->setAutoRepeat(true);
    arrow->setFocusPolicy(Qt::NoFocus);
    return arrow;
}

} // namespace

PageTabRow::PageTabRow(QTabWidget& tabs) : QObject(&tabs), tabs_(tabs) {
    tabs_.setUsesScrollButtons(false);
    auto* style = new TabRowStyle(*this);
    style->setParent(this);
    tabs_.setStyle(style);

    arrows_ = new QWidget(&tabs_);
    arrows_->setObjectName(QStringLiteral("TabRowArrows"));
    // The tabs the bar lays under the arrows stay out of sight.
    arrows_->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(arrows_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    left_ = Arrow(arrows_, Qt::LeftArrow, "TabRowLeft");
    right_ = Arrow(arrows_, Qt::RightArrow, "TabRowRight");
    const int width = tabs_.tabBar()->style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth,
                                                           nullptr, tabs_.tabBar());
    for (QToolButton* arrow : {left_, right_}) {
        arrow->setFixedWidth(width);
        layout->addWidget(arrow);
    }
    tabs_.setCornerWidget(arrows_, Qt::TopRightCorner);
    arrows_->hide();

    connect(left_, &QToolButton::clicked, this, [this] { Scroll(false); });
    connect(right_, &QToolButton::clicked, this, [this] { Scroll(true); });
    connect(&tabs_, &QTabWidget::currentChanged, this, [this] { Update(true, true); });
    tabs_.installEventFilter(this);
    bar_ = tabs_.tabBar();
    bar_->installEventFilter(this);
}

QRect PageTabRow::BarPlace(const QRect& room, int row_width) const {
    return QRect(room.x() - offset_, room.y(), std::max(row_width, room.width()), room.height());
}

bool PageTabRow::eventFilter(QObject* watched, QEvent* event) {
    // The page control places its bar after these; the offset and the arrows must be set first.
    // A new size brings the current tab into view, as a change of tabs only keeps the row
    // within its ends: the arrows may have scrolled the current tab out of sight.
    if (watched == &tabs_) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            Update(true, false);
        else if (event->type() == QEvent::LayoutRequest)
            Update(false, false);
    }
    // Tabs shown or hidden resize the bar but ask the page control for no new layout: it is
    // asked here, so that the arrows follow the tabs shown.
    if (watched == bar_ && event->type() == QEvent::Resize)
        QCoreApplication::postEvent(&tabs_, new QEvent(QEvent::LayoutRequest));
    return QObject::eventFilter(watched, event);
}

TabRowScroll PageTabRow::Row() const {
    const QTabBar& bar = *tabs_.tabBar();
    TabRowScroll row;
    for (int i = 0; i < bar.count(); ++i)
        if (bar.isTabVisible(i)) {
            const QRect tab = bar.tabRect(i);
            row.tabs.push_back({tab.left(), tab.right() + 1});
        }
    row.room = tabs_.width();
    if (row.Width() > row.room)
        row.room -= arrows_->sizeHint().width();
    return row;
}

void PageTabRow::Update(bool show_current, bool relayout) {
    const TabRowScroll row = Row();
    arrows_->setVisible(row.MostOffset() > 0);
    int offset = row.Clamped(offset_);
    const QTabBar& bar = *tabs_.tabBar();
    if (show_current && bar.isTabVisible(bar.currentIndex())) {
        const QRect tab = bar.tabRect(bar.currentIndex());
        offset = row.Showing({tab.left(), tab.right() + 1}, offset);
    }
    MoveTo(row, offset, relayout);
}

void PageTabRow::Scroll(bool right) {
    const TabRowScroll row = Row();
    MoveTo(row, right ? row.AfterRightArrow(offset_) : row.AfterLeftArrow(offset_), true);
}

void PageTabRow::MoveTo(const TabRowScroll& row, int offset, bool relayout) {
    left_->setEnabled(offset > 0);
    right_->setEnabled(offset < row.MostOffset());
    if (offset == offset_)
        return;
    offset_ = offset;
    if (relayout) {
        QEvent again(QEvent::LayoutRequest);
        QApplication::sendEvent(&tabs_, &again);
    }
}

} // namespace senvora
