#include "ui/dialogs/report_dialog.h"

#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_commands.h"

namespace senvora {

TDlgInforme::TDlgInforme(TVP* mainWindow, const QStringList& arguments, QWidget* parent)
    : ReportDialogForm(parent), main_window_(mainWindow) {
    OpenCommandLineFile(mainWindow, arguments);
}

void TDlgInforme::BotonInformeOKClick() {
    if (main_window_ != nullptr)
        PrintActiveWindowReport(*main_window_, Request());
    ReportDialogForm::BotonInformeOKClick();
}

} // namespace senvora
