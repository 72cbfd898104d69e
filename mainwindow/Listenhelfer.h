#pragma once
#include <QString>

class QAbstractItemView;
class QTreeView;
class QTreeWidget;

// The most characters a list cell, tool tip or status panel shows of one
// text: laying out a title or information of megabytes on every repaint
// would freeze the window. The record itself keeps its full text.
inline constexpr qsizetype Anzeigegrenze = 2000;
// A text as shown: at most `grenze` characters; a longer one is cut and ends
// with "…" (never between the two halves of a surrogate pair).
QString Anzeigetext(const QString &text, qsizetype grenze = Anzeigegrenze);
// Role under which a list model gives a cell's whole text where its display
// text is cut; copies of the list (lvAlsText) read it when it is there.
inline constexpr int Volltextrolle = 0x0110;

// Fits every column to its contents (Modus 1) or to contents and header
// (any other Modus). A fitted column is at most as wide as the view less a
// minimum for the columns after it (their header, and their fitted width up
// to an even share of the view), so that one long title or address cannot
// push them out of reach; it grows back towards its fitted width as the view
// widens. A column the user has sized by hand keeps that width.
void lvSpalten_anpassen(QTreeView *liste, int Modus);
// Takes the present widths of the columns (not sized by hand) as their
// fitted widths and keeps them within the same bounds from now on.
void lvSpaltenbreiten_begrenzen(QTreeView *liste);

// The list's rows in view order as delimited text. Rows and columns are
// 1-based; LetzteZeile / LetzteSpalte 0 mean the last; bounds above the
// count become the count; a LetzteZeile below ErsteZeile or bounds below 1
// yield no rows. nurMarkierte: only selected rows.
QString lvAlsText(QAbstractItemView *liste, bool Kopfzeile, int ErsteZeile, int LetzteZeile,
                  int ErsteSpalte, int LetzteSpalte, bool LeerzeileNachKopf,
                  const QString &Zeilentrenner, const QString &Spaltentrenner,
                  bool nurMarkierte);

// Compares two cell texts: Sortierart 1 text, 2 date, 3 number; Reihenfolge
// 0 ascending, else descending. Equal texts give 0. Texts that do not convert
// (kinds 2 and 3) come after the ones that do, and compare as text among
// themselves.
int ListView_Vergleich(const QString &a, const QString &b, int Sortierart, int Reihenfolge);
// Sorts the top-level items of a list by one column with the rule above.
void ListView_sortieren(QTreeWidget *liste, int Spalte, int Sortierart, int Reihenfolge);
