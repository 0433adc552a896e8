/*
 * Writes the data window as tab-separated text to a device, in one of two modes, and separately
 * writes one transient's samples. Both modes build a header first, choose the export encoding from
 * the header, the words they may write and the locale's characters, then write the byte order mark
 * and header before the records. Value mode collects the ticked column groups and builds one row
 * per recording time, keeping cells per channel until a record with a later time closes the row;
 * events mode writes one line per event record. Every text goes into a ByteSink buffer that is
 * handed to the device once it passes a megabyte, and the progress step is asked every 4096
 * records and can stop the export.
 */
#include "output/text_export.h"

#include "model/instrument_codes.h"
#include "model/record_tags.h"
#include "output/export_encoding.h"
#include "platform/format.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace senvora {

namespace {

// The buffer size at which MaybeFlush hands the bytes to the device.
constexpr std::size_t kFlushBytes = 1 << 20;
// The records walked between two progress steps.
constexpr std::size_t kStepRecords = 4096;

// Asks the step at every block of records; false when it says to stop.
bool StepAt(const ProgressStep& step, std::size_t walked, std::size_t total) {
    // Only counts that are multiples of 4096 ask the step, 0 included, so the first record already
    // asks. For example, 4095 passes without asking and 4096 calls GoOn.
    return walked % kStepRecords != 0 ||
           GoOn(step, static_cast<std::int64_t>(walked), static_cast<std::int64_t>(total));
}

// ---- Byte output ---------------------------------------------------------------------------

// Collects the bytes of the export and hands them to the device in large pieces.
class ByteSink {
public:
    // The reserve leaves room past the flush size, so a row appended just before a flush can fit
    // without the buffer growing.
    explicit ByteSink(QIODevice& out) : out_(out) { buffer_.reserve(kFlushBytes + 4096); }

    // Writers append straight to this string and must call MaybeFlush or Flush afterwards for the
    // bytes to reach the device.
    std::string& Buffer() { return buffer_; }
    void Append(const std::string& bytes) { buffer_ += bytes; }
    void Append(const char* bytes) { buffer_ += bytes; }
    void Append(char byte) { buffer_ += byte; }

    // Hands over what has piled up once it is large; false after a refused write.
    bool MaybeFlush() { return buffer_.size() < kFlushBytes || Flush(); }
    // Loops because a device write may take fewer bytes than offered. A write of zero or fewer
    // bytes sets `failed_`, which stays set, so every later flush returns false at once. The
    // buffer is cleared even after a failure, dropping what was not written.
    bool Flush() {
        if (failed_)
            return false;
        const char* data = buffer_.data();
        qint64 left = static_cast<qint64>(buffer_.size());
        while (left > 0) {
            const qint64 written = out_.write(data, left);
            if (written <= 0) {
                failed_ = true;
                break;
            }
            data += written;
            left -= written;
        }
        buffer_.clear();
        return !failed_;
    }

private:
    QIODevice& out_;
    std::string buffer_;
    bool failed_ = false;
};

// A number text is plain ASCII in nearly every locale; only then is the slower conversion
// skipped.
void AppendText(std::string& out, const QString& text, ExportEncoding encoding) {
    // Any code unit of 0x80 or above sends the whole text through AppendEncoded; otherwise each
    // UTF-16 unit is copied as one byte.
    const QChar* chars = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (chars[i].unicode() >= 0x80) {
            AppendEncoded(out, text, encoding);
            return;
        }
    }
    for (qsizetype i = 0; i < size; ++i)
        out += static_cast<char>(chars[i].unicode());
}

// Returns the encoded bytes of a text, so that a word repeated within a line is converted only
// once.
std::string Bytes(const QString& text, ExportEncoding encoding) {
    std::string out;
    AppendText(out, text, encoding);
    return out;
}

// ---- Texts shared by both modes ------------------------------------------------------------

// "dd/mm/yyyy<TAB>hh:mm:ss <ms>ms"
void AppendTimeStamp(std::string& out, DateTime time, const QLocale& locale,
                     ExportEncoding encoding) {
    // The pattern is built once. The milliseconds follow as unpadded digits, so 7 ms gives " 7ms".
    static const QString pattern = QStringLiteral("dd/mm/yyyy\thh:mm:ss");
    AppendText(out, FormatDateTime(pattern, time, locale), encoding);
    out += ' ';
    out += std::to_string(DecodeTime(time).msec);
    out += "ms";
}

