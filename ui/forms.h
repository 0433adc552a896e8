#pragma once
// The application's forms: each exists once, from start-up to the end of the run, and is
// reached through its global pointer. Dialogs are hidden and shown again, never re-created.

namespace senvora {

class TVP;
class TSplashScreen;
class TDialDescarga;
class TDialogoGraficos;
class TDialPreferences;
class TDlgSettings6480;
class TDlgInforme;

extern TVP* VP;
extern TSplashScreen* SplashScreen;
extern TDialDescarga* DialDescarga;
extern TDialogoGraficos* DialogoGraficos;
extern TDialPreferences* DialPreferences;
extern TDlgSettings6480* DlgSettings6480;
extern TDlgInforme* DlgInforme;

} // namespace senvora
