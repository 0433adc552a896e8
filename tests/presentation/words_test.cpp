#include "presentation/words.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace senvora {
namespace {

// The windows find each word by its object name on its form: a name used twice on one form
// would hand one word the other's text.
TEST(Words, ObjectNamesAreUniquePerForm) {
    std::map<WordHome, std::set<std::string>> names;
    for (const WordEntry& word : WordTable())
        EXPECT_TRUE(names[word.Home].insert(word.ObjectName).second) << word.ObjectName;
    for (const WordListEntry& list : WordListTable())
        EXPECT_TRUE(names[WordHome::MainWindow].insert(list.ObjectName).second) << list.ObjectName;
}

// Every field is filled from exactly one entry, so no word is left empty or written twice:
// the entries name distinct fields and, together, as many as Words holds.
TEST(Words, EveryFieldHasOneEntryAndItsEnglishText) {
    const auto words = WordTable();
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (std::size_t j = i + 1; j < words.size(); ++j)
            EXPECT_FALSE(words[i].Field == words[j].Field) << words[i].ObjectName;
        EXPECT_EQ(EnglishWords().*words[i].Field, QString::fromUtf8(words[i].English))
            << words[i].ObjectName;
        EXPECT_FALSE((EnglishWords().*words[i].Field).isEmpty()) << words[i].ObjectName;
    }
    const auto lists = WordListTable();
    for (std::size_t i = 0; i < lists.size(); ++i)
        for (std::size_t j = i + 1; j < lists.size(); ++j)
            EXPECT_FALSE(lists[i].Field == lists[j].Field) << lists[i].ObjectName;
    EXPECT_EQ(sizeof(Words), words.size() * sizeof(QString) + lists.size() * sizeof(QStringList));
}

TEST(Words, EnglishTextsTheGridAndSummaryRelyOn) {
    const Words& words = EnglishWords();
    EXPECT_EQ(words.CadenaPico, "Peak");
    EXPECT_EQ(words.CadenaPicoSwell, "Swell") << "the data window's own CadenaPico";
    EXPECT_EQ(words.CheckFactorPotencia, "Power Factor");
    EXPECT_EQ(words.Fases_US_Delta, (QStringList{"A-B", "B-C", "C-A", "N", "Total"}));
    EXPECT_EQ(words.CabecerasRejilla, (QStringList{"Date", "Function", "Duration"}));
    EXPECT_EQ(words.CabecerasSumario.size(), 15);
    EXPECT_EQ(words.Days, "days, ");
}

} // namespace
} // namespace senvora