// The phase names depend on two things: whether the header's NomFa is 'E', and whether the wiring
// is line to line.
const QStringList& PhaseList(const Configuration& header, const Words& words) {
    const bool euro = header.NomFa == 'E';
    if (IsLineToLineWiring(header))
        return euro ? words.Fases_Euro_Delta : words.Fases_US_Delta;
    return euro ? words.Fases_Euro : words.Fases_US;
}

// An index outside the list gives a null text, so a missing phase name leaves the title blank
// instead of reading past the list.
QString ListLine(const QStringList& list, int line) {
    return line >= 0 && line < list.size() ? list[line] : QString();
}

// ---- Value mode ----------------------------------------------------------------------------

enum class GroupKind {
    Triple,      // min, avg, max per flagged channel of the range
    Dc,          // one triple of a fixed channel
    OneValueSet, // frequency and unbalance: one min, avg, max
    Single,      // Pst and Plt: one value per flagged channel
    Harmonics,   // one value per order and flagged channel
};

// `box` indexes the export choice and names the columns, `tag` selects the records that fill them,
// and `first` to `last` is the channel range, narrowed by the Created flags of `panel` for Triple,
// Single and Harmonics groups.
struct GroupSpec {
    int box;
    char tag;
    GroupKind kind;
    int first; // channel range (inclusive)
    int last;
    int panel;
};

// In column order. Box 8 (THD) spans both halves; its titles switch name at channel 4.
constexpr std::array<GroupSpec, 34> kGroups{{
    {0, tag::kMedida, GroupKind::Triple, 0, 3, kPanelVoltageAmps},
    {1, tag::kMedidaHalfCycle, GroupKind::Triple, 0, 3, kPanelVoltageAmps},
    {2, tag::kMedidaDC, GroupKind::Dc, 0, 0, kPanelVoltageAmps},
    {3, tag::kMedidaFund, GroupKind::Triple, 0, 3, kPanelVoltageAmps},
    {4, tag::kMedida, GroupKind::Triple, 4, 7, kPanelVoltageAmps},
    {5, tag::kMedidaHalfCycle, GroupKind::Triple, 4, 7, kPanelVoltageAmps},
    {6, tag::kMedidaDC, GroupKind::Dc, 4, 4, kPanelVoltageAmps},
    {7, tag::kMedidaFund, GroupKind::Triple, 4, 7, kPanelVoltageAmps},
    {11, tag::kFrecuencia, GroupKind::OneValueSet, 0, 0, 0},
    {12, tag::kDesequilibrio, GroupKind::OneValueSet, 0, 0, 0},
    {13, tag::kDesequilibrioAneg, GroupKind::OneValueSet, 0, 0, 0},
    {14, tag::kSequencePosVolt, GroupKind::OneValueSet, 0, 0, 0},
    {15, tag::kSequenceNegVolt, GroupKind::OneValueSet, 0, 0, 0},
    {16, tag::kSequenceZeroVolt, GroupKind::OneValueSet, 0, 0, 0},
    {17, tag::kSequencePosAmp, GroupKind::OneValueSet, 0, 0, 0},
    {18, tag::kSequenceNegAmp, GroupKind::OneValueSet, 0, 0, 0},
    {19, tag::kSequenceZeroAmp, GroupKind::OneValueSet, 0, 0, 0},
    {20, tag::kPActiva, GroupKind::Triple, 0, 3, kPanelPower},
    {21, tag::kPReactiva, GroupKind::Triple, 0, 3, kPanelPower},
    {22, tag::kSPower, GroupKind::Triple, 0, 3, kPanelPower},
    {23, tag::kFactorPotencia, GroupKind::Triple, 0, 3, kPanelPower},
    {24, tag::kDFactorPotencia, GroupKind::Triple, 0, 3, kPanelPower},
    {25, tag::kCosenoPhi, GroupKind::Triple, 0, 2, kPanelPower},
    {26, tag::kPst, GroupKind::Single, 0, 3, kPanelFlicker},
    {27, tag::kPlt, GroupKind::Single, 0, 3, kPanelFlicker},
    {28, tag::kEActiva, GroupKind::Triple, 0, 3, kPanelEnergy},
    {29, tag::kEReactiva, GroupKind::Triple, 0, 3, kPanelEnergy},
    {30, tag::kMains1V, GroupKind::Triple, 0, 2, kPanelMainsSignaling},
    {31, tag::kMains2V, GroupKind::Triple, 0, 2, kPanelMainsSignaling},
    {32, tag::kMains1, GroupKind::Triple, 0, 2, kPanelMainsSignaling},
    {33, tag::kMains2, GroupKind::Triple, 0, 2, kPanelMainsSignaling},
    {8, tag::kDistorsion, GroupKind::Triple, 0, 7, kPanelThd},
    {9, tag::kEspectro, GroupKind::Harmonics, 0, 3, kPanelHarmonics},
    {10, tag::kEspectro, GroupKind::Harmonics, 4, 7, kPanelHarmonics},
}};

