// The results window's list of open browser windows (mode 5).
#include "browsers/frmErgebnis.h"

void frmErgebnis::Webbrowser_Fenster_auflisten() {}
