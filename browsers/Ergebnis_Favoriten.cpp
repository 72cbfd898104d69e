// The results window's list of favourites (mode 3).
#include "browsers/frmErgebnis.h"

void frmErgebnis::InetFav() {}
