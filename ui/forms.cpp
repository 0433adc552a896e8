/*
 * Defines the global form pointers and creates the forms in the order described in forms.h. The
 * production CreateForms passes the system's devices and ExitProgram. Callbacks given to the
 * dialogs capture nothing and read VP when they are called, so VP must stay set while those
 * dialogs can still call them.
 */
#include "ui/forms.h"

#include <cstdlib>

#include "charts/widgets/scale_dialog.h"
#include "link/widgets/download_dialog.h"
#include "link/widgets/settings6480_dialog.h"
#include "ui/dialogs/preferences_dialog.h"
#include "ui/dialogs/report_dialog.h"
#include "ui/dialogs/splash_screen.h"
#include "ui/main_window/main_window.h"

namespace senvora {

// Each pointer is null before CreateForms and after DestroyForms.
TVP* VP = nullptr;
TSplashScreen* SplashScreen = nullptr;
TDialDescarga* DialDescarga = nullptr;
TDialogoGraficos* DialogoGraficos = nullptr;
TDialPreferences* DialPreferences = nullptr;
TDlgSettings6480* DlgSettings6480 = nullptr;
TDlgInforme* DlgInforme = nullptr;

void ExitProgram(int exitCode) {
    // std::exit does not unwind the stack, so objects with automatic storage are not destroyed.
    std::exit(exitCode);
}

void CreateForms(const QStringList& arguments) {
    CreateForms(SystemDeviceEnumerator(), ExitProgram, arguments);
}

void CreateForms(DeviceEnumerator& devices, const ProgramExit& exitProgram,
                 const QStringList& arguments) {
    // The main window comes first because the dialogs below take it as parent and their callbacks
    // call into it.
    VP = new TVP(devices, exitProgram);
    SplashScreen = new TSplashScreen;
    // The dialogs belong to the main window and go with it.
    DialDescarga =
        new TDialDescarga([](const DownloadSettings& settings,
                             bool stored) { VP->RestoreDownloadChoices(settings, stored); },
                          VP);
    DialDescarga->Selection = [] { return VP->CurrentDownloadSelection(); };
    DialDescarga->HandOver = [](std::vector<std::uint8_t> image, double clock_offset,
                                Configuration header) {
        // The image and offset are stored on the main window before OpenDownloadedData runs, and
        // HandOver returns that call's result.
        VP->RawDownload = std::move(image);
        VP->ClockOffset = clock_offset;
        return VP->OpenDownloadedData(std::move(header));
    };
    DialDescarga->OpenFilePair = [](const QString& data_file, const QString& screen_file,
                                    const QString& caption) {
        VP->OpenDatFilePair(data_file, screen_file, caption);
    };
    DialogoGraficos = new TDialogoGraficos(VP);
    DialPreferences = new TDialPreferences(VP, VP);
    DlgSettings6480 = new TDlgSettings6480(VP);
    DlgSettings6480->Selection = [] { return VP->CurrentDownloadSelection(); };
    DlgInforme = new TDlgInforme(VP, arguments, VP);
}

void DestroyForms() {
    // The dialogs are only nulled here: they are children of VP and are deleted with it below.
    DlgInforme = nullptr;
    DlgSettings6480 = nullptr;
    DialPreferences = nullptr;
    DialogoGraficos = nullptr;
    DialDescarga = nullptr;
    // The splash screen has no parent, so it is deleted on its own.
    delete SplashScreen;
    SplashScreen = nullptr;
    TVP* mainWindow = VP;
    // VP is cleared before the delete so that anything reading it during the window's destruction
    // finds null.
    VP = nullptr;
    delete mainWindow;
}

} // namespace senvora
