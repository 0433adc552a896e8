/*
 * Turns a data set's records into what the two harmonics pages show: box states from record
 * counts, the chosen orders, a per-order histogram and a time evolution in buckets. Both
 * computations walk the window through ForEachPageRecord, which merges the page's per-tag position
 * lists, and read each record's channel through ValuesOf and ThdRecordValue. SelectionOf turns the
 * boxes into the plain selection that EvolutionOrders, HistogramBars and ComputeHarmonicsEvolution
 * read.
 */
#include "charts/harmonics.h"

#include "model/instrument_codes.h"
#include "model/record_tags.h"
#include "model/records.h"

#include <algorithm>
#include <cmath>

namespace senvora {

namespace {

// Subtracted from each bucket's end, so a record up to 10 ms short of a full step starts the next
// bucket; twice this is the fallback step, which gives buckets 10 ms long.
constexpr DateTime kBucketEpsilon = 10.0 / kMsPerDay; // 10 ms
// Clears a box entirely: both of its ControlState flags are false.
constexpr ControlState kOff{false, false};

bool ValidChannel(int channel) {
    return channel >= 0 && channel < kChannels;
}

// Calls `visit` for every record of the page's codes whose time lies in [from, to], in list
// order, looking only at records of those codes.
template <class Visit>
void ForEachPageRecord(const ChartRecords& records, const HarmonicsCodes& codes, DateTime from,
                       DateTime to, Visit visit) {
    // The index range [begin, end) can still hold records outside [from, to], so each visited
    // record's time is checked again below.
    const std::size_t begin = records.FirstCandidate(from);
    const std::size_t end = records.WalkEnd(begin, from, to);
    using Iterator = PositionList::const_iterator;
    struct Run {
        Iterator at;
        Iterator stop;
    };
    std::array<Run, 3> runs{};
    int count = 0;
    // A code of 0 means the page has no such records, as with the power page's Inter, so there are
    // at most three runs. Each run is the slice of that code's positions within [begin, end);
    // lower_bound needs each position list ascending.
    for (char code : {codes.Spectrum, codes.Thd, codes.Inter}) {
        if (code == 0)
            continue;
        const auto& positions = records.Positions(code);
        runs[static_cast<std::size_t>(count++)] = {
            std::lower_bound(positions.begin(), positions.end(), begin),
            std::lower_bound(positions.begin(), positions.end(), end)};
    }
    // A k-way merge: each turn takes the run with the smallest next index, so records come out in
    // list order across the codes. It ends once every run is used up.
    for (;;) {
        Run* next = nullptr;
        for (int r = 0; r < count; ++r) {
            Run& run = runs[static_cast<std::size_t>(r)];
            if (run.at != run.stop && (next == nullptr || *run.at < *next->at))
                next = &run;
        }
        if (next == nullptr)
            return;
        const std::size_t i = *next->at++;
        const DateTime t = records.Time(i);
        if (t >= from && t <= to)
            visit(i, t);
    }
}

// The values of channel c that a spectrum record offers: none when the channel is absent.
struct SpectrumValues {
    const float* values = nullptr;
    int count = 0;
};

// Yields nothing when the record is not an Espectro. The count is capped at kSpectrumOrders, so
// callers can index arrays of that size with any k below it.
SpectrumValues ValuesOf(const ChartRecords& records, std::size_t i, std::size_t c) {
    const Espectro* spectrum = records.As<Espectro>(i);
    if (spectrum == nullptr || !spectrum->Present[c])
        return {};
    const FloatSeries& orders = spectrum->Orders[c];
    return {orders.data(), static_cast<int>(std::min<std::size_t>(orders.size(), kSpectrumOrders))};
}

// The THD a spectrum implies: the root of the summed squares of orders 2 and up.
double ThdOf(const SpectrumValues& s) {
    // Orders 0 and 1 are left out. For example, 3 at order 2 and 4 at order 3 give sqrt(9 + 16) =
    // 5, and a spectrum of two or fewer values gives 0.
    double squares = 0;
    for (int k = 2; k < s.count; ++k)
        squares += static_cast<double>(s.values[k]) * s.values[k];
    return std::sqrt(squares);
}

// The THD line average of a THD record's channel; false when the channel is absent.
bool ThdRecordValue(const ChartRecords& records, std::size_t i, std::size_t c, double& value) {
    const Medida* thd = records.As<Medida>(i);
    if (thd == nullptr || !thd->Present[c])
        return false;
    value = thd->Avg[c];
    return true;
}

} // namespace

// The power page reads no interharmonics, so its Inter is 0 and ForEachPageRecord skips it.
HarmonicsCodes CodesOf(HarmonicsPage page) {
    if (page == HarmonicsPage::kPowerHarmonics)
        return {tag::kEspectroW, tag::kDistorsionW, 0};
    return {tag::kEspectro, tag::kDistorsion, tag::kInterEspectro};
}

void UpdateHarmonicsControls(HarmonicsControls& controls, const HarmonicsCounts& counts,
                             char tipo) {
    // A data set holding only interharmonics starts on them. This check comes before the Inter
    // check below, which clears the box only when there are no interharmonic records.
    if (counts.Spectra == 0 && counts.Thd == 0 && counts.Inter > 0)
        controls.Interharmonics.Checked = true;
    // Interharmonics and THD exclude each other. Otherwise THD and order 0 are enabled here, and
    // the checks below may undo that, so their order matters.
    if (controls.Interharmonics.Checked) {
        controls.Thd = kOff;
    } else {
        controls.Thd.Enabled = true;
        controls.Orders[0].Enabled = true;
    }
    // On kRecorder6480, orders 0 and 1 are cleared even though order 0 was just enabled above.
    if (tipo == instrument::kRecorder6480)
        controls.Orders[0] = controls.Orders[1] = kOff;
    // kRecorder6480 keeps its THD box without THD records, because on the Harmonics page its THD
    // is computed from spectra.
    if (counts.Thd == 0 && tipo != instrument::kRecorder6480)
        controls.Thd = kOff;
    if (counts.Inter == 0)
        controls.Interharmonics = kOff;
    if (counts.Spectra == 0 && counts.Inter == 0) {
        controls.Orders.fill(kOff);
        controls.Rest = kOff;
    }
}

void UpdatePowerHarmonicsControls(HarmonicsControls& controls, const HarmonicsCounts& counts) {
    if (counts.Thd == 0)
        controls.Thd = kOff;
    if (counts.Spectra == 0) {
        controls.Orders.fill(kOff);
        controls.Rest = kOff;
    }
    controls.Interharmonics = kOff;
}

HarmonicsSelection SelectionOf(const HarmonicsControls& controls) {
    HarmonicsSelection selection;
    selection.Thd = controls.Thd.Checked;
    for (int k = 0; k < kOrderBoxes; ++k)
        selection.Orders[static_cast<std::size_t>(k)] =
            controls.Orders[static_cast<std::size_t>(k)].Checked;
    selection.Rest = controls.Rest.Checked;
    selection.Interharmonics = controls.Interharmonics.Checked;
    return selection;
}

bool DefaultEvolutionChoice(HarmonicsControls& controls) {
    // Interharmonics is not looked at: only THD, Rest and the order boxes count as a choice. Order
    // 3's box gets checked without any look at whether it is enabled.
    if (controls.Thd.Checked || controls.Rest.Checked)
        return false;
    for (const ControlState& order : controls.Orders)
        if (order.Checked)
            return false;
    if (controls.Thd.Enabled)
        controls.Thd.Checked = true;
    else
        controls.Orders[3].Checked = true;
    return true;
}

std::vector<int> EvolutionOrders(const HarmonicsSelection& selection, char tipo) {
    // Rest covers orders 12 up to orders - 1, which is 40 on kClamp718 and 50 otherwise. For
    // example, boxes 3 and 5 with Rest on another instrument give 3, 5, 12, ..., 50.
    const int orders = tipo == instrument::kClamp718 ? 41 : kSpectrumOrders;
    std::vector<int> chosen;
    for (int k = 0; k < kOrderBoxes; ++k)
        if (selection.Orders[static_cast<std::size_t>(k)])
            chosen.push_back(k);
    if (selection.Rest)
        for (int k = kOrderBoxes; k < orders; ++k)
            chosen.push_back(k);
    return chosen;
}

std::uint32_t HarmonicOrderColour(int order) {
    // From order 2 on, each pair of orders shares a colour of this cycle.
    static constexpr std::uint32_t kCycle[] = {0xFF0000, 0x0000FF, 0x008000, 0xFFFF00,
                                               0x008080, 0x808080, 0x000000};
    if (order <= 0)
        return 0x000000;
    if (order == 1)
        return 0x00FFFF;
    // Orders 2 and 3 take kCycle[0], and 4 and 5 take kCycle[1]. The cycle repeats every 14
    // orders, so order 17 gives (15 / 2) % 7 = 0, the colour of orders 2 and 3.
    return kCycle[((order - 2) / 2) % 7];
}

void OrderValues::Add(double value) {
    // Non-finite values are dropped without being counted, so Count can be lower than the number
    // of values offered.
    if (!std::isfinite(value))
        return;
    // The first value sets both bounds, so the zero defaults never enter the range.
    if (Count == 0) {
        Minimum = Maximum = value;
    } else {
        Minimum = std::min(Minimum, value);
        Maximum = std::max(Maximum, value);
    }
    Sum += value;
    ++Count;
}

HarmonicsHistogram ComputeHarmonicsHistogram(const ChartRecords& records, HarmonicsPage page,
                                             bool interharmonics, char tipo, int channel,
                                             DateTime from, DateTime to) {
    HarmonicsHistogram histogram;
    if (!ValidChannel(channel))
        return histogram;
    const auto c = static_cast<std::size_t>(channel);
    const HarmonicsCodes codes = CodesOf(page);
    const bool harmonics = page == HarmonicsPage::kHarmonics;
    // For kRecorder6480 on the Harmonics page, each spectrum also yields a THD value through
    // ThdOf, alongside any THD records.
    const bool computed_thd = harmonics && tipo == instrument::kRecorder6480;
    auto add_spectrum = [&](const SpectrumValues& s) {
        // Only spectra that hold values for the channel get here. LongestSpectrum decides how far
        // Rest reaches in HistogramBars.
        histogram.LongestSpectrum = std::max(histogram.LongestSpectrum, s.count);
        for (int k = 0; k < s.count; ++k)
            histogram.Orders[static_cast<std::size_t>(k)].Add(s.values[k]);
    };
    ForEachPageRecord(records, codes, from, to, [&](std::size_t i, DateTime) {
        const char tag = records.Tag(i);
        if (tag == codes.Spectrum) {
            // With interharmonics chosen on the Harmonics page, plain spectra are skipped and
            // interharmonic spectra fill the same order slots instead. THD records are still used.
            if (harmonics && interharmonics)
                return;
            const SpectrumValues s = ValuesOf(records, i, c);
            if (s.count == 0)
                return;
            if (computed_thd)
                histogram.Thd.Add(ThdOf(s));
            add_spectrum(s);
        } else if (tag == codes.Thd) {
            double value = 0;
            if (ThdRecordValue(records, i, c, value))
                histogram.Thd.Add(value);
        } else if (interharmonics) {
            add_spectrum(ValuesOf(records, i, c));
        }
    });
    return histogram;
}

std::vector<HistogramBar> HistogramBars(const HarmonicsHistogram& histogram,
                                        const HarmonicsSelection& selection) {
    std::vector<HistogramBar> bars;
    auto add = [&](double x, const QString& label, const OrderValues& values) {
        // Mean divides by Count, so it is read only when Count is above 0. An empty order still
        // keeps its place and label.
        if (values.Count > 0)
            bars.push_back({x, label, values.Count, values.Mean(), values.Minimum, values.Maximum});
        else
            bars.push_back({x, label, 0, 0, 0, 0});
    };
    // Rest goes first, from the highest order down: with LongestSpectrum 51 it adds orders 50 to
    // 12 at x 52 to 14. THD then sits at x 1, left of order 0 at x 2.
    if (selection.Rest)
        for (int p = histogram.LongestSpectrum - 1; p >= kOrderBoxes; --p)
            add(p + 2, QString::number(p), histogram.Orders[static_cast<std::size_t>(p)]);
    if (selection.Thd)
        add(1, QStringLiteral("THD"), histogram.Thd);
    for (int k = 0; k < kOrderBoxes; ++k)
        if (selection.Orders[static_cast<std::size_t>(k)])
            add(k + 2, QString::number(k), histogram.Orders[static_cast<std::size_t>(k)]);
    return bars;
}

HarmonicsEvolution ComputeHarmonicsEvolution(const ChartRecords& records, HarmonicsPage page,
                                             const HarmonicsSelection& selection, char tipo,
                                             int channel, DateTime from, DateTime to,
                                             DateTime step) {
    HarmonicsEvolution evolution;
    // The THD line is added before any order, which is why thd_line below is 0 when THD is chosen.
    if (selection.Thd)
        evolution.Lines.push_back({-1, {}});
    // Maps each order to its line index, or to -1 when it is not drawn. offer ignores -1, so
    // spectrum values of orders not chosen fall away.
    std::array<int, kSpectrumOrders> line_of;
    line_of.fill(-1);
    for (int k : EvolutionOrders(selection, tipo)) {
        line_of[static_cast<std::size_t>(k)] = static_cast<int>(evolution.Lines.size());
        evolution.Lines.push_back({k, {}});
    }
    // This check comes after the lines are built, so an invalid channel still returns every chosen
    // line, each without points.
    if (!ValidChannel(channel))
        return evolution;
    const auto c = static_cast<std::size_t>(channel);
    const HarmonicsCodes codes = CodesOf(page);
    const bool harmonics = page == HarmonicsPage::kHarmonics;
    const bool computed_thd = harmonics && tipo == instrument::kRecorder6480;
    const bool inter = harmonics && selection.Interharmonics;
    // A step that is zero, negative, NaN or infinite becomes 20 ms.
    if (!(step > 0) || !std::isfinite(step))
        step = kBucketEpsilon * 2;

    // One bucket at a time: the highest value of each line since the bucket's first record.
    const std::size_t n = evolution.Lines.size();
    std::vector<double> highest(n, 0.0);
    std::vector<char> seen(n, 0);
    bool open = false;
    DateTime bucket_start = 0;
    DateTime bucket_end = 0;
    auto offer = [&](int line, double value) {
        if (line < 0 || !std::isfinite(value))
            return;
        const auto l = static_cast<std::size_t>(line);
        // The first value of a bucket replaces whatever highest holds, so leftovers from the
        // previous bucket, or the starting 0, never win over negative values.
        if (!seen[l] || value > highest[l])
            highest[l] = value;
        seen[l] = 1;
    };
    auto flush = [&] {
        // Only lines that got a value in this bucket gain a point, so lines can differ in point
        // count and times.
        for (std::size_t l = 0; l < n; ++l)
            if (seen[l]) {
                evolution.Lines[l].Points.push_back({bucket_start, highest[l]});
                seen[l] = 0;
            }
    };
    auto offer_orders = [&](const SpectrumValues& s) {
        for (int k = 0; k < s.count; ++k)
            offer(line_of[static_cast<std::size_t>(k)], s.values[k]);
    };
    const int thd_line = selection.Thd ? 0 : -1;

    ForEachPageRecord(records, codes, from, to, [&](std::size_t i, DateTime t) {
        // Set for every record in the window, even one skipped below for its tag or for a missing
        // channel.
        evolution.AnyRecord = true;
        // A bucket closes at the first record at or past bucket_end. With a 1 s step opened at t0,
        // the bucket ends at t0 + 0.99 s, so a record at t0 + 0.995 s opens a new bucket. A
        // skipped record still opens a bucket, and its time becomes the stamp.
        if (open && t >= bucket_end) {
            flush();
            open = false;
        }
        if (!open) {
            open = true;
            bucket_start = t;
            bucket_end = t + step - kBucketEpsilon;
        }
        const char tag = records.Tag(i);
        if (tag == codes.Spectrum) {
            if (inter)
                return;
            const SpectrumValues s = ValuesOf(records, i, c);
            if (s.count == 0)
                return;
            if (computed_thd)
                offer(thd_line, ThdOf(s));
            offer_orders(s);
        } else if (tag == codes.Thd) {
            double value = 0;
            if (ThdRecordValue(records, i, c, value))
                offer(thd_line, value);
        } else if (inter) {
            offer_orders(ValuesOf(records, i, c));
        }
    });
    // The last bucket has no later record to close it.
    if (open)
        flush();
    return evolution;
}

} // namespace senvora
