#include "model/data_file.h"
#include "platform/widgets/qt_prompts.h"
#include "tests/support/file_dialog_driver.h"
#include "tests/ui/main_window/commands_fixture.h"

#include <QComboBox>
#include <QListView>
#include <QMdiArea>

namespace senvora {
namespace {

// Picks the file type at `row` of the dialog's list of types, as the keyboard does.
DialogStep ChooseType(int row) {
    return [row](QFileDialog& dialog) {
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        if (types == nullptr)
            return false;
        types->setFocus();
        while (types->currentIndex() < row)
            QTest::keyClick(types, Qt::Key_Down);
        return types->currentIndex() == row;
    };
}

// Selects the listed file and opens it with Enter.
DialogStep OpenListed(const QString& path) {
    return [path](QFileDialog& dialog) {
        auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
        const QModelIndex file = DialogModel(dialog).index(path);
        if (list == nullptr || !file.isValid())
            return false;
        list->setFocus();
        list->setCurrentIndex(file);
        QTest::keyClick(list, Qt::Key_Return);
        return true;
    };
}

using OpenRoutesTest = CommandsTest;

// A 91x log opens alike named on the command line, typed into the open dialog and chosen from
// the dialog's own list of 91x logs.
TEST_F(OpenRoutesTest, A91xLogOpensAlikeByEveryRoute) {
    const QString log = Write91xLog(dir, "Data1.DAT");
    QFile(dir.filePath("site.qrn")).open(QIODevice::WriteOnly);

    OpenCommandLineFile(&window, {log});

    prompts.ExpectOpenFile(log);
    window.FileOpenClick();

    QStringList types;
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const QString listed = folder + "/Data1.DAT";
    DriveFileDialog({
        WhenListed(folder, {"site.qrn"},
                   [&](QFileDialog& dialog) { types = dialog.nameFilters(); }),
        ChooseType(1),
        WhenListed(folder, {"Data1.DAT"}),
        OpenListed(listed),
    });
    QtPrompts dialogs;
    window.OpenDialog1.folder = folder;
    InstallPrompts(&dialogs);
    window.FileOpenClick();
    InstallPrompts(&prompts);
    EXPECT_EQ(types, QStringList({"Senvora Data files (*.qrn)", "91x log files (*.dat)"}));

    const QList<TVen1*> opened = window.DataWindows();
    ASSERT_EQ(opened.size(), 3);
    const QStringList names{log, log, listed};
    for (int i = 0; i < opened.size(); ++i) {
        SCOPED_TRACE(i);
        const TVen1& data = *opened[i];
        EXPECT_EQ(data.windowTitle(), names[i]);
        EXPECT_EQ(data.Config.Tipo, '4');
        EXPECT_EQ(data.Records.size(), 4u);
        EXPECT_EQ(EncodeRecording(data.Records, data.Bitmaps, data.Config),
                  EncodeRecording(opened[0]->Records, opened[0]->Bitmaps, opened[0]->Config));
        EXPECT_FALSE(data.Modified);
        EXPECT_TRUE(data.ZoomInAllowed);
    }
    // The scripted Open only: nothing was said on any route.
    EXPECT_EQ(prompts.prompts.size(), 1u);
}

} // namespace
} // namespace senvora
