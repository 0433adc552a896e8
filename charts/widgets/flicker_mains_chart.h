#pragma once
// The Flicker and Mains Signaling strips of one voltage channel (0 to 3).

#include "charts/widgets/strip_context.h"
#include "platform/datetime.h"

#include <QString>

#include <array>
#include <cstdint>

class QCustomPlot;

namespace senvora {

// Pst, Plt, Pst1min and PF5, in this order.
inline constexpr int kFlickerQuantities = 4;
// Mains signalling 1 and 2 in volts, then 1 and 2 in percent.
inline constexpr int kMainsQuantities = 4;

struct FlickerStrip {
    std::array<bool, kFlickerQuantities> Checked{};
    std::array<std::int64_t, kFlickerQuantities> Counts{};
    std::array<QString, kFlickerQuantities> Titles{QStringLiteral("Pst"), QStringLiteral("Plt"),
                                                   QStringLiteral("Pst1min"),
                                                   QStringLiteral("PF5")};
    std::array<ColourRef, kFlickerQuantities> Colours{};
};

// The flicker record codes: 'K', 'L', 'k', '5'.
char FlickerCode(int quantity);
// With nothing checked, every quantity that has records is checked.
void UpdateFlickerChecks(FlickerStrip& strip);

struct MainsStrip {
    std::array<bool, kMainsQuantities> Checked{};
    std::array<std::int64_t, kMainsQuantities> Counts{};
    std::array<QString, kMainsQuantities> Titles{
        QStringLiteral("Mains1V3s"), QStringLiteral("Mains2V3s"), QStringLiteral("Mains1%"),
        QStringLiteral("Mains2%")};
    std::array<ColourTriple, kMainsQuantities> Colours{};
};

// The mains signalling record codes: 'O', 'o', 'N', 'n'.
char MainsCode(int quantity);

// `context.Panel` is the Flicker page's panel.
void BuildFlickerStrip(QCustomPlot& chart, const StripContext& context, const FlickerStrip& strip,
                       int channel, DateTime from, DateTime to, bool legend);
// `context.Panel` is the Mains Signaling page's panel; quantities without records are drawn
// as unchecked (the caller unchecks their boxes).
void BuildMainsStrip(QCustomPlot& chart, const StripContext& context, const MainsStrip& strip,
                     int channel, DateTime from, DateTime to, bool legend);

} // namespace senvora
