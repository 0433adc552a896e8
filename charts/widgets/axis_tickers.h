#pragma once
// Tick labels written through platform/format, so that axes follow the user's locale the way
// every other number of the program does: values with a picture pattern, times of the window
// with a date pattern over day numbers (never through time zones).

#include "platform/datetime.h"

#include <QLocale>
#include <QString>
#include <qcustomplot.h>

namespace senvora {

class NumberTicker : public QCPAxisTicker {
public:
    explicit NumberTicker(QString pattern = QStringLiteral("#,##0.####"));
    // The tick step; 0 lets the ticker choose one.
    void SetStep(double step) { step_ = step; }
    double Step() const { return step_; }
    void SetLocale(const QLocale& locale) { locale_ = locale; }

protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double tick_step) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar format_char,
                         int precision) override;

private:
    QString pattern_;
    double step_ = 0;
    QLocale locale_;
};

class DayTicker : public QCPAxisTicker {
public:
    DayTicker();
    void SetFormat(const QString& pattern, DateTime step);
    const QString& Pattern() const { return pattern_; }
    DateTime Step() const { return step_; }
    void SetLocale(const QLocale& locale) { locale_ = locale; }

protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double tick_step) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar format_char,
                         int precision) override;

private:
    QString pattern_ = QStringLiteral("hh:mm");
    DateTime step_ = 0;
    QLocale locale_;
};

// A fixed step is used only while the range holds a readable number of ticks; a step that
// would draw thousands of ticks (a tiny step left on a wide range) gives way to one chosen
// by the ticker.
bool StepFitsRange(double step, const QCPRange& range);

} // namespace senvora
