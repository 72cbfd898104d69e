#pragma once
#include "core/Linkeintrag.h"

#include <QList>
#include <QString>
#include <QStringList>

// Deleting links that were found elsewhere (dead links) from their folders.

struct Loeschauftrag
{
    QString ordner;       // folder key
    int datensatz = -1;   // index of the record in its folder's "Links.dat" when found
    QString titel;        // the record as it was found
    QString url;
    // The whole record as it was found, when the caller has it: then an
    // equal title and URL are not enough, the other text fields must agree
    // too, so that of two links that differ only in their information the
    // marked one goes.
    bool ganz = false;
    Linkeintrag eintrag;
};

struct Loeschbericht
{
    int geloescht = 0;           // records removed from files that were written
    QStringList nicht_gefunden;  // "Titel (Url)" of records gone meanwhile (or whose file is gone)
    QStringList fehler;          // German reasons, each naming a folder left as it was
};

// Removes the records from their folders: each "Links.dat" is read again,
// the record at its index is taken when it still agrees (title and URL, or
// every text field for a whole record), else the first record of the file
// that agrees and that no other order took; orders that still find their
// record at their index are served before those that lost it (two
// equal records marked twice both go; the same order handed in twice counts
// once); a record found nowhere is reported, not guessed. Each folder is
// rewritten once, atomically, in the encoding it had, and the lines that stay
// are written back exactly as they were read; its "Links.dat" goes to the
// trash when its last record goes; a file that is not there is never made.
// A folder that cannot be read or rewritten is reported and the others go on.
Loeschbericht Links_loeschen(const QList<Loeschauftrag> &auftraege);
