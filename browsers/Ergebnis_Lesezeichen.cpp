// The results window's list of a bookmark file (mode 4).
#include "browsers/frmErgebnis.h"

void frmErgebnis::Start_NetscapeB_lesen() {}
