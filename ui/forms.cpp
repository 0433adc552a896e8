#include "ui/forms.h"

namespace senvora {

TVP* VP = nullptr;
TSplashScreen* SplashScreen = nullptr;
TDialDescarga* DialDescarga = nullptr;
TDialogoGraficos* DialogoGraficos = nullptr;
TDialPreferences* DialPreferences = nullptr;
TDlgSettings6480* DlgSettings6480 = nullptr;
TDlgInforme* DlgInforme = nullptr;

} // namespace senvora
