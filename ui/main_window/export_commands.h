#pragma once
// The main window's export dialog; the export commands hand the writers of output/ the data
// window's view and the words table.

namespace senvora {

class TExportDialog;
class TVP;

// The main window's export dialog with the 35 translated box names, bound to the handler that
// keeps events and quantities apart. It has no parent, so the form translation leaves the file
// dialog's own texts alone; the main window deletes it.
TExportDialog* CreateExportDialog(TVP* owner);

} // namespace senvora
