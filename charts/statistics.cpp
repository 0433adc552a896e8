/*
 * Gathers one channel's minimum, maximum or average readings from the measurement records of a
 * window, summarises them and formats the summary as label texts. CollectStatisticsValues feeds
 * SummariseStatistics, which takes the nominal from StatisticsNominal and picks its histogram bin
 * width with StatisticsBinWidth. StatisticsLabelTexts then turns the summary into strings, mostly
 * through FormatGeneral. The functions share no state.
 */
#include "charts/statistics.h"

#include "model/instrument_codes.h"
#include "model/record_tags.h"
#include "platform/format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace senvora {

namespace {

// Bin widths in 1-2-5 steps, ascending; StatisticsBinWidth picks one by index.
constexpr double kWidths[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5,  1,    2,    5,     10,
                              20,   50,   100,  200, 500, 1000, 2000, 5000, 10000, 20000};
constexpr int kWidthCount = static_cast<int>(sizeof(kWidths) / sizeof(kWidths[0]));
// Beyond this many bins (a range of some 200 million at the widest bin) the histogram keeps
// the lower bins only; every statistic still counts every value.
constexpr std::size_t kMaxBins = 10000;

// kAverage, and any enumerator the switch does not list, fall through to the average.
double Taken(const Medida& m, int c, StatisticsValue which) {
    switch (which) {
    case StatisticsValue::kMaximum:
        return m.Max[static_cast<std::size_t>(c)];
    case StatisticsValue::kMinimum:
        return m.Min[static_cast<std::size_t>(c)];
    case StatisticsValue::kAverage:
        break;
    }
    return m.Avg[static_cast<std::size_t>(c)];
}

} // namespace

// Values are appended one tag after the other, so with two tags the list is not in time order;
// SummariseStatistics sorts it anyway. Records before `from`, or whose time is NaN, records
// without the channel present and non-finite values are skipped.
std::vector<double> CollectStatisticsValues(const ChartRecords& records, int channel,
                                            StatisticsValue which, DateTime from, DateTime to,
                                            char tipo) {
    std::vector<double> values;
    if (channel < 0 || channel >= kStatisticsChannels)
        return values;
    const std::size_t begin = records.FirstCandidate(from);
    const std::size_t end = records.WalkEnd(begin, from, to);
    auto take = [&](char code) {
        const auto& positions = records.Positions(code);
        for (auto it = std::lower_bound(positions.begin(), positions.end(), begin);
             it != positions.end() && *it < end; ++it) {
            const Medida* m = records.As<Medida>(*it);
            if (m == nullptr || !(records.Time(*it) >= from) ||
                !m->Present[static_cast<std::size_t>(channel)])
                continue;
            const double v = Taken(*m, channel, which);
            if (std::isfinite(v))
                values.push_back(v);
        }
    };
    take(tag::kMedida);
    if (tipo == instrument::kRecorder6480)
        take(tag::kMedidaHalfCycle);
    return values;
}

// Zero, returned when any of the three inputs is not positive or VNom is NaN, tells
// SummariseStatistics to leave the bands out. Example: PT 20, ST 100, VNom 110 gives 20 · 1000 ·
// 110 / 100 = 22000.
double StatisticsNominal(const Configuration& config) {
    if (config.PT <= 0 || config.ST <= 0 || !(config.VNom > 0))
        return 0;
    return static_cast<double>(config.PT) * 1000.0 * static_cast<double>(config.VNom) /
           static_cast<double>(config.ST);
}

double StatisticsBinWidth(double w0) {
    // Example: w0 = 1 gives index 6, width 1; w0 = 10 gives 6 + trunc(3.34) = 9, width 10; w0 =
    // 0.1 gives 6 + trunc(-3.34) = 3, width 0.1. Below 0.005, and for NaN, the width is 0.005,
    // which is not in the table.
    if (!(w0 >= 0.005))
        return 0.005;
    // Clamped before the conversion: an infinite range must not become an integer.
    const double index = std::clamp(6 + std::trunc(std::log(w0) * 1.45), 0.0, kWidthCount - 1.0);
    return kWidths[static_cast<int>(index)];
}

