#include "link/widgets/download_dialog.h"
#include "link/widgets/settings6480_dialog.h"
#include "model/data_file.h"
#include "platform/datetime.h"
#include "platform/serial/serial_port.h"
#include "tests/ui/main_window/commands_fixture.h"
#include "tools/decoder_fixtures/bmp_file.h"
#include "tools/decoder_fixtures/image_718.h"
#include "tools/image_builder_6290.h"
#include "ui/dialogs/report_dialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace senvora {
namespace {

using FileCommandsTest = CommandsTest;

// The bytes a data set would be saved as: equal bytes, equal data sets.
std::string Encoded(const TVen1& w) {
    return EncodeRecording(w.Records, w.Bitmaps, w.Config);
}

TEST_F(FileCommandsTest, SavedUnderANewNameAndOpenedAgainGivesTheSameRecords) {
    TVen1* first = OpenSample();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), sample);
    EXPECT_FALSE(first->Modified);
    EXPECT_TRUE(first->ZoomInAllowed);
    EXPECT_TRUE(window.BotonZoomMas->isEnabled());
    EXPECT_TRUE(window.FileSaveas->isEnabled());
    ASSERT_FALSE(first->Records.empty());
    first->Modified = 1;

    // Any case of the ending writes the data file.
    const QString copy = dir.filePath("copy.QrN");
    prompts.ExpectSaveFile(copy);
    window.BotonGrabar->click();
    ASSERT_TRUE(QFile::exists(copy));
    // The save dialog asks before it lets an existing file be replaced.
    EXPECT_EQ(prompts.prompts.back().kind, ScriptedPrompts::Kind::SaveFile);
    EXPECT_TRUE(prompts.prompts.back().file.confirmOverwrite);
    EXPECT_EQ(prompts.prompts.back().file.defaultSuffix, "qrn");
    EXPECT_EQ(first->windowTitle(), copy);
    EXPECT_FALSE(first->Modified);

    prompts.ExpectOpenFile(copy);
    window.FileOpen->trigger();
    ASSERT_EQ(Windows(), 2);
    TVen1* second = window.ActiveDataWindow();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->windowTitle(), copy);
    EXPECT_EQ(second->Records.size(), first->Records.size());
    EXPECT_EQ(Encoded(*second), Encoded(*first));
    EXPECT_EQ(prompts.Pending(), 0u);
}

TEST_F(FileCommandsTest, OnlyDataFileNamesAreOpenedOrWritten) {
    // A text file opens nothing and says nothing.
    prompts.ExpectOpenFile(dir.filePath("notes.txt"));
    window.FileOpenClick();
    EXPECT_EQ(Windows(), 0);
    // A cancelled dialog neither.
    prompts.ExpectOpenFile(std::nullopt);
    window.FileOpenClick();
    EXPECT_EQ(Windows(), 0);
    EXPECT_EQ(prompts.prompts.size(), 2u);

    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    data->Modified = 1;
    prompts.ExpectSaveFile(dir.filePath("out.csv"));
    window.FileSaveasClick();
    EXPECT_FALSE(QFile::exists(dir.filePath("out.csv")));
    EXPECT_EQ(data->windowTitle(), sample);
    EXPECT_TRUE(data->Modified);
}

// Open, Save As and the close prompt's save dialog name the data files alike.
TEST_F(FileCommandsTest, EveryFileDialogNamesTheDataFilesAlike) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    data->Modified = 1;
    prompts.ExpectSaveFile(std::nullopt);
    window.FileSaveasClick();
    prompts.ExpectMessage(PromptButton::Yes); // save the changes, then cancel the dialog
    prompts.ExpectSaveFile(std::nullopt);
    EXPECT_FALSE(data->parentWidget()->close());
    QStringList types;
    for (const auto& prompt : prompts.prompts)
        if (prompt.kind != ScriptedPrompts::Kind::Message)
            types << prompt.file.filter.section(u'|', 0, 1);
    EXPECT_EQ(types, QStringList(3, "Senvora Data files|*.qrn"));
}

