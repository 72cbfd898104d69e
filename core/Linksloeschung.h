#pragma once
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
};

struct Loeschbericht
{
    int geloescht = 0;
    QStringList nicht_gefunden;  // "Titel (Url)" of records gone meanwhile
    QStringList fehler;          // German reasons of folders that could not be rewritten
};

// Removes the records from their folders: each "Links.dat" is read again,
// the record at its index is taken when title and URL still agree, else the
// first record of the file that agrees; a record found nowhere is reported,
// not guessed. Each folder is rewritten once, atomically; its "Links.dat"
// goes when its last record goes; a file that is not there is never made.
Loeschbericht Links_loeschen(const QList<Loeschauftrag> &auftraege);
