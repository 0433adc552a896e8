// The main window's side of its data windows: finding them, the Windows menu, closing, and the
// file named on the command line.

#include "presentation/file_kinds.h"
#include "ui/data_window/data_window.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_commands.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

namespace senvora {

TVen1* TVP::ActiveDataWindow() const {
    QMdiSubWindow* window = MdiArea->activeSubWindow();
    if (window == nullptr) {
        // An inactive frame (e.g. while a dialog has the focus) still has a current child.
        window = MdiArea->currentSubWindow();
    }
    return window == nullptr ? nullptr : qobject_cast<TVen1*>(window->widget());
}

QList<TVen1*> TVP::DataWindows() const {
    QList<TVen1*> windows;
    for (QMdiSubWindow* window : MdiArea->subWindowList())
        if (auto* child = qobject_cast<TVen1*>(window->widget()))
            windows << child;
    return windows;
}

void TVP::WindowMenuItemClick() {
    const QObject* entry = sender();
    for (QMdiSubWindow* window : MdiArea->subWindowList()) {
        auto* child = qobject_cast<TVen1*>(window->widget());
        if (child != nullptr && child->WindowMenuItem == entry) {
            if (window->isMinimized())
                window->showNormal();
            MdiArea->setActiveSubWindow(window);
            return;
        }
    }
}

void TVP::RefreshActiveChild() {
    TVen1* window = ActiveDataWindow();
    if (window == nullptr || window->Records.empty())
        return;
    window->FillDaySelectors();
    window->SyncDaySelectors();
    window->SyncGraphicControlChecks();
    window->UpdateZoomAvailability();
    window->CambioPaginaPestanyas();
}

void TVP::closeEvent(QCloseEvent* event) {
    // Every data window may refuse (its save prompt cancelled); then the program stays open.
    for (TVen1* window : DataWindows()) {
        if (!window->FormCloseQuery()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

QString CommandLineFileName(const QStringList& arguments) {
    if (arguments.isEmpty() || arguments.first().isEmpty())
        return {};
    return arguments.join(' ');
}

void OpenCommandLineFile(TVP* mainWindow) {
    OpenCommandLineFile(mainWindow, QCoreApplication::arguments().mid(1));
}

void OpenCommandLineFile(TVP* mainWindow, const QStringList& arguments) {
    const QString fileName = CommandLineFileName(arguments);
    if (mainWindow != nullptr && !fileName.isEmpty())
        OpenFileInNewWindow(*mainWindow, fileName, CommandLineKindOf(fileName));
}

} // namespace senvora