TEST_F(FileCommandsTest, AFailedSaveSaysSoAndKeepsTheDataSetUnsaved) {
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    data->Modified = 1;
    const QString target = dir.filePath("missing-folder/out.qrn");
    prompts.ExpectSaveFile(target);
    prompts.ExpectMessage(PromptButton::Ok);
    window.FileSaveasClick();
    // The system's own reason, as an error.
    const QString why = "Cannot save file " + target + "\n" + std::strerror(ENOENT);
    EXPECT_EQ(LastMessage(), why);
    EXPECT_EQ(prompts.prompts.back().icon, PromptIcon::Error);
    EXPECT_EQ(data->windowTitle(), sample);
    EXPECT_TRUE(data->Modified);

    // The close prompt's save fails alike: the window stays, still unsaved.
    prompts.ExpectMessage(PromptButton::Yes);
    prompts.ExpectSaveFile(target);
    prompts.ExpectMessage(PromptButton::Ok);
    EXPECT_FALSE(CloseDataWindow(data));
    EXPECT_EQ(LastMessage(), why);
    EXPECT_EQ(Windows(), 1);
    EXPECT_EQ(data->windowTitle(), sample);
    EXPECT_TRUE(data->Modified);

    // Saved from the close prompt, it stays open once more and then closes without a question.
    const QString good = dir.filePath("closing.qrn");
    prompts.ExpectMessage(PromptButton::Yes);
    prompts.ExpectSaveFile(good);
    EXPECT_FALSE(CloseDataWindow(data));
    EXPECT_TRUE(QFile::exists(good));
    EXPECT_EQ(data->windowTitle(), good);
    EXPECT_FALSE(data->Modified);
    EXPECT_TRUE(CloseDataWindow(data));
    EXPECT_EQ(Windows(), 0);
    EXPECT_EQ(prompts.Pending(), 0u);
}

TEST_F(FileCommandsTest, A91xLogOpensAsADataWindowCaptionedWithItsName) {
    const QString path = Write91xLog(dir, "Data1.Dat");
    prompts.ExpectOpenFile(path);
    window.FileOpenClick();
    ASSERT_EQ(Windows(), 1);
    TVen1* data = window.ActiveDataWindow();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->windowTitle(), path);
    EXPECT_EQ(data->Config.Tipo, '4');
    std::string tags;
    for (const auto& record : data->Records)
        tags += record->Tag;
    EXPECT_EQ(tags, "MDMM");
    EXPECT_TRUE(data->Bitmaps.empty());
    EXPECT_TRUE(data->ZoomInAllowed);
    EXPECT_TRUE(window.FileSaveas->isEnabled());
    EXPECT_FALSE(data->Modified);
}

TEST_F(FileCommandsTest, A91xLogThatCannotBeReadSaysSoAndOpensNoWindow) {
    prompts.ExpectOpenFile(dir.filePath("Missing.DAT"));
    prompts.ExpectMessage(PromptButton::Ok);
    window.FileOpenClick();
    EXPECT_TRUE(LastMessage().startsWith("Cannot open file "));
    EXPECT_EQ(Windows(), 0);

    const QString wrong = dir.filePath("Wrong.DAT");
    QFile file(wrong);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a log");
    file.close();
    prompts.ExpectOpenFile(wrong);
    prompts.ExpectMessage(PromptButton::Ok);
    window.FileOpenClick();
    EXPECT_EQ(LastMessage(), "Error decoding config block");
    EXPECT_EQ(Windows(), 0);
}

TEST_F(FileCommandsTest, The91xHandOverAddsTheScreenPictureWhenItCanBeRead) {
    const QString log = Write91xLog(dir, "Data1.DAT");
    const QString picture = dir.filePath("91xscreen.bmp");
    const fixtures::Bytes bmp =
        fixtures::MakeBmp(320, 240, 4, [](std::size_t x, int y) { return y < 120 ? 0x11 : 0x22; });
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bmp.data()), static_cast<qint64>(bmp.size()));
    file.close();

    window.OpenDatFilePair(log, picture);
    ASSERT_EQ(Windows(), 1);
    TVen1* data = window.ActiveDataWindow();
    ASSERT_EQ(data->Bitmaps.size(), 1u);
    EXPECT_EQ(data->Bitmaps[0]->Size(), bmp.size());
    EXPECT_TRUE(data->Modified);
    EXPECT_EQ(data->windowTitle(), log);

    // Without the picture the window still opens, after one message.
    prompts.ExpectMessage(PromptButton::Ok);
    window.OpenDatFilePair(log, dir.filePath("gone.bmp"));
    EXPECT_EQ(Windows(), 2);
    EXPECT_TRUE(window.ActiveDataWindow()->Bitmaps.empty());
    EXPECT_TRUE(LastMessage().contains("gone.bmp"));
}