// The vector is taken by value and sorted in place, so the caller's list keeps its order.
StatisticsSummary SummariseStatistics(std::vector<double> values, double nominal) {
    StatisticsSummary s;
    const std::int64_t n = static_cast<std::int64_t>(values.size());
    s.Count = n;
    if (n == 0)
        return s;
    std::sort(values.begin(), values.end());
    s.Minimum = values.front();
    s.Maximum = values.back();
    double sum = 0;
    for (double v : values)
        sum += v;
    s.Mean = sum / static_cast<double>(n);
    // Sample deviation over n - 1; with a single value Deviation keeps the summary's default.
    if (n >= 2) {
        double squares = 0;
        for (double v : values)
            squares += (v - s.Mean) * (v - s.Mean);
        s.Deviation = std::sqrt(squares / static_cast<double>(n - 1));
    }
    // Percentiles are picked by index without interpolation: for n = 10 the indices are 0 and 9,
    // for n = 20 they are 1 and 19.
    s.Percentile5 = values[static_cast<std::size_t>(n * 5 / 100)];
    s.Percentile95 = values[static_cast<std::size_t>(n * 95 / 100)];

    if (nominal > 0) {
        s.BandsKnown = true;
        const double high = 1.1 * nominal;
        // Share, in percent of all values, lying in [low, 1.1 · nominal] with both ends included;
        // zero when low exceeds the high end.
        auto inside = [&](double low) {
            const auto first = std::lower_bound(values.begin(), values.end(), low);
            const auto last = std::upper_bound(values.begin(), values.end(), high);
            const auto in = last > first ? last - first : 0;
            return 100.0 * static_cast<double>(in) / static_cast<double>(n);
        };
        s.Band85 = inside(0.85 * nominal);
        s.Band90 = inside(0.9 * nominal);
    }

    // Bin k (from 0) holds [min + k·w, min + (k+1)·w) of the values kept to three decimals.
    s.Width = StatisticsBinWidth((s.Maximum - s.Minimum) / 30);
    std::vector<int> counts;
    int first = -1;
    int last = -1;
    for (double v : values) {
        const double kept = std::round(v * 1000.0) / 1000.0;
        const double at = std::trunc((kept - s.Minimum) / s.Width);
        // A value that lands before bin 0 or at kMaxBins or beyond is left out of the bars only.
        if (!(at >= 0) || at >= static_cast<double>(kMaxBins))
            continue;
        const auto bin = static_cast<std::size_t>(at);
        if (bin >= counts.size())
            counts.resize(bin + 1, 0);
        ++counts[bin];
        first = first < 0 ? static_cast<int>(bin) : std::min(first, static_cast<int>(bin));
        last = std::max(last, static_cast<int>(bin));
    }
    // Every bin from the lowest to the highest used one becomes a bar, empty ones between
    // included, placed at its centre.
    for (int b = first; b >= 0 && b <= last; ++b)
        s.Bars.push_back({s.Minimum + (b + 0.5) * s.Width, counts[static_cast<std::size_t>(b)]});
    return s;
}

