/*
 * Tests how file names choose a reader. OpenKindOf looks at the last three characters in any case,
 * CommandLineKindOf sends every name that is not a 91x log to the data file reader, and
 * OpenDialogFilter lists entries that OpenKindOf reads back as their own kinds. IsDataFileName
 * limits saving to data file names.
 */
#include "presentation/file_kinds.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace senvora {
namespace {

TEST(FileKinds, OpenChoosesTheReaderByTheLastThreeLettersInAnyCase) {
    struct Case {
        const char* name;
        FileKind kind;
    } cases[] = {
        {"/data/site.qrn", FileKind::DataFile},
        {"/data/SITE.QRN", FileKind::DataFile},
        {"/data/site.QrN", FileKind::DataFile},
        {"/data/Data1.dat", FileKind::Log91x},
        {"/data/Data1.DAT", FileKind::Log91x},
        {"/data/notes.txt", FileKind::Unknown},
        {"/data/site.qrn.bak", FileKind::Unknown},
        {"qrn", FileKind::DataFile},
        {"rn", FileKind::Unknown},
        {"", FileKind::Unknown},
    };
    // "site.qrn.bak" ends in "bak" and is unknown; a bare "qrn" still matches, while "rn" is too
    // short to match.
    for (const Case& c : cases)
        EXPECT_EQ(OpenKindOf(QString::fromUtf8(c.name)), c.kind) << c.name;
}

TEST(FileKinds, TheCommandLineReadsA91xLogAsOpenDoesAndAnyOtherNameAsADataFile) {
    EXPECT_EQ(CommandLineKindOf("/data/Data1.DAT"), FileKind::Log91x);
    EXPECT_EQ(CommandLineKindOf("/data/data1.dat"), FileKind::Log91x);
    EXPECT_EQ(CommandLineKindOf("/data/site.qrn"), FileKind::DataFile);
    EXPECT_EQ(CommandLineKindOf("/data/site.bak"), FileKind::DataFile);
}

TEST(FileKinds, TheOpenDialogListsEachKindThatOpenReads) {
    // The filter alternates a description and a pattern, so two kinds give four parts.
    const QStringList parts = OpenDialogFilter().split(u'|');
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], "Senvora Data files");
    EXPECT_EQ(parts[2], "91x log files");
    // A name the pattern lists, in either case, is read by the kind the entry names.
    const FileKind kinds[] = {FileKind::DataFile, FileKind::Log91x};
    for (int i = 0; i < 2; ++i) {
        // Drops the pattern's first character and puts "Site" in front of the rest, to make a name
        // the entry should accept.
        const QString name = "Site" + parts[2 * i + 1].mid(1);
        EXPECT_EQ(OpenKindOf(name), kinds[i]) << name.toStdString();
        EXPECT_EQ(OpenKindOf(name.toUpper()), kinds[i]) << name.toStdString();
    }
}

TEST(FileKinds, SaveWritesOnlyDataFileNames) {
    EXPECT_TRUE(IsDataFileName("/tmp/out.QrN"));
    EXPECT_TRUE(IsDataFileName("/tmp/out.qrn"));
    EXPECT_FALSE(IsDataFileName("/tmp/out.csv"));
    EXPECT_FALSE(IsDataFileName("/tmp/Data1.DAT"));
}

} // namespace
} // namespace senvora
