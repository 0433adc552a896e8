// The entry point: creates the seven forms once and runs the message loop.

#include "platform/heap.h"
#include "platform/i18n.h"
#include "platform/prompts.h"
#include "platform/qt_catalog.h"
#include "platform/widgets/qt_prompts.h"
#include "platform/widgets/standard_icons.h"
#include "ui/dialogs/splash_screen.h"
#include "ui/forms.h"
#include "ui/guarded.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QScreen>

namespace {

int Run(QApplication& app) {
    using namespace senvora;
    // Qt's dialogs follow the language the program chose, so a user whose first language has
    // no catalog of ours sees one language, not two.
    InstallQtCatalog(LoadCatalogFromEnvironment());
    // An instrument adapter above COM9 ends the program from inside the main window's
    // construction.
    CreateForms(QApplication::arguments().mid(1));

    // Without a window manager "maximised" means nothing; the screen's size stands in.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        VP->setGeometry(screen->availableGeometry());
    VP->showMaximized();
    SplashScreen->raise();
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    senvora::SetUpHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Senvora");
    senvora::UseSteadyStandardIcons();
    senvora::QtPrompts prompts;
    senvora::InstallPrompts(&prompts);
    // A failure that reaches this point is shown and ends the program unsuccessfully.
    int result = 1;
    senvora::RunGuarded([&] { result = Run(app); });
    senvora::DestroyForms();
    senvora::InstallPrompts(nullptr);
    return result;
}
