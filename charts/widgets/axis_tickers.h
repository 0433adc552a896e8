#pragma once
// Tick labels written through platform/format, so that axes follow the user's locale the way
// every other number of the program does: values with a picture pattern, times of the window
// with a date pattern over day numbers (never through time zones).

#include "platform/datetime.h"

#include <QLocale>
#include <QPointer>
#include <QString>
#include <qcustomplot.h>

#include <vector>

namespace senvora {

// A ticker whose labels are set apart for the length its axis has on screen, so that none runs
// into the next at any width: fewer of them shown (tickers of a sequence) or staggered over two
// rows (categories, each of which names its bar). FitLabelsOf binds it to its axis.
class LabelFitting {
public:
    virtual ~LabelFitting() = default;
    void SetAxis(QCPAxis* axis) { axis_ = axis; }
    // The axis length in pixels the labels were last set apart for; -1 before.
    int FittedLength() const { return fitted_length_; }

protected:
    // Blanks or staggers `labels` (in place) at `ticks` on the axis's present length. `numbers`
    // are the labels' places in their sequence (see LabelStride).
    void Fit(const QCPRange& range, const QVector<double>& ticks, QVector<QString>& labels,
             const std::vector<long long>& numbers, bool stagger);

private:
    QPointer<QCPAxis> axis_;
    int fitted_length_ = -1;
};

// Binds the axis's label-fitting ticker to it, and lays the chart out once more whenever the
// axis's length has changed since its labels were set apart (the chart makes its ticks before
// it places its axes).
void FitLabelsOf(QCPAxis& axis);

// Text labels at given positions, one per category.
class CategoryTicker : public QCPAxisTickerText, public LabelFitting {
public:
    void generate(const QCPRange& range, const QLocale& locale, QChar format_char, int precision,
                  QVector<double>& ticks, QVector<double>* sub_ticks,
                  QVector<QString>* tick_labels) override;
};

class NumberTicker : public QCPAxisTicker, public LabelFitting {
public:
    explicit NumberTicker(QString pattern = QStringLiteral("#,##0.####"));
    // The tick step; 0 lets the ticker choose one.
    void SetStep(double step) { step_ = step; }
    double Step() const { return step_; }
    void SetLocale(const QLocale& locale) { locale_ = locale; }
    // Every tick keeps its grid line; on a plot too low for a label at each, only those on
    // round multiples of the step are written.
    void generate(const QCPRange& range, const QLocale& locale, QChar format_char, int precision,
                  QVector<double>& ticks, QVector<double>* sub_ticks,
                  QVector<QString>* tick_labels) override;

protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double tick_step) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar format_char,
                         int precision) override;

private:
    QString pattern_;
    double step_ = 0;
    double used_step_ = 0; // the step of the last ticks made
    QLocale locale_;
};

class DayTicker : public QCPAxisTicker, public LabelFitting {
public:
    DayTicker();
    void SetFormat(const QString& pattern, DateTime step);
    const QString& Pattern() const { return pattern_; }
    DateTime Step() const { return step_; }
    void SetLocale(const QLocale& locale) { locale_ = locale; }
    // Every tick keeps its grid line; where labels would run together, only those on round
    // multiples of the step are written.
    void generate(const QCPRange& range, const QLocale& locale, QChar format_char, int precision,
                  QVector<double>& ticks, QVector<double>* sub_ticks,
                  QVector<QString>* tick_labels) override;

protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double tick_step) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar format_char,
                         int precision) override;

private:
    QString pattern_ = QStringLiteral("hh:mm");
    DateTime step_ = 0;
    DateTime used_step_ = 0; // the step of the last ticks made
    QLocale locale_;
};

// A fixed step is used only while the range holds a readable number of ticks; a step that
// would draw thousands of ticks (a tiny step left on a wide range) gives way to one chosen
// by the ticker.
bool StepFitsRange(double step, const QCPRange& range);

} // namespace senvora
