#pragma once
// The port selector after the system's ports are listed: each of COM1 to COM9 that neither the
// selector nor the port list holds is inserted at index n - 1 of both, so that the first nine
// ports can always be chosen even when the system does not report them.

#include <QStringList>

namespace senvora {

void CompletePortList(QStringList& selectorItems, QStringList& portList);

} // namespace senvora
