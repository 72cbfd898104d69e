#pragma once
#include <QList>
#include <QString>

// One link; the field order is that of a "Links.dat" line.
struct Linkeintrag
{
    QString Url;
    QString Titel;
    QString Webbrowser;   // label of the browser; "Vorgabe" = the one chosen in the main window
    QString Info;         // shown as "Url Info"
    QString Datum;        // "dd.MM.yyyy"
    QString Zeit;         // "HH:mm:ss"
    qint16 Symbol = 0;    // image index; 0 = the collection's default link icon
    QString Symbolname;   // icon key; empty for the default icon

    bool operator==(const Linkeintrag &) const = default;
};

// The links of the folder shown in the main window, in file order. An empty
// list is an empty folder: the count is explicit, so a real record whose
// title happens to be empty is never taken for a placeholder.
using Linkliste_t = QList<Linkeintrag>;

// Browser list entry: label and program path (or the codes "Std", "nStd").
struct Browsereintrag
{
    QString Bezeichnung;
    QString Pfad;
    bool operator==(const Browsereintrag &) const = default;
};
