#pragma once
// The Statistics page's arithmetic: one channel's RMS values of a time window summarised as
// extremes, mean, deviation, percentiles, the shares inside the 85-110 % and 90-110 % bands of
// the nominal voltage, and a histogram. Nothing here draws.

#include "charts/chart_records.h"
#include "model/configuration.h"
#include "platform/datetime.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <vector>

namespace senvora {

// Which value of each record the page takes.
enum class StatisticsValue { kMaximum, kAverage, kMinimum };

// The page offers the four voltage inputs; a current compared with the nominal voltage would
// say nothing.
inline constexpr int kStatisticsChannels = 4;

// The values of channel c in [from, to]: every 'M' record with the channel present and, for
// the single-phase recorder ('1'), its half-cycle records ('G') too. Values that are not
// finite are left out; a channel outside 0..3 yields nothing.
std::vector<double> CollectStatisticsValues(const ChartRecords& records, int channel,
                                            StatisticsValue which, DateTime from, DateTime to,
                                            char tipo);

// PT × 1000 × VNom / ST; 0 when any of them is not positive (the bands are then unknown).
double StatisticsNominal(const Configuration& config);

// The histogram's bin width for (max - min) / 30: 0.005 under 0.005, otherwise an entry of
// the 1-2-5 table from 0.01 to 20000, the index clamped to the table.
double StatisticsBinWidth(double w0);

struct StatisticsBin {
    double X = 0; // the bin's centre
    int Count = 0;
};

struct StatisticsSummary {
    std::int64_t Count = 0;
    double Maximum = 0;
    double Minimum = 0;
    double Mean = 0;
    double Deviation = 0;
    double Percentile5 = 0;
    double Percentile95 = 0;
    double Width = 0;
    bool BandsKnown = false;
    double Band85 = 0; // percent of the values inside [85 %, 110 %] of the nominal
    double Band90 = 0;
    // From the lowest to the highest bin that holds a value, empty bins included.
    std::vector<StatisticsBin> Bars;
};

// Consumes the values (they are sorted). `nominal` 0 leaves the bands unknown.
StatisticsSummary SummariseStatistics(std::vector<double> values, double nominal);

// The platform's general number text: at most `precision` significant digits, trailing zeros
// and a needless decimal point dropped; fixed notation while the integer part has no more
// than `precision` digits and the magnitude is at least 0.00001, otherwise scientific with at
// least `digits` exponent digits.
QString FormatGeneral(double value, int precision, int digits, const QLocale& locale);

// The captions the page's labels are written with.
struct StatisticsWords {
    QString CadenaMax = QStringLiteral("Max");
    QString CadenaMin = QStringLiteral("Min");
    QString CadenaVolts = QStringLiteral("Volts");
    QString CadenaAmps = QStringLiteral("Amps");
    QString Percentile5 = QStringLiteral(" 5% percentile = ");
    QString Percentile95 = QStringLiteral("95% percentile = ");
};

struct StatisticsTexts {
    QString Maximo;
    QString Minimo;
    QString MediaMuestral;
    QString DesviacionTipica;
    QString Percentil5;
    QString Percentil95;
    QString De85a110; // empty when the bands are unknown
    QString De90a110;
};

StatisticsTexts StatisticsLabelTexts(const StatisticsSummary& summary, int channel,
                                     const StatisticsWords& words, const QLocale& locale);

} // namespace senvora
