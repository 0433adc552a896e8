#pragma once
// The titles of a strip's value axes, fitted along its plot at every layout: the builders set
// each whole title, and the strip draws it shortened (FitAxisTitle) where its plot is too low
// for it, so that stacked strips never run their titles into each other or past their edges.

#include <QFont>
#include <QObject>
#include <QString>

#include <array>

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
    void FitAll();

    // What one axis was given and what it draws, remembered so that a layout at the same height
    // measures nothing, and a title a builder sets anew is told from the one fitted here.
    struct Title {
        QString Whole;
        QString Drawn;
        int Room = -1;
        QFont Font;
    };

    QCustomPlot* chart_;
    std::array<Title, 2> titles_; // left, right
};

} // namespace senvora