constexpr int kFirstPowerBox = 20;
constexpr int kLastPowerBox = 24;
constexpr int kEnergyBoxes[] = {28, 29};
constexpr int kPstBox = 26;
constexpr int kPltBox = 27;

// True for boxes 20 to 24, 28 and 29; in these groups channel 3 is titled with the fifth phase
// name instead of its own.
bool IsPowerTitled(int box) {
    return (box >= kFirstPowerBox && box <= kLastPowerBox) || box == kEnergyBoxes[0] ||
           box == kEnergyBoxes[1];
}

// One ticked column group: its channels, its titles and the cells of the row being built. The
// cells are kept per channel (per order and channel in harmonic groups), so that a second
// record of the kind in the row replaces only the channels it holds.
struct Group {
    GroupSpec spec;
    std::vector<int> channels;
    // The default 0 to -1 is an empty order range, used by every group that is not a harmonic one.
    int orders_first = 0; // harmonic groups
    int orders_last = -1;
    // The number of tabs written for the group when no record of its tag fell in the row.
    int columns = 0;
    // Three for min, avg and max; one for Single and Harmonics groups.
    int cells_per_part = 3;
    std::vector<std::string> parts; // each cell followed by a tab; empty while nothing holds it
    bool filled = false;            // a record of the kind fell in the row
};

// Builds the value rows. Each periodic record of the window is routed by its tag to the groups
// that show it, fills their cells, and stays pending until a record with a later time closes the
// row and stamps it with the pending time.
class ValueExport {
public:
    ValueExport(const DataSetView& view, const ExportChoice& boxes, const QLocale& locale,
                const Words& words)
        : view_(view), locale_(locale), words_(words), phases_(PhaseList(view.Header, words)) {
        // The clamp instrument lists harmonic orders 0 to 40; every other instrument lists 2 to
        // 50.
        const bool clamp = view.Header.Tipo == instrument::kClamp718;
        for (const GroupSpec& spec : kGroups) {
            if (!boxes[spec.box])
                continue;
            Group group{};
            group.spec = spec;
            // Dc and OneValueSet groups take their single channel whatever the panel flags say;
            // the other kinds keep only the channels of their range that the panel created.
            if (spec.kind == GroupKind::Dc || spec.kind == GroupKind::OneValueSet) {
                group.channels.push_back(spec.first);
            } else {
                for (int c = spec.first; c <= spec.last; ++c)
                    if (view.PanelMarksOf(spec.panel).Created[c])
                        group.channels.push_back(c);
            }
            // A Triple group with 3 created channels gets 3 parts and 9 columns. A non-clamp
            // harmonic group with 4 channels gets 49 orders times 4, that is 196 parts, and 196
            // columns.
            std::size_t parts = group.channels.size();
            if (spec.kind == GroupKind::Harmonics) {
                group.orders_first = clamp ? 0 : 2;
                group.orders_last = clamp ? 40 : 50;
                parts *= static_cast<std::size_t>(group.orders_last - group.orders_first + 1);
            }
            if (spec.kind == GroupKind::Single || spec.kind == GroupKind::Harmonics)
                group.cells_per_part = 1;
            group.parts.resize(parts);
            group.columns = static_cast<int>(parts) * group.cells_per_part;
            groups_.push_back(std::move(group));
        }
        // Several groups can share a tag: kMedida feeds boxes 0 and 4, and kEspectro feeds boxes 9
        // and 10. One record therefore fills both the voltage and the current half.
        for (int i = 0; i < static_cast<int>(groups_.size()); ++i)
            by_tag_[static_cast<unsigned char>(groups_[i].spec.tag)].push_back(i);
        // When only Pst and Plt are ticked, rows in which neither received a record are left out.
        // With any other choice, such rows are still written, holding only the time stamp and
        // tabs.
        flicker_only_ =
            !groups_.empty() && std::all_of(groups_.begin(), groups_.end(), [](const Group& g) {
                return g.spec.box == kPstBox || g.spec.box == kPltBox;
            });
        // The header holds every word the rows do not; the rows add the locale's separators.
        header_ = Header();
        encoding_ = ChooseExportEncoding({header_, LocaleCharacters(locale)});
    }

