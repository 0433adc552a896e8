#include "presentation/file_kinds.h"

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
    for (const Case& c : cases)
        EXPECT_EQ(OpenKindOf(QString::fromUtf8(c.name)), c.kind) << c.name;
}

TEST(FileKinds, SaveWritesOnlyDataFileNames) {
    EXPECT_TRUE(IsDataFileName("/tmp/out.QrN"));
    EXPECT_TRUE(IsDataFileName("/tmp/out.qrn"));
    EXPECT_FALSE(IsDataFileName("/tmp/out.csv"));
    EXPECT_FALSE(IsDataFileName("/tmp/Data1.DAT"));
}

} // namespace
} // namespace senvora
