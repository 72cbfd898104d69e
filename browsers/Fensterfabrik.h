#pragma once
#include "dialogs/Standarddialoge.h"

// The program's dialog factory: the editing dialogs, and the search,
// folder-search and results windows of this library.
class Fensterfabrik : public Standarddialoge
{
public:
    void Suchen() override;
    void Ordner_suchen() override;
    void Ergebnis(int Modus, const QString &Pfad = {}) override;
};
