#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The cache and cookie "entries": the regular files of the cache or
// cookies folder the user chose.

struct Cacheeintrag
{
    QString url;            // a "file:" URL of the file unless the file names its own
    QString datei;          // the file's path
    QDateTime zugriff;      // last access
    QDateTime aenderung;    // last change
};

// Every regular file of the folder (sub-folders included); symbolic links,
// FIFOs and devices are not followed and not listed.
QList<Cacheeintrag> Cache_einlesen(const QString &ordner);

struct Cacheloeschung
{
    QString abgelehnt;          // German reason when nothing was touched
    int geloescht = 0;
    QStringList nicht_geloescht;
};

// Deletes the given files: only regular files inside the folder (symbolic
// links unlinked, never followed); the folder itself is guarded like
// "Ordner Inhalt löschen" (unset, missing, root, home or holding the open
// collection Sammlungspfad: refused).
Cacheloeschung Cache_loeschen(const QString &ordner, const QStringList &dateien,
                              const QString &Sammlungspfad);
