#pragma once
// The Power and Energy strips of one phase (channels 0 to 2) or of the total (channel 3).

#include "charts/widgets/strip_context.h"
#include "platform/datetime.h"

#include <QString>

#include <array>
#include <cstdint>

class QCustomPlot;

namespace senvora {

enum PowerQuantity {
    kPowerActive,
    kPowerReactive,
    kPowerApparent,
    kPowerFactor,
    kDisplacementPowerFactor,
    kCosPhi,
    kPowerQuantities
};

// The record code of each power quantity: 'W', 'V', 'C', '1', '2', '3'.
char PowerCode(int quantity);

struct PowerStrip {
    std::array<bool, kPowerQuantities> Checked{};
    std::array<std::int64_t, kPowerQuantities> Counts{};
    // Series titles of the three powers (the boxes' captions) and trace colours.
    std::array<QString, 3> Captions{QStringLiteral("Active Power"),
                                    QStringLiteral("Reactive Power"),
                                    QStringLiteral("Apparent Power")};
    std::array<ColourTriple, kPowerQuantities> Colours{};
};

// Which axes carry checked quantities, for the vertical-scale menu items.
struct AxesInUse {
    bool Left = false;
    bool Right = false;
};

// `context.Panel` is the Power page's panel.
AxesInUse BuildPowerStrip(QCustomPlot& chart, const StripContext& context, const PowerStrip& strip,
                          int channel, DateTime from, DateTime to, bool legend);

struct EnergyStrip {
    bool Active = true;
    bool Reactive = true;
    // Fixed buckets of `Aggregation` days instead of the counter's trend.
    bool Aggregate = true;
    DateTime Aggregation = 25 * kOneSecond;
    QString ActiveCaption = QStringLiteral("Active Energy");
    QString ReactiveCaption = QStringLiteral("Reactive Energy");
    ColourRef ActiveColour = 0x008000;
    ColourRef ReactiveColour = 0xFF0000;
};

// `context.Panel` is the Energy page's panel.
void BuildEnergyStrip(QCustomPlot& chart, const StripContext& context, const EnergyStrip& strip,
                      int channel, DateTime from, DateTime to, bool legend);

} // namespace senvora
