/*
 * Exercises the record factory and the record classes it builds. Each row of kTagCases goes
 * through CreateRecord. The resulting object is checked for its tag, zero time, unit texts,
 * whether it belongs to the Medida family, and a dynamic type no other tag shares. Further tests
 * pin the one-way base relations between classes, constructor defaults, what CopyValues does and
 * does not carry over, and which bytes IsEventLetter accepts.
 */
#include "model/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <typeinfo>

namespace senvora {
namespace {

// Expected facts for one tag: the record's own unit text, the unit texts reported for channels 3
// and 4, and whether the object derives from Medida.
struct TagCase {
    char tag;
    std::string unit;
    const char* channel3;
    const char* channel4;
    bool isMedidaFamily;
};

// Every stored tag with its class's unit texts: the class is checked through the dynamic type
// the tag promises, so a factory that hands back the wrong class fails here.
const TagCase kTagCases[] = {
    {'M', "", "V", "A", true},    {'G', "", "V", "A", true},     {'Q', "", "V", "A", true},
    {'J', "", "V", "A", true},    {'m', "", "V", "A", true},     {'d', "", "V", "A", true},
    {'C', "VA", "V", "A", true},  {'W', "W", "V", "A", true},    {'V', "VAR", "V", "A", true},
    {'w', "Wh", "V", "A", true},  {'v', "VARh", "V", "A", true}, {'1', "", "V", "A", true},
    {'2', "", "V", "A", true},    {'3', "", "V", "A", true},     {'H', "%", "V", "A", true},
    {'h', "%", "V", "A", true},   {'N', "%", "V", "A", true},    {'n', "%", "V", "A", true},
    {'O', " V", "V", "A", true},  {'o', " V", "V", "A", true},   {'R', "", "V", "A", true},
    {'T', "", "", "", false},     {'A', "", "", "", false},      {'a', "", "", "", false},
    {'i', "", "", "", false},     {'K', "", "", "", false},      {'L', "", "", "", false},
    {'k', "", "", "", false},     {'5', "", "", "", false},      {'U', "%", "", "", false},
    {'u', "%", "", "", false},    {'x', "%", "", "", false},     {'t', "%", "", "", false},
    {'F', " Hz", "", "", false},  {'Y', "  V", "", "", false},   {'Z', "  V", "", "", false},
    {'X', " V", "", "", false},   {'y', " A", "", "", false},    {'z', " A", "", "", false},
    {'9', " A", "", "", false},   {'S', " V", "", "", false},    {'B', "", "", "", false},
    {'D', " V", "V", "A", false}, {'P', " V", "V", "A", false},  {'I', "", "", "", false},
    {'j', "", "", "", false},
};

// One pass over the table checks every tag, so a factory branch that builds the wrong class or
// returns a wrong unit fails with that tag named in the trace.
TEST(RecordFamily, EveryStoredTagMakesItsOwnClassWithItsUnitTexts) {
    // The table must have exactly one row per stored tag; a tag added to kStoredTags without a row
    // stops the test here.
    ASSERT_EQ(std::size(kTagCases), kStoredTags.size());
    std::set<std::string> classNames;
    for (const TagCase& c : kTagCases) {
        SCOPED_TRACE(std::string("tag ") + c.tag);
        auto record = CreateRecord(c.tag);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Tag, c.tag);
        EXPECT_EQ(record->Time, 0.0);
        EXPECT_EQ(record->UnitText(), c.unit);
        EXPECT_EQ(record->ChannelUnitText(3), c.channel3);
        EXPECT_EQ(record->ChannelUnitText(4), c.channel4);
        // Channel -1 is expected to report the same text as channel 3, so a negative channel falls
        // back to the first case rather than producing a separate text.
        EXPECT_EQ(record->ChannelUnitText(-1), c.channel3);
        // Family membership is checked through the dynamic type, so only classes deriving from
        // Medida may report true.
        EXPECT_EQ(dynamic_cast<Medida*>(record.get()) != nullptr, c.isMedidaFamily);
        // typeid names collect one entry per distinct dynamic class, so a duplicate shows up as a
        // smaller set at the check below.
        classNames.insert(typeid(*record).name());
    }
    EXPECT_EQ(classNames.size(), kStoredTags.size()) << "two tags share a class";
    // Together with the size assertion above, this makes the table and kStoredTags hold the same
    // tags.
    for (char tag : kStoredTags)
        EXPECT_TRUE(std::any_of(std::begin(kTagCases), std::end(kTagCases),
                                [tag](const TagCase& c) { return c.tag == tag; }))
            << tag;
}

// Tags outside kStoredTags, including the zero byte, must give a null pointer rather than a
// default record.
TEST(RecordFamily, NoClassForTagsThatAreNotStored) {
    for (char tag : {'E', 'b', '[', '0', '\0'})
        EXPECT_EQ(CreateRecord(tag), nullptr) << tag;
}

// The base relations run one way: a record made for kPico is a Dip, but one made for kDip is not a
// Pico, and likewise for the Interrupcion and SinMedidas pair.
TEST(RecordFamily, DerivedClassesKeepTheirBaseFamily) {
    EXPECT_NE(dynamic_cast<Dip*>(CreateRecord(tag::kPico).get()), nullptr);
    EXPECT_NE(dynamic_cast<Interrupcion*>(CreateRecord(tag::kSinMedidas).get()), nullptr);
    EXPECT_NE(dynamic_cast<Espectro*>(CreateRecord(tag::kInterEspectro).get()), nullptr);
    EXPECT_NE(dynamic_cast<Pst*>(CreateRecord(tag::kPF5).get()), nullptr);
    EXPECT_NE(dynamic_cast<Desequilibrio*>(CreateRecord(tag::kFrecuencia).get()), nullptr);
    EXPECT_EQ(dynamic_cast<Pico*>(CreateRecord(tag::kDip).get()), nullptr);
    EXPECT_EQ(dynamic_cast<SinMedidas*>(CreateRecord(tag::kInterrupcion).get()), nullptr);
}

TEST(RecordFamily, ConstructorsSetTheirDocumentedState) {
    Pico swell;
    EXPECT_EQ(swell.Tag, 'P');
    EXPECT_EQ(swell.Value, -1.0f);
    EXPECT_EQ(swell.Duration, 0.0);
    EXPECT_EQ(Dip().Value, -1.0f);

    PerfilRMS profile;
    // Step is one second when a day is 1.0: 1 / 86400.
    EXPECT_EQ(profile.Step, 1.0 / 86400.0);
    // Summing the three flags checks in one assertion that all of them start off.
    EXPECT_EQ(profile.HasAvg + profile.HasMin + profile.HasMax, 0);
    for (int c = 0; c < kChannels; ++c) {
        EXPECT_TRUE(profile.MaxSeries[c].empty());
        EXPECT_EQ(profile.ProfilePresent[c], 0);
        EXPECT_EQ(profile.Present[c], 0);
    }
    EXPECT_EQ(Transitorio().Reserved, 0.0);
    EXPECT_EQ(MapaDeBits().Size(), 0u);
    EXPECT_EQ(VRT().Channel, 0);
}

// CopyValues takes the time and the present channels from the source. It clears Present on
// channels the source lacks but leaves their values, and keeps the target's own tag.
TEST(RecordFamily, CopyValuesOfMedidaCopiesPresentChannelsAndResetsTheTag) {
    MedidaDC source;
    source.Time = 45000.5;
    source.Present[0] = 1;
    source.Min[0] = 1;
    source.Max[0] = 3;
    source.Avg[0] = 2;
    MedidaDC target;
    target.Present[1] = 1;
    target.Avg[1] = 99;
    target.Min[2] = 7;

    target.CopyValues(source);

    EXPECT_EQ(target.Tag, 'M');
    EXPECT_EQ(target.Time, 45000.5);
    EXPECT_EQ(target.Present[0], 1);
    EXPECT_EQ(target.Avg[0], 2);
    EXPECT_EQ(target.Present[1], 0); // absent in the source
    EXPECT_EQ(target.Min[2], 7);     // values of absent channels are left alone
}

// A Frecuencia copied into a SequencePosVolt keeps the target's tag 'U'. Copying an absent source
// clears Present[0] but keeps the earlier Avg of 50.01. For VRT, Value and Time are copied while
// Channel keeps the target's 0.
TEST(RecordFamily, CopyValuesOfDesequilibrioAndVRT) {
    Frecuencia source;
    source.Time = 2;
    source.Present[0] = 1;
    source.Avg = 50.01f;
    SequencePosVolt target;
    target.CopyValues(source);
    EXPECT_EQ(target.Tag, 'U');
    EXPECT_EQ(target.Avg, 50.01f);
    EXPECT_EQ(target.Present[0], 1);

    Frecuencia absent;
    target.CopyValues(absent);
    EXPECT_EQ(target.Present[0], 0);
    EXPECT_EQ(target.Avg, 50.01f);

    VRT change;
    change.Time = 3;
    change.Value = 12.5f;
    change.Channel = 2;
    VRT copy;
    copy.CopyValues(change);
    EXPECT_EQ(copy.Tag, 'S');
    EXPECT_EQ(copy.Value, 12.5f);
    EXPECT_EQ(copy.Time, 3);
    EXPECT_EQ(copy.Channel, 0);
}

// All 256 byte values are tried; only the seven letters in events count, and the zero byte is
// excluded explicitly.
TEST(RecordFamily, IsEventLetterOverEveryByte) {
    const std::string events = "DIPRSTj";
    for (int b = 0; b < 256; ++b) {
        const char tag = static_cast<char>(b);
        EXPECT_EQ(IsEventLetter(tag), events.find(tag) != std::string::npos && b != 0) << b;
    }
}

} // namespace
} // namespace senvora
