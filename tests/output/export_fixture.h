/*
 * Builds small data sets for the export tests. ExportData owns the records, header, screens, type
 * counts and panel marks, plus a DataSetView that points back at them. Tests add records with Add,
 * AddValues or AddOneSet and mark shown strips with Strips, then call Export. Export runs
 * WriteTextExport into a QBuffer and returns the bytes as a string. AddEveryKind fills one
 * interval with every record kind, varying the content by row number so that missing, duplicated,
 * short and interleaved data all occur.
 */
#pragma once
// Small data sets for the export tests: records built field by field, a view over them, and the
// export run into memory.

#include "output/text_export.h"
#include "tests/support/add_record.h"

#include <QBuffer>
#include <QByteArray>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace senvora::test {

// 2026-03-05 10:00:00.000 plus whole minutes.
inline DateTime At(int minutes, int ms = 0) {
    // At(90) is 11:30 on the same day, as minutes are added as fractions of a day.
    return EncodeDate(2026, 3, 5) + EncodeTime(10, 0, 0, 0) + minutes * kOneMinute + ms / kMsPerDay;
}

class ExportData {
public:
    // Each panel's Marks pointer is aimed at this object's own marks, and the view window runs
    // 1000 minutes, from 10:00 to 16:40.
    ExportData() {
        for (int p = 0; p < kPanels; ++p)
            view.Marks[p] = &marks[p];
        view.WindowStart = At(0);
        view.WindowEnd = At(1000);
    }
    // Copying is deleted because the view and its Marks pointers refer to this object's members; a
    // copy would still point at the original.
    ExportData(const ExportData&) = delete;
    ExportData& operator=(const ExportData&) = delete;

    template <typename T> T& Add(DateTime time) { return test::AddRecord<T>(records, time); }

    // A value record with min, avg, max = base, base + 1, base + 2 on each listed channel.
    template <typename T = Medida>
    T& AddValues(DateTime time, std::initializer_list<int> channels, float base) {
        // Channel c gets min, avg and max of base + 10c plus 0, 1 and 2; for base 230, channel 2
        // holds 250, 251 and 252.
        T& record = Add<T>(time);
        for (int c : channels) {
            record.Present[c] = 1;
            record.Min[c] = base + c * 10;
            record.Avg[c] = base + c * 10 + 1;
            record.Max[c] = base + c * 10 + 2;
        }
        return record;
    }

    // For classes with one set of scalar values, only Present[0] is set and Min, Avg and Max take
    // the given numbers directly.
    template <typename T> T& AddOneSet(DateTime time, float min, float avg, float max) {
        T& record = Add<T>(time);
        record.Present[0] = 1;
        record.Min = min;
        record.Avg = avg;
        record.Max = max;
        return record;
    }

    void Strips(int panel, std::initializer_list<int> channels) {
        for (int c : channels)
            marks[panel].Created[c] = 1;
    }

    // Each ticked index sets that entry of ExportChoice. A failed WriteTextExport returns the
    // marker text instead of partial bytes, so a comparison against expected output fails visibly.
    std::string Export(std::initializer_list<int> ticked, const QLocale& locale,
                       const Words& words = EnglishWords()) const {
        ExportChoice boxes{};
        for (int box : ticked)
            boxes[box] = true;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const bool ok = WriteTextExport(buffer, view, boxes, locale, words);
        return ok ? buffer.data().toStdString() : std::string("<write failed>");
    }

    RecordList records;
    Configuration header;
    BitmapList screens;
    TypeCountArray counts{};
    std::array<PanelMarks, kPanels> marks{};
    ChannelFlags event_channels{};
    // The view is declared last so every member it refers to is constructed before it.
    DataSetView view{records, screens, header, 0, 0, 0, counts, {}, event_channels};
};

// Every strip of every panel the export reads.
inline void ShowEveryStrip(ExportData& d) {
    // Strips 0 to 7 are shown on all seven panels the export reads, and event channels are all
    // switched on.
    for (int panel : {kPanelVoltageAmps, kPanelHarmonics, kPanelPower, kPanelFlicker, kPanelThd,
                      kPanelEnergy, kPanelMainsSignaling})
        d.Strips(panel, {0, 1, 2, 3, 4, 5, 6, 7});
    d.event_channels.fill(1);
}