// ---- Download hand-over ------------------------------------------------------------------

// An interruption start and end on channel 0 at 10 May 2024 12:30:07.5 / 12:31: two records.
std::vector<std::uint8_t> InterruptionImage() {
    const auto stamped = [](int type, int minute, int second, int hundredths) {
        const int year = 24, month = 5, day = 10, hour = 12;
        return std::array<std::uint8_t, 6>{
            static_cast<std::uint8_t>(type),
            static_cast<std::uint8_t>((year << 1) | (month >> 3)),
            static_cast<std::uint8_t>(((month & 7) << 5) | day),
            static_cast<std::uint8_t>((hour << 3) | (minute >> 3)),
            static_cast<std::uint8_t>(((minute & 7) << 5) | (second >> 1)),
            static_cast<std::uint8_t>(((second & 1) << 7) | hundredths)};
    };
    std::vector<std::uint8_t> image;
    for (const auto& r : {stamped(9, 30, 7, 50), stamped(10, 31, 0, 0)})
        image.insert(image.end(), r.begin(), r.end());
    return image;
}

Configuration Kq6480Header() {
    Configuration header;
    header.Tipo = '1';
    header.Interval = 10 * kOneMinute;
    return header;
}

TEST_F(FileCommandsTest, HandOversNumberTheirWindowsAndAFailedOneUsesItsNumber) {
    window.RawDownload = InterruptionImage();
    window.ClockOffset = 0.5;
    ASSERT_TRUE(window.OpenDownloadedData(Kq6480Header()));
    TVen1* first = window.ActiveDataWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), "Recorded data1");
    EXPECT_TRUE(first->Modified);
    const double start = EncodeDate(2024, 5, 10) + EncodeTime(12, 30, 7, 500);
    ASSERT_EQ(first->Records.size(), 2u);
    for (const auto& record : first->Records)
        EXPECT_NEAR(record->Time, start + 0.5, 1e-9);
    EXPECT_TRUE(window.FileSaveas->isEnabled());

    // Nothing decodable: the window goes again, but the number is spent.
    window.RawDownload.assign(12, 0);
    EXPECT_FALSE(window.OpenDownloadedData(Kq6480Header()));
    EXPECT_EQ(Windows(), 1);
    EXPECT_EQ(window.DataSetCount, 2);

    window.RawDownload = InterruptionImage();
    ASSERT_TRUE(window.OpenDownloadedData(Kq6480Header()));
    EXPECT_EQ(window.ActiveDataWindow()->windowTitle(), "Recorded data3");
    EXPECT_EQ(Windows(), 2);
    // The image stays after the hand-over.
    EXPECT_EQ(window.RawDownload, InterruptionImage());
}

