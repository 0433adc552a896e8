#include "charts/widgets/graficos_panel.h"

#include <QFont>
#include <QPen>
#include <qcustomplot.h>

namespace senvora {

namespace {

bool ValidStrip(int strip) {
    return strip >= 0 && strip < kStrips;
}

void StyleAxis(QCPAxis* axis) {
    QFont small = axis->tickLabelFont();
    small.setPointSize(7);
    axis->setTickLabelFont(small);
    axis->setLabelFont(small);
    axis->setBasePen(QPen(Qt::black, 1));
    QPen grid(QColor(0x80, 0x80, 0x80), 0, Qt::DotLine);
    axis->grid()->setPen(grid);
}

void StyleStrip(QCustomPlot* chart) {
    chart->setBackground(Qt::white);
    chart->legend->setVisible(false);
    chart->xAxis2->setVisible(false);
    chart->yAxis2->setVisible(false);
    StyleAxis(chart->xAxis);
    StyleAxis(chart->yAxis);
    StyleAxis(chart->yAxis2);
    chart->xAxis->setBasePen(Qt::NoPen);
    chart->xAxis->setTickLabels(false);
    chart->yAxis2->grid()->setVisible(false);
    chart->axisRect()->setAutoMargins(QCP::msAll);
    chart->axisRect()->setMinimumMargins(QMargins(1, 6, 1, 1));
    chart->setInteractions(QCP::Interactions());
}

} // namespace

GraficosPanel::GraficosPanel() = default;

GraficosPanel::~GraficosPanel() {
    for (int i = 0; i < kStrips; ++i)
        DeleteChart(i);
}

void GraficosPanel::CreateChart(int strip, QWidget* parent) {
    if (!ValidStrip(strip))
        return;
    delete Charts[strip];
    auto* chart = new QCustomPlot(parent);
    StyleStrip(chart);
    chart->setVisible(false);
    Charts[strip] = chart;
}

void GraficosPanel::DeleteChart(int strip) {
    if (!ValidStrip(strip))
        return;
    delete Charts[strip];
    Charts[strip] = nullptr;
    Shown[strip] = 0;
    Created[strip] = 0;
}

int GraficosPanel::ShownCount() const {
    int n = 0;
    for (int i = 0; i < kStrips; ++i)
        if (Charts[i] && Created[i] && Shown[i])
            ++n;
    return n;
}

void GraficosPanel::LayoutCharts(int width, int height, int top, bool title_room) {
    int extra = 0;
    for (int i = 0; i < kStrips; ++i) {
        if (!Charts[i] || !Created[i])
            continue;
        Charts[i]->setVisible(Shown[i] != 0);
        if (!Charts[i]->xAxis->label().isEmpty())
            extra = 10;
    }
    const int n = ShownCount();
    if (n == 0)
        return;
    const int h = (height - top - extra - (title_room ? 29 : 9)) / n;
    int last = -1;
    for (int i = 0; i < kStrips; ++i)
        if (Charts[i] && Created[i] && Shown[i])
            last = i;
    int y = top;
    int previous_height = 0;
    bool first = true;
    for (int i = 0; i < kStrips; ++i) {
        QCustomPlot* chart = Charts[i];
        if (!chart || !Created[i] || !Shown[i])
            continue;
        int strip_height = h;
        if (first) {
            if (title_room)
                strip_height += 20;
            first = false;
        } else {
            y = y + previous_height - 1;
        }
        if (i == last)
            strip_height = height - y;
        chart->setGeometry(0, y, width, strip_height);
        chart->xAxis->setTickLabels(i == last);
        if (i != last)
            chart->xAxis->setLabel(QString());
        previous_height = strip_height;
    }
}

} // namespace senvora
