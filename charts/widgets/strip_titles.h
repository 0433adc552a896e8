#pragma once
// The titles of a strip's value axes, fitted along its plot at every layout: the builders set
// each whole title, and the strip draws it shortened (FitAxisTitle) where its plot is too low
// for it, so that stacked strips never run their titles into each other or past their edges.
// The strips of one page (the charts beside it in one parent) are shortened knowing each other's
// titles, so that no two of them show the same one.

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class QCPAxis;
class QCustomPlot;

namespace senvora {

class StripTitles : public QObject {
    Q_OBJECT
public:
    // Makes the chart fit its value axes' titles from now on; nothing when it does already.
    static void Fit(QCustomPlot& chart);

    // The title the builder set on a value axis, whatever the axis draws now.
    static QString Whole(const QCPAxis& axis);

private:
    explicit StripTitles(QCustomPlot& chart);
    // Fits both titles; tells the page's other strips when a builder has set one anew.
    void FitAll();
    // Fits both titles to the page's titles as they are now; true when either drawn one changed.
    bool FitTitles();
    // The whole titles of the value axes of the page's other shown strips.
    QStringList OthersOnPage() const;
    std::vector<StripTitles*> Siblings() const;

    // What one axis was given and what it draws, remembered so that a layout at the same height
    // measures nothing, and a title a builder sets anew is told from the one fitted here.
    struct Title {
        QString Whole;
        QString Drawn;
        int Room = -1;
        QFont Font;
        QStringList Others;
    };

    QCustomPlot* chart_;
    std::array<Title, 2> titles_; // left, right
};

} // namespace senvora
