#include "browsers/frmErgebnis.h"

frmErgebnis::frmErgebnis(QWidget *parent) : QDialog(parent) {}

void frmErgebnis::Zeigen(int, QWidget *) {}

void frmErgebnis::Suche_zeigen(const Suchkriterien &, int, QWidget *) {}
