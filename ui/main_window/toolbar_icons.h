#pragma once
// Toolbar pictures: the desktop's icon theme where it has the freedesktop name, else a small
// picture drawn here so that the toolbars never show blank buttons.

#include <QIcon>

namespace senvora {

// name: a freedesktop icon name the fallback knows ("document-open", "go-first", ...).
QIcon ToolbarIcon(const char* name);

// The program's own picture, for the title bars of its windows: a mains wave on a blue face.
QIcon ProgramIcon();

} // namespace senvora
