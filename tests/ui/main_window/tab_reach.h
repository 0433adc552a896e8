#pragma once
// Whether a user reaches every shown page of a page control from its row of tabs: the row
// starts at its left edge, an arrow is enabled exactly while a tab lies outside the row on its
// side, the current page's tab lies in the row before the arrows move it, and the arrows bring
// each shown page's tab into the row, where a click on it shows its page.

#include <QApplication>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace senvora {

// The row of tabs as the user sees it, in the page control's coordinates.
class TabRowSight {
public:
    explicit TabRowSight(QTabWidget& tabs) : tabs_(tabs), bar_(*tabs.tabBar()) {
        // The arrows are the buttons with an arrow that lie outside the pages.
        const QWidget* pages = tabs.findChild<QStackedWidget*>();
        for (QToolButton* button : tabs.findChildren<QToolButton*>()) {
            if (!button->isVisible() || (pages != nullptr && pages->isAncestorOf(button)))
                continue;
            if (button->arrowType() == Qt::LeftArrow)
                left_ = button;
            else if (button->arrowType() == Qt::RightArrow)
                right_ = button;
        }
        // The row spans the page control, less the arrows at its right end.
        row_ = QRect(0, bar_.mapTo(&tabs, QPoint(0, 0)).y(), tabs.width(), bar_.height());
        for (const QToolButton* arrow : {left_, right_})
            if (arrow != nullptr)
                row_.setRight(std::min(row_.right(), arrow->mapTo(&tabs, QPoint(0, 0)).x() - 1));
        for (int page = 0; page < tabs.count(); ++page)
            if (tabs.isTabVisible(page))
                shown_.push_back(page);
    }

    std::vector<int> Shown() const { return shown_; }
    QToolButton* Left() const { return left_; }
    QToolButton* Right() const { return right_; }

    // Where the page's tab lies, in the page control's coordinates.
    QRect Place(int page) const {
        const QRect tab = bar_.tabRect(page);
        return QRect(bar_.mapTo(&tabs_, tab.topLeft()), tab.size());
    }
    bool InRow(int page) const {
        const QRect place = Place(page);
        return place.left() >= row_.left() && place.right() <= row_.right();
    }

    // What the row shows wrong, as lines of a failure message.
    QStringList Faults(const QString& where) const {
        QStringList faults;
        if (shown_.empty())
            return {where + QStringLiteral(": no tab shown")};
        const int blank = Place(shown_.front()).left() - row_.left();
        if (blank > 0)
            faults << where + QStringLiteral(": a blank of %1 px before the first tab").arg(blank);
        bool out_left = false;
        bool out_right = false;
        for (int page : shown_) {
            out_left = out_left || Place(page).left() < row_.left();
            out_right = out_right || Place(page).right() > row_.right();
        }
        const auto arrow = [&](const QToolButton* button, bool outside, const char* side) {
            const bool enabled = button != nullptr && button->isEnabled();
            if (enabled != outside)
                faults << where +
                              QStringLiteral(": the %1 arrow is %2 with %3 tab outside on its side")
                                  .arg(QLatin1String(side),
                                       button == nullptr ? QStringLiteral("missing")
                                       : enabled         ? QStringLiteral("enabled")
                                                         : QStringLiteral("grey"),
                                       outside ? QStringLiteral("a") : QStringLiteral("no"));
        };
        arrow(left_, out_left, "left");
        arrow(right_, out_right, "right");
        return faults;
    }

    // The current page's tab lies whole in the row after a first show, a resize and a page
    // chosen, until the arrows move the row.
    QStringList CurrentFaults(const QString& where) const {
        const int current = tabs_.currentIndex();
        if (current < 0 || !tabs_.isTabVisible(current) || InRow(current))
            return {};
        return {where + QStringLiteral(": the current tab %1 lies outside the row, at %2..%3")
                            .arg(tabs_.tabText(current))
                            .arg(Place(current).left())
                            .arg(Place(current).right())};
    }

private:
    QTabWidget& tabs_;
    QTabBar& bar_;
    QToolButton* left_ = nullptr;
    QToolButton* right_ = nullptr;
    QRect row_;
    std::vector<int> shown_;
};

// Clicks the left or the right arrow until it greys, the row then at that end; false when it
// never greys.
inline bool ArrowToEnd(QTabWidget& tabs, bool right) {
    for (int k = 0; k <= tabs.count(); ++k) {
        const TabRowSight row(tabs);
        QToolButton* arrow = right ? row.Right() : row.Left();
        if (arrow == nullptr || !arrow->isEnabled())
            return true;
        QTest::mouseClick(arrow, Qt::LeftButton);
        QApplication::processEvents();
    }
    return false;
}

// Walks the row as a user does, from the current page's tab, which must lie in the row: the left
// arrow to the row's start, then for each shown page, left to right, the right arrow until its tab
// lies whole in the row, and a click on the tab; back to the start with the left arrow at the end.
// The row is held to TabRowSight's rules at every step; the page shown at first is shown again
// afterwards.
inline QStringList TabReachFaults(QTabWidget& tabs, const QString& where) {
    const int first_page = tabs.currentIndex();
    const int most_clicks = tabs.count() + 1;
    QStringList faults = TabRowSight(tabs).Faults(where);
    faults << TabRowSight(tabs).CurrentFaults(where);
    const auto click = [&](QToolButton* arrow, const QString& step) {
        QTest::mouseClick(arrow, Qt::LeftButton);
        QApplication::processEvents();
        faults << TabRowSight(tabs).Faults(where + QStringLiteral(", ") + step);
    };
    const auto to_start = [&](const QString& step) {
        for (int k = 0; k < most_clicks; ++k) {
            const TabRowSight row(tabs);
            if (row.Left() == nullptr || !row.Left()->isEnabled())
                return;
            click(row.Left(), step);
        }
        faults << where + QStringLiteral(", %1: the left arrow never greys").arg(step);
    };
    to_start(QStringLiteral("the left arrow clicked"));
    const std::vector<int> shown = TabRowSight(tabs).Shown();
    for (int page : shown) {
        const QString name = tabs.tabText(page);
        for (int k = 0; k < most_clicks && !TabRowSight(tabs).InRow(page); ++k) {
            const TabRowSight row(tabs);
            if (row.Right() == nullptr || !row.Right()->isEnabled())
                break;
            click(row.Right(), QStringLiteral("the right arrow clicked towards ") + name);
        }
        const TabRowSight row(tabs);
        if (!row.InRow(page)) {
            faults << where + QStringLiteral(": the arrows never bring the tab %1 into the row, "
                                             "at %2..%3")
                                  .arg(name)
                                  .arg(row.Place(page).left())
                                  .arg(row.Place(page).right());
            continue;
        }
        QTabBar& bar = *tabs.tabBar();
        const QPoint centre = row.Place(page).center();
        if (tabs.childAt(centre) != &bar) {
            faults << where + QStringLiteral(": the tab %1 lies under another control").arg(name);
            continue;
        }
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.mapFrom(&tabs, centre));
        QApplication::processEvents();
        if (tabs.currentIndex() != page)
            faults << where + QStringLiteral(": a click on the tab %1 shows page %2")
                                  .arg(name)
                                  .arg(tabs.currentIndex());
        faults << TabRowSight(tabs).Faults(where + QStringLiteral(", ") + name + " clicked");
    }
    to_start(QStringLiteral("the left arrow clicked back"));
    tabs.setCurrentIndex(first_page);
    QApplication::processEvents();
    return faults;
}

} // namespace senvora
