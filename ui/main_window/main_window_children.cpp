// The main window's side of its data windows: finding them, the Windows menu, closing, and the
// file named on the command line.

#include "presentation/file_kinds.h"
#include "presentation/page_table.h"
#include "ui/data_window/data_window.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QToolButton>

#include <array>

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
            break;
        }
    }
    // Picking the window already active changes nothing else, but its entry's mark toggled.
    MarkActiveWindowItem();
}

void TVP::MarkActiveWindowItem() {
    const TVen1* active = ActiveDataWindow();
    for (const TVen1* window : DataWindows())
        if (window->WindowMenuItem != nullptr)
            window->WindowMenuItem->setChecked(window == active);
}

void TVP::RefreshActiveChild() {
    TVen1* window = ActiveDataWindow();
    if (window == nullptr)
        return;
    // A window of screens only has no days and no zoom, but its page sets the controls all
    // the same: nothing of the window active before may stay.
    window->FillDaySelectors();
    window->SyncDaySelectors();
    if (!window->Records.empty())
        window->UpdateZoomAvailability();
    window->CambioPaginaPestanyas();
}

void TVP::SetEventButtons(const EventButtonsState& state) {
    for (QToolButton* button : {BotonPrimerEvento, BotonEventoPrevio})
        button->setEnabled(state.firstPrevious);
    for (QToolButton* button : {BotonSiguienteEvento, BotonUltimoEvento})
        button->setEnabled(state.nextLast);
    for (QAction* item : {FirstEvent1, PreviousEvent1})
        item->setEnabled(state.firstPrevious);
    for (QAction* item : {Nextevent1, LastEvent1})
        item->setEnabled(state.nextLast);
}

void TVP::SetChannelRow(const ChannelRow& row) {
    // The row shows the window's flags: no box handler may store or redraw meanwhile.
    const std::array<QCheckBox*, kChannels> boxes{CheckCanal1, CheckCanal2, CheckCanal3,
                                                  CheckCanal4, CheckCanal5, CheckCanal6,
                                                  CheckCanal7, CheckCanal8};
    const std::array<QAction*, kChannels> items{N11, N21, N31, N41, N51, N61, N71, N81};
    for (int n = 0; n < kChannels; ++n) {
        const QSignalBlocker quiet(boxes[n]);
        boxes[n]->setEnabled(row.enabled[n]);
        boxes[n]->setChecked(row.ticked[n]);
        items[n]->setEnabled(row.enabled[n]);
        items[n]->setChecked(row.ticked[n]);
    }
}

void TVP::ApplyPageControls(const MainWindowControls& c) {
    BarraGraficos->setVisible(c.page.graphics_bar_visible);
    BarraCanales->setVisible(c.page.channels_bar_visible);
    BarraCanales->setEnabled(c.page.channels_bar_visible);
    if (c.page.channels_bar_visible && BarraCanales->isFloating())
        addToolBar(Qt::TopToolBarArea, BarraCanales);

    BotonZoomMas->setEnabled(c.zoom_in.button);
    Zoomin1->setEnabled(c.zoom_in.menu);
    ZoomIn2->setEnabled(c.zoom_in.popup);
    BotonZoomMenos->setEnabled(c.zoom_out.button);
    Zoomout1->setEnabled(c.zoom_out.menu);
    ZoomOut2->setEnabled(c.zoom_out.popup);
    RestoreZoom1->setEnabled(c.restore_zoom);

    // The boxes show the window's display flags; setting them is not a click.
    const std::pair<QCheckBox*, std::pair<bool, bool>> traces[] = {
        {Maximum, {c.maximum_enabled, c.maximum}},
        {Average, {c.page.average_enabled, c.average}},
        {Minimum, {c.minimum_enabled, c.minimum}},
        {Eventos, {c.page.events_enabled, c.events}},
    };
    for (const auto& [box, state] : traces) {
        const QSignalBlocker quiet(box);
        box->setEnabled(state.first);
        box->setChecked(state.second);
    }

    SetEventButtons(c.event_buttons);
    SetChannelRow(c.channels);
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