    // The header ends without a line break; each row starts with "\r\n", so the first row ends the
    // header line.
    void WriteHeader(std::string& out) const {
        out += ByteOrderMark(encoding_);
        AppendEncoded(out, header_, encoding_);
    }

    // Rows follow the list order, so records of one time must be adjacent to share a row. For
    // example, times 10, 10 and 20 give a row at 10 holding both records, then a row at 20 closed
    // after the loop. A stop from the step returns false without flushing what is buffered.
    bool WriteRows(ByteSink& sink, const ProgressStep& step) {
        const RecordList& records = view_.Records;
        const BaseEvent* pending = nullptr; // the last periodic record of the row being built
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!StepAt(step, i, records.size()))
                return false;
            const BaseEvent* record = records[i].get();
            if (!IsPeriodicInWindow(record))
                continue;
            if (pending != nullptr && record->Time > pending->Time) {
                EndRow(sink.Buffer(), pending->Time);
                if (!sink.MaybeFlush())
                    return false;
            }
            AddRecord(*record);
            pending = record;
        }
        // The last row is closed here but not flushed; the caller's final Flush writes it.
        if (pending != nullptr)
            EndRow(sink.Buffer(), pending->Time);
        return true;
    }

private:
    // Event records are left to events mode, and the window bounds include both ends.
    bool IsPeriodicInWindow(const BaseEvent* record) const {
        return record != nullptr && !IsEventLetter(record->Tag) &&
               record->Time >= view_.WindowStart && record->Time <= view_.WindowEnd;
    }

    // Channels 4 to 7 reuse the names of channels 0 to 3.
    QString PhaseName(int channel) const { return ListLine(phases_, channel % 4); }

    // Date and Time are two titles because the time stamp puts a tab between date and time.
    QString Header() const {
        QString out = words_.CadenaDate + u'\t' + words_.CadenaTime + u'\t';
        for (const Group& group : groups_)
            WriteTitles(out, group);
        return out;
    }

    // The titles written per kind must match the cells EndRow writes: three per channel for
    // Triple, three for Dc and OneValueSet, one per channel for Single, and one per order and
    // channel for Harmonics. Harmonic titles are order-major, the same order as the parts.
    void WriteTitles(QString& out, const Group& group) const {
        const GroupSpec& spec = group.spec;
        const bool kq6480 = view_.Header.Tipo == instrument::kRecorder6480;
        const QString& min = words_.CadenaMin;
        const QString& avg = words_.CadenaAvg;
        const QString& max = words_.CadenaMax;
        const auto triple = [&](const QString& name, const QString& phase) {
            for (const QString* which : {&min, &avg, &max}) {
                out += name + u' ' + phase + u' ' + *which + u'\t';
            }
        };
        switch (spec.kind) {
        case GroupKind::Triple:
            for (int c : group.channels) {
                QString phase = PhaseName(c);
                // On the kRecorder6480 instrument, channel 1 of boxes up to 8 is titled N.
                if (IsPowerTitled(spec.box) && c == 3)
                    phase = ListLine(phases_, 4);
                else if (kq6480 && c == 1 && spec.box <= 8)
                    phase = QStringLiteral("N");
                triple(GroupName(spec.box, c), phase);
            }
            return;
        case GroupKind::Dc:
            triple(GroupName(spec.box, spec.first), PhaseName(spec.first));
            return;
        // Box 11 has no unbalance kind, so it gets the frequency titles.
        case GroupKind::OneValueSet:
            for (const QString* which : {&min, &avg, &max}) {
                const QString kind = UnbalanceKind(spec.box);
                const QString title =
                    kind.isNull() ? words_.CadenaFrecuencia + u' ' + *which
                                  : words_.CadenaDesequilibrio + u' ' + kind + u' ' + *which;
                out += title + u'\t';
            }
            return;
        case GroupKind::Single:
            for (int c : group.channels) {
                out += GroupName(spec.box, c) + u' ' + PhaseName(c) + u'\t';
            }
            return;
        case GroupKind::Harmonics:
            for (int order = group.orders_first; order <= group.orders_last; ++order) {
                // The order number follows the name directly; order 3 gives the name with "3"
                // appended, then the phase.
                const QString name = GroupName(spec.box, 0) + QString::number(order);
                for (int c : group.channels) {
                    out += name + u' ' + PhaseName(c) + u'\t';
                }
            }
            return;
        }
    }

    // Boxes 11 to 19 fall to the null default; their titles come from UnbalanceKind instead. The
    // Pst and Plt names end with a blank, so their titles carry two blanks before the phase.
    QString GroupName(int box, int channel) const {
        const Words& w = words_;
        switch (box) {
        case 0:
            return w.CadenaTension;
        case 1:
            return w.CadenaMedioCiclo + QStringLiteral(" V RMS");
        case 2:
            return w.CadenaTension + u' ' + w.CadenaDC;
        case 3:
            return w.CadenaTension + u' ' + w.CadenaFundamental;
        case 4:
            return w.CadenaCorriente;
        case 5:
            return w.CadenaMedioCiclo + QStringLiteral(" A RMS");
        case 6:
            return w.CadenaCorriente + u' ' + w.CadenaDC;
        case 7:
            return w.CadenaCorriente + u' ' + w.CadenaFundamental;
        case 8:
            return channel < 4 ? QStringLiteral("THD V") : QStringLiteral("THD A");
        case 9:
            return w.CadenaArmonicoTension;
        case 10:
            return w.CadenaArmonicoCorriente;
        case 20:
            return w.CadenaPActiva;
        case 21:
            return w.CadenaPReactiva;
        case 22:
            return w.CadenaSPower;
        case 23:
            return w.CadenaFPotencia;
        case 24:
            return QStringLiteral("DPF");
        case 25:
            return QStringLiteral("Cos Phi");
        case 26:
            return w.CadenaPst + u' ';
        case 27:
            return w.CadenaPlt + u' ';
        case 28:
            return w.CadenaEActiva;
        case 29:
            return w.CadenaEReactiva;
        case 30:
            return w.CadenaSignaling + w.Cadena1V3s;
        case 31:
            return w.CadenaSignaling + w.Cadena2V3s;
        case 32:
            return w.CadenaSignaling + w.CadenaMains1;
        case 33:
            return w.CadenaSignaling + w.CadenaMains2;
        default:
            return QString();
        }
    }

    // The unbalance kind of boxes 12 to 19; a null text for the frequency box.
    QString UnbalanceKind(int box) const {
        const Words& w = words_;
        switch (box) {
        case 12:
            return w.CadenaVn;
        case 13:
            return w.CadenaAn;
        case 14:
            return w.CadenaVpos;
        case 15:
            return w.CadenaVneg;
        case 16:
            return w.CadenaVzero;
        case 17:
            return w.CadenaApos;
        case 18:
            return w.CadenaAneg;
        case 19:
            return w.CadenaAzero;
        default:
            return QString();
        }
    }

    // Every cell ends with a tab, so a part is its cells back to back.
    void Cell(std::string& out, float value) {
        AppendText(out, FormatFloat(number_pattern_, static_cast<double>(value), locale_),
                   encoding_);
        out += '\t';
    }

    // Every group of the tag is marked filled even when the record holds none of its channels;
    // such a group then writes its empty parts as tabs.
    void AddRecord(const BaseEvent& record) {
        for (int index : by_tag_[static_cast<unsigned char>(record.Tag)]) {
            Group& group = groups_[index];
            group.filled = true;
            FillCells(group, record);
        }
    }

    // Writes the parts of the channels the record holds; the others keep what they hold.
    void FillCells(Group& group, const BaseEvent& record) {
        std::vector<std::string>& parts = group.parts;
        switch (group.spec.kind) {
        case GroupKind::Triple:
        case GroupKind::Dc: {
            const auto* m = dynamic_cast<const Medida*>(&record);
            for (std::size_t k = 0; k < group.channels.size(); ++k) {
                const int c = group.channels[k];
                if (m == nullptr || !m->Present[c])
                    continue;
                parts[k].clear();
                Cell(parts[k], m->Min[c]);
                Cell(parts[k], m->Avg[c]);
                Cell(parts[k], m->Max[c]);
            }
            return;
        }
        // Only Desequilibrio records with channel 0 present fill these groups, whatever box they
        // belong to.
        case GroupKind::OneValueSet: {
            const auto* u = dynamic_cast<const Desequilibrio*>(&record);
            if (u == nullptr || !u->Present[0])
                return;
            parts[0].clear();
            Cell(parts[0], u->Min);
            Cell(parts[0], u->Avg);
            Cell(parts[0], u->Max);
            return;
        }
        case GroupKind::Single: {
            const auto* p = dynamic_cast<const Pst*>(&record);
            for (std::size_t k = 0; k < group.channels.size(); ++k) {
                const int c = group.channels[k];
                if (p == nullptr || !p->Present[c])
                    continue;
                parts[k].clear();
                Cell(parts[k], p->Value[c]);
            }
            return;
        }
        // Orders past the end of a channel's series keep what they held. For a non-clamp group
        // with 2 channels, order 5 of channel index 1 lands in part (5 - 2) * 2 + 1 = 7.
        case GroupKind::Harmonics: {
            const auto* a = dynamic_cast<const Espectro*>(&record);
            if (a == nullptr)
                return;
            const std::size_t channels = group.channels.size();
            for (std::size_t k = 0; k < channels; ++k) {
                const int c = group.channels[k];
                if (!a->Present[c])
                    continue;
                const FloatSeries& orders = a->Orders[c];
                for (int order = group.orders_first;
                     order <= group.orders_last && static_cast<std::size_t>(order) < orders.size();
                     ++order) {
                    std::string& part =
                        parts[static_cast<std::size_t>(order - group.orders_first) * channels + k];
                    part.clear();
                    Cell(part, orders[static_cast<std::size_t>(order)]);
                }
            }
            return;
        }
        }
    }

    // An unfilled group writes only its column count in tabs, for example 9 for a Triple group of
    // 3 channels; a filled group writes each part, or `cells_per_part` tabs for a part that is
    // empty. The reset below runs whether or not the row was written.
    void EndRow(std::string& out, DateTime time) {
        bool write = true;
        if (flicker_only_)
            write = std::any_of(groups_.begin(), groups_.end(),
                                [](const Group& g) { return g.filled; });
        if (write) {
            out += "\r\n";
            AppendTimeStamp(out, time, locale_, encoding_);
            out += '\t';
            for (const Group& group : groups_) {
                if (!group.filled) {
                    out.append(static_cast<std::size_t>(group.columns), '\t');
                    continue;
                }
                for (const std::string& part : group.parts) {
                    if (part.empty())
                        out.append(static_cast<std::size_t>(group.cells_per_part), '\t');
                    else
                        out += part;
                }
            }
        }
        // Unfilled groups are skipped because their parts were already cleared at the previous
        // row.
        for (Group& group : groups_) {
            if (!group.filled)
                continue;
            for (std::string& part : group.parts)
                part.clear();
            group.filled = false;
        }
    }

    const DataSetView& view_;
    const QLocale& locale_;
    const Words& words_;
    const QStringList& phases_;
    const QString number_pattern_ = QStringLiteral("#.##0");
    std::vector<Group> groups_;
    // One list of group indexes per byte value of the tag, indexed through unsigned char so that
    // every char value falls in range.
    std::array<std::vector<int>, 256> by_tag_;
    bool flicker_only_ = false;
    QString header_;
    ExportEncoding encoding_ = ExportEncoding::Windows1252;
};

