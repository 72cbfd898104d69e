// The results window's lists of cache and cookie entries (modes 16, 17).
#include "browsers/frmErgebnis.h"

void frmErgebnis::Cache_auflisten(bool) {}

void frmErgebnis::markierte_CookiesCache_löschen() {}
