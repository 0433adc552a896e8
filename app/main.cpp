// The entry point: creates the seven forms once, in the order each relies on, and runs the
// message loop.

#include "charts/scale_dialog.h"
#include "platform/i18n.h"
#include "platform/prompts.h"
#include "platform/widgets/qt_prompts.h"
#include "ui/download_dialog.h"
#include "ui/forms.h"
#include "ui/main_window.h"
#include "ui/preferences_dialog.h"
#include "ui/report_dialog.h"
#include "ui/settings6480_dialog.h"
#include "ui/splash_screen.h"

#include <QApplication>
#include <QScreen>
#include <exception>
#include <memory>

namespace {

int Run(QApplication& app) {
    using namespace senvora;
    LoadCatalogFromEnvironment();

    // The main window translates its texts before it lists the ports; an instrument adapter
    // above COM9 ends the program from inside its construction.
    auto mainWindow = std::make_unique<TVP>();
    VP = mainWindow.get();
    auto splash = std::make_unique<TSplashScreen>();
    SplashScreen = splash.get();
    DialDescarga = new TDialDescarga(VP, VP);
    DialogoGraficos = new TDialogoGraficos(VP);
    DialPreferences = new TDialPreferences(VP, VP);
    DlgSettings6480 = new TDlgSettings6480(VP);
    // The last one: its creation opens the file named on the command line.
    DlgInforme = new TDlgInforme(VP, QApplication::arguments().mid(1), VP);

    // Without a window manager "maximised" means nothing; the screen's size stands in.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        VP->setGeometry(screen->availableGeometry());
    VP->showMaximized();
    SplashScreen->raise();
    const int result = app.exec();

    // The dialogs belong to the main window and go with it.
    DlgInforme = nullptr;
    DlgSettings6480 = nullptr;
    DialPreferences = nullptr;
    DialogoGraficos = nullptr;
    DialDescarga = nullptr;
    SplashScreen = nullptr;
    splash.reset();
    VP = nullptr;
    mainWindow.reset();
    return result;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Senvora");
    senvora::QtPrompts prompts;
    senvora::InstallPrompts(&prompts);
    int result = 1;
    try {
        result = Run(app);
    } catch (const std::exception& e) {
        senvora::CurrentPrompts().Message(QString::fromLocal8Bit(e.what()), "Senvora",
                                          senvora::PromptIcon::Error, {senvora::PromptButton::Ok});
    } catch (...) {
        senvora::CurrentPrompts().Message(QString(), "Senvora", senvora::PromptIcon::Error,
                                          {senvora::PromptButton::Ok});
    }
    senvora::InstallPrompts(nullptr);
    return result;
}