// ---- Events mode ---------------------------------------------------------------------------

// An event's duration: hours, minutes and seconds when the hours are not 0, else minutes,
// seconds and milliseconds; from one day on, days, hours and minutes, so that no form ever
// drops the days.
std::string DurationText(double duration) {
    // The duration is multiplied by kMsPerDay and rounded, then split with 86400000 ms per day. A
    // non-finite or non-positive duration gives 0, and the 1.0e6 bound keeps the product within
    // llround's range. For example, 3723004 ms gives "1h.2m.3s." and 61500 ms gives
    // "1m.1s.500ms."; each result ends with a tab.
    long long total_ms = 0;
    if (std::isfinite(duration) && duration > 0)
        total_ms = std::llround(std::min(duration, 1.0e6) * kMsPerDay);
    const long long day_ms = 86400000LL;
    const long long days = total_ms / day_ms;
    const long long in_day = total_ms % day_ms;
    const long long hours = in_day / 3600000;
    const long long minutes = in_day / 60000 % 60;
    const long long seconds = in_day / 1000 % 60;
    const long long ms = in_day % 1000;
    std::string text;
    if (days >= 1) {
        text = std::to_string(days) + "day " + std::to_string(hours) + "h." +
               std::to_string(minutes) + "m.";
    } else if (hours != 0) {
        text = std::to_string(hours) + "h." + std::to_string(minutes) + "m." +
               std::to_string(seconds) + "s.";
    } else {
        text = std::to_string(minutes) + "m." + std::to_string(seconds) + "s." +
               std::to_string(ms) + "ms.";
    }
    return text + '\t';
}

