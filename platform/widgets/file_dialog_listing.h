#pragma once
// Every file dialog of the program lists a folder by the names and kinds of its entries and never
// opens one of them. Qt's own listing reads the first bytes of each file the system calls
// regular, on the UI thread, to choose its icon and type; some such files block a reader until
// something arrives, /proc/kmsg first (readable when the program runs as root). The dialog then
// froze for good as soon as it showed such a folder, or completed a typed path into it.

class QFileDialog;

namespace senvora {

// Makes `dialog` Qt's own dialog (a native one would list the folder its own way) and has its
// folder view and name completion choose icons and types by name and kind alone.
void ListByNameAndKind(QFileDialog& dialog);

} // namespace senvora
