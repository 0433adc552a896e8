/*
 * HiddenList keeps its lines as the widget's plain text, joined with and split on newlines, so
 * every query splits the text again. TVP puts an MDI area in as the central widget and then
 * connects its command groups. The other TVP members defined here take no action, and
 * ActiveDataWindow and DataWindows report no windows.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>

namespace senvora {

QString HiddenList::Line(int i) const {
    const QStringList lines = Lines();
    // An index out of range, including a negative one, gives an empty string.
    return i >= 0 && i < lines.size() ? lines[i] : QString();
}

int HiddenList::LineCount() const {
    return static_cast<int>(Lines().size());
}

void HiddenList::SetLines(const QStringList& lines) {
    setPlainText(lines.join('\n'));
}

// Empty text gives no lines rather than one empty line, so both SetLines({}) and SetLines({""})
// leave LineCount at 0.
QStringList HiddenList::Lines() const {
    const QString text = toPlainText();
    return text.isEmpty() ? QStringList() : text.split('\n');
}

TVP::TVP(QWidget* parent) : QMainWindow(parent) {
    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName("MdiArea");
    setCentralWidget(MdiArea);
    // The commands are connected only after the MDI area exists.
    ConnectFileCommands();
    ConnectViewCommands();
    ConnectEventCommands();
}

TVP::~TVP() = default;

void TVP::EnableDataCommands(bool) {}
void TVP::RefreshActiveChild() {}
void TVP::AddWindowMenuItem(const QString&, QAction*) {}
void TVP::RemoveWindowMenuItem(QAction*) {}
TVen1* TVP::ActiveDataWindow() const {
    return nullptr;
}
QList<TVen1*> TVP::DataWindows() const {
    return {};
}
void TVP::SelectorPserieChange(int) {}
void TVP::WindowMenuItemClick() {}
void TVP::About1Click() {}
void TVP::FileCloseClick() {}
void TVP::FileCloseAllClick() {}
void TVP::FileExitClick() {}
void TVP::Tile1Click() {}
void TVP::Cascade1Click() {}
void TVP::ArrangeIcons1Click() {}
void TVP::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
}
void TVP::BuildMenus() {}
void TVP::BuildToolbars() {}
void TVP::BuildWordTable() {}
void TVP::FillPortSelector() {}

QString CommandLineFileName(const QStringList& arguments) {
    // With an empty first argument no file is named.
    if (arguments.isEmpty() || arguments.first().isEmpty())
        return {};
    // Arguments are joined with spaces, so a path split across arguments, such as "My" and
    // "Data.qrn", becomes "My Data.qrn".
    return arguments.join(' ');
}

void OpenCommandLineFile(TVP*) {}
void OpenCommandLineFile(TVP*, const QStringList&) {}

} // namespace senvora