// Writes one line per dip, swell, rapid voltage change, interruption, no-measurement or transient
// record in the window; records of any other tag produce nothing.
class EventExport {
public:
    // `header_` is built in the initializer list from `view_`, `words_` and `phases_`. This works
    // only because those members are declared before it, and `encoding_`, declared after it, reads
    // the finished header.
    EventExport(const DataSetView& view, const QLocale& locale, const Words& words)
        : view_(view), locale_(locale), words_(words), phases_(PhaseList(view.Header, words)),
          header_(Header()),
          encoding_(ChooseExportEncoding(
              {header_, words.CadenaDip, words.CadenaLowCurrent, words.CadenaSwell,
               words.CadenaHighCurrent, words.CadenaRapidVoltageChange, words.CadenaInterruption,
               words.CadenaNoMeasurements, words.CadenaTransient, LocaleCharacters(locale)})) {}

    // Unlike value mode, this header already ends its line.
    void WriteHeader(std::string& out) const {
        out += ByteOrderMark(encoding_);
        AppendEncoded(out, header_, encoding_);
    }

    // Unlike value mode there is no grouping by time, and each written line is followed by a flush
    // check.
    bool WriteLines(ByteSink& sink, const ProgressStep& step) {
        const RecordList& records = view_.Records;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!StepAt(step, i, records.size()))
                return false;
            const BaseEvent* record = records[i].get();
            if (record == nullptr || record->Time < view_.WindowStart ||
                record->Time > view_.WindowEnd)
                continue;
            WriteLine(sink.Buffer(), *record);
            if (!sink.MaybeFlush())
                return false;
        }
        return true;
    }

