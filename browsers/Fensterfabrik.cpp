/*
 * Each call opens one of the three windows through that window's own static function; the result
 * window gets no parent.
 */
#include "browsers/Fensterfabrik.h"

#include "browsers/frmErgebnis.h"
#include "browsers/frmOrdnersuchen.h"
#include "browsers/frmSuche.h"

void Fensterfabrik::Suchen()
{
    frmSuche::Zeigen();
}

void Fensterfabrik::Ordner_suchen()
{
    frmOrdnersuchen::Zeigen();
}

void Fensterfabrik::Ergebnis(int Modus, const QString &Pfad)
{
    frmErgebnis::Zeigen(Modus, nullptr, Pfad);
}
