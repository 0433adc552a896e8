#pragma once
// Helpers of the main window's file, view, event and zoom commands that other code and the
// tests reach: the export box preparation over the active data window, and the seams through
// which the commands run modal dialogs and the printer dialogs (tests answer them without
// showing anything).

#include "presentation/export_boxes.h"
#include "presentation/file_kinds.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

class QDialog;
class QPrinter;

namespace senvora {

struct ReportRequest;
class TVP;
class TVen1;

// The export dialog's boxes for the active data window; every box off without one.
ExportBoxes PrepareExportDialog(const TVP* mainWindow);

struct CommandDialogs {
    // Shows a dialog modally and returns its result.
    std::function<int(QDialog&)> runModal;
    // The print dialog; false when cancelled.
    std::function<bool(QPrinter&)> choosePrinter;
    // The printer setup dialog.
    std::function<void(QPrinter&)> setUpPrinter;
};

// The installed set (Qt's own dialogs unless a test installed others).
CommandDialogs& CurrentCommandDialogs();
// Not owned; nullptr restores the default.
void InstallCommandDialogs(CommandDialogs* dialogs);

// The printer all print commands share, so Print Setup's choice holds for the next Print.
QPrinter& SharedPrinter();
// True while a page is being printed: the channel boxes and a second Print wait for it.
bool PrinterIsPrinting();

// The enhanced metafile of the chart page shown in the window: the shown strips of a strip
// page, the single chart of the Statistics, Dips and Swells and Transients pages; empty for
// any other page and for a strip page without a shown strip.
QByteArray CurrentPageMetafile(TVen1& window);

// Prints the report the request describes of the active data window: the print dialog first
// (cancelled, or the printer busy: nothing happens), then the job; a job that cannot begin or
// fails on the way says so. Nothing happens without records.
void PrintActiveWindowReport(TVP& mainWindow, const ReportRequest& request);

// Open and the command line: reads the named file with the reader of `kind` into a new data
// window, captioned with the name and not modified. A file that gives nothing has said why and
// opens no window; an unknown kind opens nothing and says nothing. True when a window opened.
bool OpenFileInNewWindow(TVP& mainWindow, const QString& name, FileKind kind);

// Closes a data window the way its close button does (it may ask to save).
bool CloseDataWindow(TVen1* window);

// Save As and the close prompt: writes the window's data set when `name` is a data-file name
// (any other name writes nothing). A written data set takes the name and is no longer
// modified; a failed write says so and leaves both as they were. True when written.
bool SaveDataSetAs(TVen1& window, const QString& name);

// The Event Profiles page after a change of profile or of the shown channels: the strips of
// `previousProfile` go, and the current profile's channels that are shown get a strip each.
void RebuildProfileStrips(TVen1& window, std::int32_t previousProfile);

} // namespace senvora