// Fixed notation when the decimal exponent is below `precision` and |value| ≥ 0.00001, else one
// digit, the rest, 'E', a sign and at least `digits` exponent digits; trailing zeros are dropped.
// Example: 1234.5678 at precision 6 gives "1234.57"; 1234567 at precision 4, digits 2 gives
// "1.235E+06".
QString FormatGeneral(double value, int precision, int digits, const QLocale& locale) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        return QStringLiteral("0");
    precision = std::clamp(precision, 1, 17);
    // The digits of the value, rounded half away from zero to `precision` significant ones.
    char buffer[64];
    // Twenty-six significant digits are printed so the rounding below is decided on decimal
    // digits, not by printf.
    std::snprintf(buffer, sizeof buffer, "%.25e", std::fabs(value));
    const QString text = QString::fromLatin1(buffer);
    const qsizetype e_at = text.indexOf(QLatin1Char('e'));
    int exponent = text.mid(e_at + 1).toInt();
    QString all = text.left(e_at);
    all.remove(QLatin1Char('.'));
    QByteArray digits_of = all.left(precision).toLatin1();
    if (all.at(precision) >= QLatin1Char('5')) {
        int i = precision - 1;
        // Nines carry into zeros; when every digit was a nine a leading 1 is added, the last digit
        // dropped and the exponent raised. Example: 9.9996 at precision 4 becomes "1000" with
        // exponent 1, printed as "10".
        while (i >= 0 && digits_of[i] == '9')
            digits_of[i--] = '0';
        if (i >= 0) {
            ++digits_of[i];
        } else {
            digits_of.prepend('1');
            digits_of.chop(1);
            ++exponent;
        }
    }
    const bool negative = value < 0;
    QString significant = QString::fromLatin1(digits_of);
    while (significant.size() > 1 && significant.endsWith(QLatin1Char('0')))
        significant.chop(1);
    const QString point = locale.decimalPoint();
    QString out;
    if (exponent < precision && std::fabs(value) >= 0.00001) {
        if (exponent < 0) {
            // Example: 0.00123 has exponent -3, giving "0." + "00" + "123".
            out = QStringLiteral("0") + point + QString(-exponent - 1, QLatin1Char('0')) +
                  significant;
        } else if (significant.size() <= exponent + 1) {
            out = significant + QString(exponent + 1 - significant.size(), QLatin1Char('0'));
        } else {
            out = significant.left(exponent + 1) + point + significant.mid(exponent + 1);
        }
    } else {
        out = significant.left(1);
        if (significant.size() > 1)
            out += point + significant.mid(1);
        QString power = QString::number(std::abs(exponent));
        if (power.size() < digits)
            power = QString(digits - power.size(), QLatin1Char('0')) + power;
        out += QStringLiteral("E") + (exponent < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
               power;
    }
    return negative ? QStringLiteral("-") + out : out;
}

StatisticsTexts StatisticsLabelTexts(const StatisticsSummary& summary, int channel,
                                     const StatisticsWords& words, const QLocale& locale) {
    StatisticsTexts t;
    if (summary.Count == 0)
        return t;
    t.Maximo = words.CadenaMax + QStringLiteral(" = ") +
               FormatFloat(QStringLiteral("#.## "), summary.Maximum, locale);
    t.Minimo = words.CadenaMin + QStringLiteral(" = ") +
               FormatFloat(QStringLiteral("#.## "), summary.Minimum, locale);
    t.MediaMuestral = QStringLiteral("m = ") + FormatGeneral(summary.Mean, 6, 2, locale);
    t.DesviacionTipica = QStringLiteral("s = ") + FormatGeneral(summary.Deviation, 6, 2, locale);
    // Channels above 3 are labelled in amps, the others in volts.
    const QString unit = channel > 3 ? words.CadenaAmps : words.CadenaVolts;
    t.Percentil5 = words.Percentile5 + FormatGeneral(summary.Percentile5, 4, 1, locale) +
                   QStringLiteral(" ") + unit;
    t.Percentil95 = words.Percentile95 + FormatGeneral(summary.Percentile95, 4, 1, locale) +
                    QStringLiteral(" ") + unit;
    if (summary.BandsKnown) {
        t.De85a110 =
            QStringLiteral("% [85% - 110%] = ") + FormatGeneral(summary.Band85, 4, 2, locale);
        t.De90a110 =
            QStringLiteral("% [90% - 110%] = ") + FormatGeneral(summary.Band90, 4, 2, locale);
    }
    return t;
}

} // namespace senvora
