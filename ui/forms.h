#pragma once
// The application's forms: each exists once, from start-up to the end of the run, and is
// reached through its global pointer. Dialogs are hidden and shown again, never re-created.

#include "link/serial_ports.h"

#include <QStringList>
#include <functional>

namespace senvora {

class TVP;
class TSplashScreen;
class TDialDescarga;
class TDialogoGraficos;
class TDialPreferences;
class TDlgSettings6480;
class TDlgInforme;

// Ends the program with the given exit code; replaced in tests.
using ProgramExit = std::function<void(int exitCode)>;
void ExitProgram(int exitCode);

extern TVP* VP;
extern TSplashScreen* SplashScreen;
extern TDialDescarga* DialDescarga;
extern TDialogoGraficos* DialogoGraficos;
extern TDialPreferences* DialPreferences;
extern TDlgSettings6480* DlgSettings6480;
extern TDlgInforme* DlgInforme;

// Creates the seven forms in the order each relies on: the main window (which lists the
// ports), the splash screen, the download dialog (which selects the stored port), the scale
// dialog, the preferences (which load the trace colours), the settings dialog, and last the
// report dialog, whose creation opens the file the arguments name.
void CreateForms(const QStringList& arguments);
// The same with the system's ports and the program's exit given (tests).
void CreateForms(DeviceEnumerator& devices, const ProgramExit& exitProgram,
                 const QStringList& arguments);
// Deletes them all; the pointers become null.
void DestroyForms();

} // namespace senvora
