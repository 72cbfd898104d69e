#pragma once
#include "core/Linksuche.h"

#include <QDialog>

class QWidget;

// The results window: search results (modes 1, 2) and dead links (6, 7);
// the import and cache modes come later.
class frmErgebnis : public QDialog
{
public:
    explicit frmErgebnis(QWidget *parent = nullptr);

    // Opens the window in a mode that fills itself: 6 and 7 (dead links of
    // the current folder or of all folders), modeless over a disabled main
    // window.
    static void Zeigen(int Modus, QWidget *eltern = nullptr);
    // The search results of the search dialog: mode 1 (current folder) or 2
    // (all folders), modal over `eltern`.
    static void Suche_zeigen(const Suchkriterien &k, int Modus, QWidget *eltern);
};