// Without the 718 vendor library (always so outside tests) the download still opens with its
// records, after the library's two messages; an image that gives nothing closes its window.
TEST_F(FileCommandsTest, A718DownloadOpensItsRecordsWithoutTheVendorLibrary) {
    using namespace fixtures;
    const Stamp718 stamp{2024, 5, 17, 9, 30, 0};
    window.RawDownload = MakeHead718({1, 1, 0, 60, 0, 0});
    Append(window.RawDownload, MakeRmsRecord718(stamp, 2, {2300, 2310, 2305}, {}, {500, 500, 500}));
    Append(window.RawDownload, MakeScreenEntry718(0, stamp));
    Configuration header;
    header.Tipo = '3';
    prompts.ExpectMessage(PromptButton::Ok);
    prompts.ExpectMessage(PromptButton::Ok);
    ASSERT_TRUE(window.OpenDownloadedData(header));
    EXPECT_EQ(prompts.prompts[0].text, "DLL718 ERROR: Unable to open Zarbo_718.dll");
    EXPECT_EQ(prompts.prompts[1].text,
              "DLL718 ERROR: Unable to get function address from Zarbo_718.dll");
    TVen1* data = window.ActiveDataWindow();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->Modified);
    EXPECT_EQ(data->Config.Tipo, '3');
    EXPECT_EQ(data->Config.Topol, kSinglePhaseNoNeutral);
    ASSERT_EQ(data->Records.size(), 3u);
    EXPECT_FLOAT_EQ(static_cast<const Medida&>(*data->Records[0]).Avg[0], 230.5f);
    EXPECT_TRUE(data->Bitmaps.empty());

    window.RawDownload.assign(14, 0);
    prompts.ExpectMessage(PromptButton::Ok);
    prompts.ExpectMessage(PromptButton::Ok);
    EXPECT_FALSE(window.OpenDownloadedData(header));
    EXPECT_EQ(Windows(), 1);
    EXPECT_EQ(prompts.Pending(), 0u);
}

TEST_F(FileCommandsTest, A6290DownloadOpensAsADataWindowAndSaysOnceWhatWasSkipped) {
    // Events on two phases: a dip and a swell, each with its profile, and one transition whose
    // stamp is impossible.
    image6290::Description d;
    d.settings.mode = 3;
    image6290::Event dip;
    dip.stamp.second = 1;
    image6290::Event back = dip;
    back.code = 3;
    back.stamp.second = 3;
    back.curve_word = -32;
    image6290::Event swell = dip;
    swell.code = 1;
    swell.phase = 2;
    swell.curve_word = -48;
    image6290::Event swell_back = back;
    swell_back.phase = 2;
    swell_back.curve_word = -64;
    image6290::Event broken = dip;
    broken.stamp.month = 0;
    d.events = {dip, back, swell, broken, swell_back};
    image6290::Sample rms;
    rms.min = {1900, 2100, 2200};
    rms.max = {2300, 2500, 2400};
    d.samples.assign(8, rms);
    window.RawDownload = image6290::Build(d);
    Configuration header;
    header.Tipo = 'F';

    prompts.ExpectMessage(PromptButton::Ok);
    ASSERT_TRUE(window.OpenDownloadedData(header));
    EXPECT_EQ(LastMessage(), "Parts of the download could not be decoded:\n"
                             "1 event transitions with an impossible date or time were skipped.");
    TVen1* data = window.ActiveDataWindow();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->Modified);
    EXPECT_EQ(data->Records.size(), 4u);
    EXPECT_EQ(data->TypeCounts[kCountD], 1);
    EXPECT_EQ(data->TypeCounts[kCountP], 1);
    EXPECT_EQ(data->TypeCounts[kCountR], 2);
    EXPECT_EQ(data->Config.VNom, 230.0f);
    EXPECT_EQ(data->Config.Tipo, 'F');
}

// ---- Export, print, report ----------------------------------------------------------------

TEST_F(FileCommandsTest, ExportOffersTheActiveDataSetsQuantities) {
    EXPECT_FALSE(PrepareExportDialog(&window)[0].enabled); // no window: nothing offered
    TVen1* data = OpenSample();
    ASSERT_NE(data, nullptr);
    ASSERT_GT(data->TypeCounts[kCountA], 0);
    ExportBoxes boxes = PrepareExportDialog(&window);
    const auto box = [&boxes](const char* name) {
        for (int i = 0; i < kExportBoxes; ++i)
            if (QString(kExportBoxNames[i]) == name)
                return boxes[i];
        ADD_FAILURE() << name;
        return ExportBox{};
    };
    EXPECT_TRUE(box("Voltage").ticked);
    EXPECT_TRUE(box("Current").ticked);
    EXPECT_TRUE(box("Volts Harmonics").enabled);
    // The header's instrument decides on the amps harmonics: the KQ6480 records none.
    data->Config.Tipo = '4';
    boxes = PrepareExportDialog(&window);
    EXPECT_TRUE(box("Amps Harmonics").enabled);
    data->Config.Tipo = '1';
    boxes = PrepareExportDialog(&window);
    EXPECT_FALSE(box("Amps Harmonics").enabled);
    // Events are there, beside quantities: offered, not ticked.
    EXPECT_TRUE(box("Events").enabled);
    EXPECT_FALSE(box("Events").ticked);
}

