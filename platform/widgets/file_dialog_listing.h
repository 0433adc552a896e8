#pragma once
// Every file dialog of the program lists a folder by the names and kinds of its entries and never
// opens one of them. Qt's own listing reads a file's first bytes to choose its icon and type,
// and a special file blocks such a read without end: /proc/kmsg (readable when the program
// runs as root), a named pipe's reader behind a symbolic link, a device. The dialog then froze
// for good as soon as it showed such a folder, or had it completed while a name was typed.

class QFileDialog;

namespace senvora {

// Makes `dialog` Qt's own dialog (a native one would list the folder its own way) and has its
// folder view and name completion choose icons and types by name and kind alone.
void ListByNameAndKind(QFileDialog& dialog);

} // namespace senvora