private:
    // After Date, Time, Type and Duration comes one column per shown event channel. On the
    // kRecorder6480 instrument, channels 0 and 1 are titled L1 and N.
    QString Header() const {
        QString out;
        for (const QString* title :
             {&words_.CadenaDate, &words_.CadenaTime, &words_.CadenaType, &words_.CadenaDuration})
            out += *title + u'\t';
        const bool kq6480 = view_.Header.Tipo == instrument::kRecorder6480;
        for (int c = 0; c < kChannels; ++c) {
            if (!view_.EventChannelShown[c])
                continue;
            if (kq6480 && c == 0)
                out += QStringLiteral("L1");
            else if (kq6480 && c == 1)
                out += QStringLiteral("N");
            else
                out += ListLine(phases_, c % 4);
            out += u'\t';
        }
        return out + QStringLiteral("\r\n");
    }

    void Begin(std::string& out, const BaseEvent& record, const QString& kind) const {
        AppendTimeStamp(out, record.Time, locale_, encoding_);
        out += '\t';
        AppendText(out, kind, encoding_);
        out += '\t';
    }

    // Writes one cell per shown channel: the record's channel gets the value and every other
    // channel gets "#". If the record's channel is not shown, every cell is "#".
    void ValueCells(std::string& out, int channel, float value) const {
        for (int c = 0; c < kChannels; ++c) {
            if (!view_.EventChannelShown[c])
                continue;
            if (c == channel) {
                AppendText(out, FormatFloat(QStringLiteral("#.##0"), value, locale_), encoding_);
                out += '\t';
            } else {
                out += "#\t";
            }
        }
    }

    void WriteLine(std::string& out, const BaseEvent& record) const {
        switch (record.Tag) {
        case tag::kDip:
        case tag::kPico: {
            const auto* dip = dynamic_cast<const Dip*>(&record);
            if (dip == nullptr)
                return;
            // Channels above 3 are currents, so their dips and swells take the low-current and
            // high-current words.
            const bool current = dip->Channel > 3;
            const QString& kind = record.Tag == tag::kDip
                                      ? (current ? words_.CadenaLowCurrent : words_.CadenaDip)
                                      : (current ? words_.CadenaHighCurrent : words_.CadenaSwell);
            Begin(out, record, kind);
            out += DurationText(dip->Duration);
            ValueCells(out, dip->Channel, dip->Value);
            break;
        }
        case tag::kVRT: {
            const auto* change = dynamic_cast<const VRT*>(&record);
            // Changes on current channels are skipped; the tab below leaves the duration cell
            // empty.
            if (change == nullptr || change->Channel > 3)
                return;
            Begin(out, record, words_.CadenaRapidVoltageChange);
            out += '\t';
            ValueCells(out, change->Channel, change->Value);
            break;
        }
        case tag::kInterrupcion:
        case tag::kSinMedidas: {
            const auto* gap = dynamic_cast<const Interrupcion*>(&record);
            if (gap == nullptr)
                return;
            Begin(out, record,
                  record.Tag == tag::kInterrupcion ? words_.CadenaInterruption
                                                   : words_.CadenaNoMeasurements);
            out += DurationText(gap->Duration);
            // Marks the interrupted channel with "0" and leaves the other shown cells empty.
            for (int c = 0; c < kChannels; ++c)
                if (view_.EventChannelShown[c])
                    out += c == gap->Channel ? "0\t" : "\t";
            break;
        }
        case tag::kTransitorio: {
            const auto* transient = dynamic_cast<const Transitorio*>(&record);
            if (transient == nullptr)
                return;
            Begin(out, record, words_.CadenaTransient);
            out += '\t';
            // The transient word is encoded once, then repeated in each shown channel the
            // transient holds.
            const std::string kind = Bytes(words_.CadenaTransient, encoding_);
            for (int c = 0; c < kChannels; ++c) {
                if (!view_.EventChannelShown[c])
                    continue;
                if (transient->Present[c])
                    out += kind;
                out += '\t';
            }
            break;
        }
        default:
            return;
        }
        // Reached only by kinds that wrote a line; the early returns above write nothing at all.
        out += "\r\n";
    }

    const DataSetView& view_;
    const QLocale& locale_;
    const Words& words_;
    const QStringList& phases_;
    const QString header_;
    const ExportEncoding encoding_;
};

} // namespace