TEST_F(FileCommandsTest, CopyOnTheScreensPageTakesTheScreenShown) {
    TVen1* data = TVen1::CreateInArea(window.MdiArea);
    data->Bitmaps.push_back(ScreenRecord(Qt::red, 45000));
    data->Bitmaps.push_back(ScreenRecord(Qt::blue, 45001));
    data->ShowDataSet();
    data->HojaPestanyas->setCurrentIndex(kPageScreens);
    window.UpdateEventButtons();
    ASSERT_TRUE(window.BotonSiguienteEvento->isEnabled());
    window.BotonSiguienteEvento->click();
    EXPECT_EQ(data->Cursors.BitmapIndex, 1);
    EXPECT_FALSE(window.BotonSiguienteEvento->isEnabled());

    QApplication::clipboard()->clear();
    window.EditCopyClick();
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.pixelColor(copied.width() / 2, copied.height() / 2), QColor(Qt::blue));

    // The summary page copies nothing: the clipboard stays as it was.
    QApplication::clipboard()->setText("kept");
    data->HojaPestanyas->setCurrentIndex(kPageSummary);
    window.EditCopyClick();
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST_F(FileCommandsTest, DownloadShowsTheDialogWithoutItsModemControls) {
    TDialDescarga dialog;
    dialog.Selection = [this] { return window.CurrentDownloadSelection(); };
    DialDescarga = &dialog;
    window.SelectorPserie->setCurrentIndex(-1);
    prompts.ExpectMessage(PromptButton::Ok);
    window.BotonDownload2->click();
    DialDescarga = nullptr;
    EXPECT_TRUE(dialog.InicModem->isHidden());
    EXPECT_TRUE(dialog.NumeroTelefono->isHidden());
    // No port entry selected: it says so and closes without opening a port.
    EXPECT_EQ(LastMessage(), "Select serial port.");
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_FALSE(dialog.VaComm1->IsOpen());
}

// Print Report runs the report dialog prepared for the active data window; the settings dialog
// runs modally too.
TEST_F(FileCommandsTest, ReportDialogAndSettingsRunModally) {
    ASSERT_NE(OpenSample(), nullptr);
    TDlgInforme report(&window, {});
    TDlgSettings6480 settings;
    DlgInforme = &report;
    DlgSettings6480 = &settings;
    std::vector<QDialog*> shown;
    CommandDialogs dialogs = CurrentCommandDialogs();
    dialogs.runModal = [&](QDialog& d) { return shown.push_back(&d), 0; };
    InstallCommandDialogs(&dialogs);
    window.PrintReport->setEnabled(true);
    window.PrintReport->trigger();
    EXPECT_GT(report.SelDiaInic->count(), 0); // prepared before it showed
    window.ButtonSettings6480Click();
    DlgInforme = nullptr;
    DlgSettings6480 = nullptr;
    EXPECT_EQ(shown, (std::vector<QDialog*>{&report, &settings}));
    EXPECT_EQ(prompts.Pending(), 0u);
}

QMdiSubWindow* FrameOf(TVen1* data) {
    return qobject_cast<QMdiSubWindow*>(data->parentWidget());
}

// Whether a click can reach the tab: its middle inside the row, on no scroll arrow, and inside
// the data window's frame.
bool TabInReach(QTabBar& bar, int tab, const QMdiSubWindow& frame) {
    const QPoint middle = bar.tabRect(tab).center();
    if (!bar.rect().contains(middle) || bar.childAt(middle) != nullptr)
        return false;
    return frame.rect().contains(bar.mapTo(&frame, middle));
}

// The row's arrow that points in `direction`: it stands beside the bar, whose own stay hidden.
QToolButton* ScrollArrow(QTabBar& bar, Qt::ArrowType direction) {
    for (QToolButton* arrow : bar.parentWidget()->findChildren<QToolButton*>())
        if (arrow->arrowType() == direction && !bar.isAncestorOf(arrow))
            return arrow;
    return nullptr;
}

