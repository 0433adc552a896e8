#include "ui/main_window.h"

namespace senvora {

// Placeholder until the event navigation arrives; safe with no data window.
void TVP::UpdateEventButtons() {}

void TVP::ConnectEventCommands() {}

} // namespace senvora
