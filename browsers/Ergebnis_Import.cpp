// The results window's import of marked rows (modes 3 to 5).
#include "browsers/frmErgebnis.h"

void frmErgebnis::Eintrag_Hinzufügen() {}

void frmErgebnis::mZielordner_ändern_Click() {}
