// Writing an export to its file: the question before replacing, the atomic write, and the
// messages when the file cannot be created or completed (with the system's reason) or the user
// cancelled, with an existing file left intact.

#include "output/export_file.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace senvora {
namespace {

std::function<ExportWrite(QIODevice&)> Writes(const QByteArray& bytes) {
    return [bytes](QIODevice& out) {
        return out.write(bytes) == bytes.size() ? ExportWrite::Done : ExportWrite::Failed;
    };
}

class SaveExportTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    Words words = EnglishWords();
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(SaveExportTest, NewFileIsWrittenWithoutAsking) {
    EXPECT_EQ(SaveExport(Path("new.txt"), words, Writes("a\tb\r\n")), ExportFileStatus::Written);
    EXPECT_EQ(FileContents(Path("new.txt")), "a\tb\r\n");
    EXPECT_TRUE(prompts.prompts.empty());
}

TEST_F(SaveExportTest, ExistingFileIsReplacedOnlyOnYes) {
    const QString path = Path("old.txt");
    PutFile(path, "old contents");
    prompts.ExpectMessage(PromptButton::No);
    EXPECT_EQ(SaveExport(path, words, Writes("new")), ExportFileStatus::Declined);
    EXPECT_EQ(FileContents(path), "old contents");
    ASSERT_EQ(prompts.prompts.size(), 1u);
    EXPECT_EQ(prompts.prompts[0].text, path + " already exists. Replace it?");
    EXPECT_EQ(prompts.prompts[0].caption, "Export Data");
    EXPECT_EQ(prompts.prompts[0].icon, PromptIcon::Warning);
    EXPECT_EQ(prompts.prompts[0].buttons,
              (std::vector<PromptButton>{PromptButton::Yes, PromptButton::No}));

    prompts.ExpectMessage(PromptButton::Yes);
    EXPECT_EQ(SaveExport(path, words, Writes("new")), ExportFileStatus::Written);
    EXPECT_EQ(FileContents(path), "new");
}

// A write that fails half way leaves the earlier file as it was and says so.
TEST_F(SaveExportTest, FailedWriteKeepsTheExistingFile) {
    const QString path = Path("kept.txt");
    PutFile(path, "earlier export");
    prompts.ExpectMessage(PromptButton::Yes);
    prompts.ExpectMessage(PromptButton::Ok);
    const auto half_then_fail = [](QIODevice& out) {
        out.write("partial");
        return ExportWrite::Failed;
    };
    EXPECT_EQ(SaveExport(path, words, half_then_fail), ExportFileStatus::CannotWrite);
    EXPECT_EQ(FileContents(path), "earlier export");
    EXPECT_EQ(prompts.prompts.back().text, "Cannot write output file " + path + ".");
    EXPECT_EQ(prompts.prompts.back().icon, PromptIcon::Error);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.txt"});
}

// The disk fills up half way: the message gives the system's reason, as a failed save does.
TEST_F(SaveExportTest, AWriteTheDiskRefusesGivesTheSystemsReason) {
    const QString path = Path("full.txt");
    prompts.ExpectMessage(PromptButton::Ok);
    ExportFileStatus status;
    {
        test::FileSizeLimit limit(16 * 1024);
        status = SaveExport(path, words, [](QIODevice& out) {
            // As the writers do: block after block until the device refuses one.
            const QByteArray block(4096, 'x');
            for (int i = 0; i < 16; ++i)
                if (out.write(block) != block.size())
                    return ExportWrite::Failed;
            return ExportWrite::Done;
        });
    }
    EXPECT_EQ(status, ExportFileStatus::CannotWrite);
    EXPECT_EQ(prompts.prompts.back().text.toStdString(),
              ("Cannot write output file " + path + ".\nFile too large").toStdString());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{});
}

// The user stops the writing half way: an earlier file stays as it was, no temporary file is
// left, and the message says that nothing was written and, when there was one, that the earlier
// file is still there.
TEST_F(SaveExportTest, ACancelledExportLeavesAnyEarlierFileAndSaysSo) {
    const struct {
        const char* name;
        bool earlier;
        QString after_path;
    } cases[] = {
        {"kept.txt", true, " was not written; the earlier file of that name was kept unchanged."},
        {"new.txt", false, " was not written."},
    };
    const auto half_then_stop = [](QIODevice& out) {
        out.write(QByteArray(256 * 1024, 'x'));
        return ExportWrite::Cancelled;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(c.name);
        if (c.earlier) {
            PutFile(path, "earlier export");
            prompts.ExpectMessage(PromptButton::Yes);
        }
        prompts.ExpectMessage(PromptButton::Ok);
        EXPECT_EQ(SaveExport(path, words, half_then_stop), ExportFileStatus::Cancelled);
        EXPECT_EQ(prompts.prompts.back().text, "The export was cancelled: " + path + c.after_path);
        EXPECT_EQ(prompts.prompts.back().icon, PromptIcon::Information);
        if (c.earlier) {
            EXPECT_EQ(FileContents(path), "earlier export");
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  c.earlier ? QStringList{c.name} : QStringList{});
        QFile::remove(path);
    }
}

TEST_F(SaveExportTest, MissingFolderCannotBeCreated) {
    const QString path = Path("no such folder/out.txt");
    prompts.ExpectMessage(PromptButton::Ok);
    EXPECT_EQ(SaveExport(path, words, Writes("x")), ExportFileStatus::CannotCreate);
    const QString opening = "Cannot open output file " + path + ".\n";
    EXPECT_TRUE(prompts.prompts.back().text.startsWith(opening));
    EXPECT_GT(prompts.prompts.back().text.size(), opening.size()) << "the system's reason";
    EXPECT_FALSE(QFile::exists(path));
}

// A folder in the way of the file: the export cannot replace it and says so.
TEST_F(SaveExportTest, FolderNamedLikeTheFileIsLeftAlone) {
    const QString path = Path("taken.txt");
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.txt"));
    prompts.ExpectMessage(PromptButton::Yes);
    prompts.ExpectMessage(PromptButton::Ok);
    EXPECT_NE(SaveExport(path, words, Writes("x")), ExportFileStatus::Written);
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(prompts.prompts.back().icon, PromptIcon::Error);
}

// A read-only folder: a folder without write permission, or for a user whom permissions do
// not stop, a file on a read-only file system.
TEST_F(SaveExportTest, ReadOnlyFolderKeepsTheExistingFile) {
    QString path;
    if (geteuid() != 0) {
        const QString folder = Path("locked");
        ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
        path = folder + "/old.txt";
        PutFile(path, "old contents");
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    } else {
        path = "/proc/version";
    }
    const QByteArray before = FileContents(path);
    prompts.ExpectMessage(PromptButton::Yes);
    prompts.ExpectMessage(PromptButton::Ok);
    EXPECT_EQ(SaveExport(path, words, Writes("x")), ExportFileStatus::CannotCreate);
    EXPECT_EQ(FileContents(path), before);
    EXPECT_TRUE(prompts.prompts.back().text.startsWith("Cannot open output file " + path + ".\n"));
    if (geteuid() != 0)
        QFile::setPermissions(Path("locked"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
} // namespace senvora