// A ticked events box selects events mode, and every other box is then ignored. False means a stop
// or a failed write; buffers flushed earlier are already on the device.
bool WriteTextExport(QIODevice& out, const DataSetView& view, const ExportChoice& boxes,
                     const QLocale& locale, const Words& words, const ProgressStep& step) {
    ByteSink sink(out);
    if (boxes[kExportEventsBox]) {
        EventExport events(view, locale, words);
        events.WriteHeader(sink.Buffer());
        if (!events.WriteLines(sink, step))
            return false;
    } else {
        ValueExport values(view, boxes, locale, words);
        values.WriteHeader(sink.Buffer());
        if (!values.WriteRows(sink, step))
            return false;
    }
    return sink.Flush();
}

// Writes one column per channel that is both present and shown, with as many rows as the longest
// listed series. Shorter series leave empty cells, and the time column is the row number over the
// sample rate, in seconds.
bool WriteTransientExport(QIODevice& out, const Transitorio& transient, const ChannelFlags& shown,
                          int sample_rate, const QLocale& locale) {
    std::vector<int> listed;
    std::size_t rows = 0;
    for (int c = 0; c < kChannels; ++c) {
        if (transient.Present[c] && shown[c]) {
            listed.push_back(c);
            rows = std::max(rows, transient.Samples[c].size());
        }
    }
    // The titles are English in every language; only the locale's separators could need UTF-8.
    const ExportEncoding encoding = ChooseExportEncoding({LocaleCharacters(locale)});
    ByteSink sink(out);
    std::string& text = sink.Buffer();
    text += ByteOrderMark(encoding);
    text += "Time\t";
    for (int c : listed)
        text += "Channel " + std::to_string(c + 1) + '\t';
    text += "\r\n";

    // At 32000 or 38400 samples per second a sample lasts less than a tenth of a millisecond,
    // so the time takes up to eight decimals; at least four are always written.
    const QString time_pattern = QStringLiteral("#.###0####");
    const QString sample_pattern = QStringLiteral("#.###0");
    // A non-positive rate makes every time 0. At 32000 samples per second, row 3 gives 0.00009375
    // s.
    const double step = sample_rate > 0 ? 1.0 / sample_rate : 0.0;
    for (std::size_t r = 0; r < rows; ++r) {
        AppendText(text, FormatFloat(time_pattern, static_cast<double>(r) * step, locale),
                   encoding);
        text += '\t';
        for (int c : listed) {
            const FloatSeries& samples = transient.Samples[c];
            if (r < samples.size())
                AppendText(text,
                           FormatFloat(sample_pattern, samples[r] * kTransientSampleScale, locale),
                           encoding);
            text += '\t';
        }
        text += "\r\n";
        // The flush size is checked after each row, so a failed write stops the export before the
        // next row.
        if (!sink.MaybeFlush())
            return false;
    }
    return sink.Flush();
}

} // namespace senvora
