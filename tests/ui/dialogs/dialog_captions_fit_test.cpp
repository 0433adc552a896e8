// Every dialog a user meets shows its captions whole, in English and in each language of the
// program: labels, boxes, buttons and group titles as wide as their words, none running into a
// neighbour or past its parent's edge, and the dialog no larger than a 1280 x 1024 screen.
#include "charts/widgets/scale_dialog.h"
#include "link/widgets/download_dialog.h"
#include "link/widgets/settings6480_dialog.h"
#include "model/instrument_codes.h"
#include "output/widgets/export_dialog.h"
#include "tests/support/compiled_catalog.h"
#include "tests/ui/caption_checks.h"
#include "tests/ui/main_window/main_window_fixture.h"
#include "ui/dialogs/preferences_dialog.h"
#include "ui/dialogs/report_dialog.h"
#include "ui/main_window/open_progress.h"

#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

namespace senvora {
namespace {

constexpr QSize kScreen(1280, 1024);

// A dialog as the user meets it, made after the language's catalog was installed, in a main
// window made in that language. `root` is the part of it that is the program's own.
struct ShownDialog {
    std::shared_ptr<QWidget> window;
    const QWidget* root = nullptr;
};

using DialogMaker = std::function<ShownDialog(TVP& vp, ScriptedPrompts& prompts)>;

template <class Dialog> ShownDialog Whole(std::shared_ptr<Dialog> dialog) {
    dialog->show();
    return {dialog, dialog.get()};
}

const struct {
    const char* name;
    DialogMaker make;
} kDialogs[] = {
    {"download", [](TVP&, ScriptedPrompts&) { return Whole(std::make_shared<TDialDescarga>()); }},
    {"download, keep measuring",
     [](TVP&, ScriptedPrompts&) {
         auto dialog = std::make_shared<TDialDescarga>();
         dialog->OnDownloadComplete(static_cast<std::uint8_t>(instrument::kRecorder6480));
         return Whole(dialog);
     }},
    {"download, recording area",
     [](TVP&, ScriptedPrompts&) {
         auto dialog = std::make_shared<TDialDescarga>();
         dialog->AskRecordingArea(true, true, true);
         return Whole(dialog);
     }},
    {"KQ6480 settings",
     [](TVP&, ScriptedPrompts& prompts) {
         // No recorder here: showing it tries the port and says it could not open it.
         prompts.ExpectMessage(PromptButton::Ok);
         return Whole(std::make_shared<TDlgSettings6480>());
     }},
    {"vertical scale",
     [](TVP&, ScriptedPrompts&) { return Whole(std::make_shared<TDialogoGraficos>()); }},
    {"preferences",
     [](TVP& vp, ScriptedPrompts&) { return Whole(std::make_shared<TDialPreferences>(&vp)); }},
    {"report",
     [](TVP& vp, ScriptedPrompts&) {
         return Whole(std::make_shared<TDlgInforme>(&vp, QStringList()));
     }},
    {"export",
     [](TVP& vp, ScriptedPrompts&) {
         // The main window's own, with its boxes named in the language; Qt's file chooser
         // around them is not the program's.
         vp.ExportDialog->resize(vp.ExportDialog->sizeHint());
         vp.ExportDialog->show();
         return ShownDialog{
             std::shared_ptr<QWidget>(vp.ExportDialog, [](QWidget* dialog) { dialog->hide(); }),
             vp.ExportDialog->findChild<QWidget*>("ExportDialogPanel")};
     }},
    {"opening a file",
     [](TVP& vp, ScriptedPrompts&) {
         auto progress = std::make_shared<OpenProgress>(
             &vp, "/home/user/measurements/a long name of a week of recordings.qrn");
         // Past the quiet half second the dialog comes up while the reading runs; this read
         // lasts until it is up.
         std::atomic<bool> up{false};
         QTimer watch;
         QObject::connect(&watch, &QTimer::timeout, [&] {
             up = progress->Dialog() != nullptr && progress->Dialog()->isVisible();
         });
         watch.start(20);
         progress->Read([&up] {
             for (int wait = 0; wait < 1000 && !up; ++wait)
                 QThread::msleep(20);
         });
         const QWidget* dialog = progress->Dialog();
         return ShownDialog{std::shared_ptr<QWidget>(progress, const_cast<QWidget*>(dialog)),
                            dialog};
     }},
};

class DialogCaptionsFitTest : public ::testing::Test {
protected:
    void SetUp() override { OpenSettings()->clear(); }
    void TearDown() override { RemoveCatalog(); }

    // Every dialog, made and shown in the language installed now.
    QStringList CutInEveryDialog(const QString& language) {
        NoSerialDevices noPorts;
        TVP vp(noPorts, [](int) {});
        VP = &vp;
        vp.resize(kScreen);
        vp.show();
        QStringList cut;
        for (const auto& dialog : kDialogs) {
            ScriptedPrompts prompts;
            const ShownDialog shown = dialog.make(vp, prompts);
            QCoreApplication::processEvents();
            const QString where = language + " " + dialog.name;
            if (shown.root == nullptr) {
                cut << where + ": not shown";
                continue;
            }
            cut << CutCaptions(*shown.root, where) << OverlappingCaptions(*shown.root, where);
            const QSize size = shown.window->frameGeometry().size();
            if (size.width() > kScreen.width() || size.height() > kScreen.height())
                cut << QStringLiteral("%1 is %2 x %3")
                           .arg(where)
                           .arg(size.width())
                           .arg(size.height());
        }
        VP = nullptr;
        return cut;
    }
};

TEST_F(DialogCaptionsFitTest, InEnglish) {
    const QStringList cut = CutInEveryDialog("en");
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}

TEST_F(DialogCaptionsFitTest, InEveryLanguage) {
    for (const char* language : kCatalogLanguages) {
        ASSERT_TRUE(InstallProgramCatalog(language)) << language;
        const QStringList cut = CutInEveryDialog(language);
        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
    }
}

} // namespace
} // namespace senvora