// One interval of a recording with every kind the export selects, all channels held. Now and
// then a kind is missing, a channel is not held, a spectrum is short, a kind comes twice, or
// an event falls between the values.
inline void AddEveryKind(ExportData& d, DateTime time, int row) {
    // wobble cycles through 0 to 2 in steps of 0.125 over 17 rows; row 5 gives 0.625.
    const float wobble = static_cast<float>(row % 17) * 0.125f;
    const std::initializer_list<int> all{0, 1, 2, 3, 4, 5, 6, 7};
    d.AddValues<Medida>(time, all, 230 + wobble);
    // Every fifth row adds a second Medida on channels 0 and 4, so the same kind appears twice in
    // one interval.
    if (row % 5 == 0)
        d.AddValues<Medida>(time, {0, 4}, 231 + wobble);
    d.AddValues<MedidaHalfCycle>(time, all, 229 + wobble);
    d.AddValues<MedidaDC>(time, {0, 4}, 0.5f);
    d.AddValues<MedidaFund>(time, all, 228 + wobble);
    d.AddValues<MedidaPeak>(time, all, 320);
    // Every seventh row gives distortion on channels 0 and 1 only.
    d.AddValues<Distorsion>(time, row % 7 == 0 ? std::initializer_list<int>{0, 1} : all, 2.5f);
    auto& spectrum = d.Add<Espectro>(time);
    for (int c = 0; c < 8; ++c) {
        spectrum.Present[c] = 1;
        // Rows with row % 7 == 3 carry 20 orders instead of 51, giving a short spectrum.
        spectrum.Orders[c].assign(row % 7 == 3 ? 20 : 51, 1.5f + wobble);
    }
    // Rows divisible by 3 have no frequency record.
    if (row % 3 != 0)
        d.AddOneSet<Frecuencia>(time, 49.95f, 50.0f + wobble / 100, 50.05f);
    d.AddOneSet<Desequilibrio>(time, 0.5f, 0.75f, 1.0f);
    d.AddOneSet<DesequilibrioAneg>(time, 1.5f, 1.75f, 2.0f);
    d.AddOneSet<SequencePosVolt>(time, 229, 230, 231);
    d.AddOneSet<SequenceNegVolt>(time, 1, 2, 3);
    d.AddOneSet<SequenceZeroVolt>(time, 0.5f, 0.75f, 1.0f);
    d.AddOneSet<SequencePosAmp>(time, 10, 11, 12);
    d.AddOneSet<SequenceNegAmp>(time, 0.25f, 0.5f, 0.75f);
    d.AddOneSet<SequenceZeroAmp>(time, 0.125f, 0.25f, 0.5f);
    d.AddValues<PActiva>(time, {0, 1, 2, 3}, 1200 + wobble);
    d.AddValues<PReactiva>(time, {0, 1, 2, 3}, 300);
    d.AddValues<SPower>(time, {0, 1, 2, 3}, 1250);
    d.AddValues<FactorPotencia>(time, {0, 1, 2, 3}, 0.95f);
    d.AddValues<DFactorPotencia>(time, {0, 1, 2, 3}, 0.97f);
    d.AddValues<CosenoPhi>(time, {0, 1, 2}, 0.98f);
    // Pst appears on every sixth row and Plt on every twelfth, each with only the first channels
    // present.
    if (row % 6 == 0) {
        auto& pst = d.Add<Pst>(time);
        pst.Present = {1, 1, 1, 1, 0, 0, 0, 0};
        pst.Value = {0.25f, 0.5f, 0.75f, 1.0f};
    }
    if (row % 12 == 0) {
        auto& plt = d.Add<Plt>(time);
        plt.Present = {1, 1, 1, 0, 0, 0, 0, 0};
        plt.Value = {0.5f, 0.5f, 0.5f};
    }
    d.AddValues<EActiva>(time, {0, 1, 2, 3}, 200);
    d.AddValues<EReactiva>(time, {0, 1, 2, 3}, 50);
    d.AddValues<Mains1V>(time, {0, 1, 2}, 1.5f);
    d.AddValues<Mains2V>(time, {0, 1, 2}, 1.25f);
    d.AddValues<Mains1>(time, {0, 1, 2}, 0.5f);
    d.AddValues<Mains2>(time, {0, 1, 2}, 0.25f);
    // On rows where row % 4 == 1, a dip, a transient and an interruption fall 30, 40 and 50
    // seconds into the interval, between the values. Row 9 gives an interruption duration of 1.2
    // because 9 % 3 == 0, while row 5 gives kOneMinute.
    if (row % 4 == 1) {
        auto& dip = d.Add<Dip>(time + 30 * kOneSecond);
        dip.Channel = static_cast<std::uint8_t>(row % 8);
        dip.Duration = 0.2 * kOneSecond;
        dip.Value = 150;
        auto& transient = d.Add<Transitorio>(time + 40 * kOneSecond);
        transient.Present[row % 8] = 1;
        d.Add<Interrupcion>(time + 50 * kOneSecond).Duration = row % 3 == 0 ? 1.2 : kOneMinute;
    }
}

inline QLocale English() {
    return QLocale(QLocale::English, QLocale::UnitedKingdom);
}
inline QLocale German() {
    return QLocale(QLocale::German, QLocale::Germany);
}

// German captions as the catalogs give them; every one fits Windows-1252.
inline Words GermanWords() {
    // Starting from the English words, only the captions listed here are replaced.
    Words w = EnglishWords();
    w.CadenaMin = "Min";
    w.CadenaAvg = "Mittel";
    w.CadenaMax = "Max";
    w.CadenaDate = "Datum";
    w.CadenaTime = "Zeit";
    w.CadenaType = "Art";
    w.CadenaDuration = "Dauer";
    w.CadenaTension = "Spannung";
    w.CadenaCorriente = "Strom";
    w.CadenaFrecuencia = "Frequenz";
    w.CadenaDip = "Einbruch";
    w.CadenaSwell = QString::fromUtf8("\xC3\x9C"
                                      "berh\xC3\xB6hung"); // Überhöhung
    w.CadenaInterruption = "Unterbrechung";
    return w;
}

} // namespace senvora::test