// A second file opened beside a maximised one opens maximised too and leaves the first as it
// was; restored, a window keeps a large share of the area; at the narrowest a data window can
// be, the tab row scrolls and every page can be reached with clicks.
TEST_F(FileCommandsTest, ASecondFileOpensBesideAMaximisedOneWithEveryPageInReach) {
    TVen1* first = OpenSample();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(FrameOf(first)->isMaximized());
    TVen1* second = OpenSample();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    QCoreApplication::processEvents();
    const QRect area = window.MdiArea->viewport()->rect();
    EXPECT_TRUE(FrameOf(second)->isMaximized());
    EXPECT_EQ(FrameOf(second)->geometry(), area);

    // Both stay usable: each, brought forward from the Windows menu, fills the area and turns
    // its pages.
    for (TVen1* data : {first, second}) {
        data->WindowMenuItem->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(window.ActiveDataWindow(), data);
        EXPECT_TRUE(FrameOf(data)->isMaximized());
        EXPECT_EQ(FrameOf(data)->geometry(), area);
        data->HojaPestanyas->setCurrentIndex(kPageVoltageAmps);
        EXPECT_EQ(data->HojaPestanyas->currentIndex(), kPageVoltageAmps);
    }

    QMdiSubWindow* frame = FrameOf(second);
    frame->showNormal();
    QCoreApplication::processEvents();
    EXPECT_GT(frame->width(), area.width() * 2 / 3);
    EXPECT_GT(frame->height(), area.height() * 2 / 3);

    frame->resize(200, frame->height()); // narrower than a data window may be
    QCoreApplication::processEvents();
    QTabBar& bar = *second->HojaPestanyas->tabBar();
    QToolButton* right = ScrollArrow(bar, Qt::RightArrow);
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(right->isVisible()) << "the row's captions do not fit: it scrolls";
    int reached = 0;
    for (int tab = 0; tab < bar.count(); ++tab) {
        if (!bar.isTabVisible(tab))
            continue;
        for (int click = 0; click < bar.count() && !TabInReach(bar, tab, *frame); ++click)
            right->click();
        ASSERT_TRUE(TabInReach(bar, tab, *frame)) << "tab " << tab;
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(tab).center());
        EXPECT_EQ(second->HojaPestanyas->currentIndex(), tab);
        ++reached;
    }
    EXPECT_GE(reached, 10);
}

// Windows > Cascade gives each data window a large share of the area, one title bar lower and
// further right than the one before, the active window on top; none shrinks to its title bar.
TEST_F(FileCommandsTest, CascadeFromTheWindowsMenuGivesEachWindowALargeShare) {
    TVen1* first = OpenSample();
    TVen1* second = OpenSample();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    window.Tile1->trigger();
    window.Cascade1->trigger();
    QCoreApplication::processEvents();
    const QSize area = window.MdiArea->viewport()->size();
    const QRect lower = FrameOf(first)->geometry();
    const QRect upper = FrameOf(second)->geometry();
    for (const QRect& place : {lower, upper}) {
        EXPECT_GT(place.width(), area.width() * 2 / 3);
        EXPECT_GT(place.height(), area.height() * 2 / 3);
    }
    EXPECT_EQ(lower.topLeft(), QPoint(0, 0));
    EXPECT_GT(upper.top(), 0);
    EXPECT_EQ(upper.top(), upper.left());
    EXPECT_EQ(window.ActiveDataWindow(), second);
    EXPECT_EQ(window.MdiArea->subWindowList(QMdiArea::StackingOrder).back(), FrameOf(second));

    // A file opened now comes at the next place of the cascade, at the same share.
    TVen1* third = OpenSample();
    ASSERT_NE(third, nullptr);
    const QRect next = FrameOf(third)->geometry();
    EXPECT_FALSE(FrameOf(third)->isMaximized());
    EXPECT_NEAR(next.width(), upper.width(), 2);
    EXPECT_NEAR(next.height(), upper.height(), 2);
    EXPECT_EQ(next.top() - upper.top(), upper.top() - lower.top());
}

} // namespace
} // namespace senvora
