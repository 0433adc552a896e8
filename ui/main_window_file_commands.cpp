#include "ui/main_window.h"

namespace senvora {

// Placeholder until these commands arrive.
void TVP::ConnectFileCommands() {}

} // namespace senvora
