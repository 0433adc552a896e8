#pragma once
// What the export commands hand the writers of output/: the words of the main window's word
// table, and the state of one data window.

#include "output/export_input.h"

namespace senvora {

class TExportDialog;
class TVP;
class TVen1;

// The main window's translated captions and phase lists; English without a main window.
ExportWords ExportWordsFrom(const TVP* vp);
// The records, header, visible time window and channel marks of a data window.
ExportView ExportViewOf(const TVen1& window);
// The main window's export dialog with the 35 translated box names, bound to the handler that
// keeps events and quantities apart. It has no parent, so the form translation leaves the file
// dialog's own texts alone; the main window deletes it.
TExportDialog* CreateExportDialog(TVP* owner);

} // namespace senvora
