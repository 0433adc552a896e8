// Closing a data window: the save prompt for unsaved changes, then the release of everything
// the window owns.

#include "model/record_pool.h"
#include "platform/heap.h"
#include "platform/i18n.h"
#include "platform/prompts.h"
#include "presentation/file_kinds.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

namespace senvora {

bool TVen1::FormCloseQuery() {
    if (!Modified)
        return true;
    QString text = Translate("Save changes to %s?");
    text.replace(QStringLiteral("%s"), windowTitle());
    const PromptButton answer =
        CurrentPrompts().Message(text, QStringLiteral("Senvora"), PromptIcon::Question,
                                 {PromptButton::Yes, PromptButton::No, PromptButton::Cancel});
    if (answer == PromptButton::No)
        return true;
    if (answer != PromptButton::Yes)
        return false; // Cancel, or the box closed

    TVP* vp = VP;
    FileDialogRequest request;
    if (vp)
        request = vp->SaveDialog1;
    else
        request.filter = DataFileFilter();
    const std::optional<QString> path = CurrentPrompts().SaveFile(request);
    if (!path)
        return false;
    if (vp) {
        vp->SaveDialog1.fileName = *path;
    }
    // A failed save keeps the data set modified under its old caption. Either way the window
    // stays open; a later close finds nothing unsaved once the save succeeded.
    SaveDataSetAs(*this, *path);
    return false;
}

void TVen1::FormClose() {
    if (TVP* vp = VP)
        vp->RemoveWindowMenuItem(WindowMenuItem);
    Records.clear();
    Days.clear();
    Bitmaps.clear();
    chart_index_ = ChartRecords();
    setAttribute(Qt::WA_DeleteOnClose);
    // Once the window and its charts are gone as well, their room goes back to the system: the
    // record pool keeps the room of deleted records for new ones, and the heap keeps freed pages
    // below blocks still in use, so a closed recording would otherwise stay with the process.
    connect(this, &QObject::destroyed, QCoreApplication::instance(), [] {
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            ReleaseIdleRecordRoom();
            GiveFreeHeapBack();
        });
    });
}

} // namespace senvora
