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
    QDateTime zugriff;      // last access (local time)
    QDateTime aenderung;    // last change of the contents (local time)
};

// Every regular file of the folder (sub-folders included), folder by folder
// in name order; hidden files count. Symbolic links, FIFOs, sockets and
// devices are neither followed nor listed. Nothing for an unset, relative or
// missing folder.
//
// A file names its own URL in its first 4 KiB (read through the shared text
// codec) in one of two ways:
// - it is an Internet shortcut: its first line that is not blank is
//   "[InternetShortcut]" (any case) and that section has a non-empty "URL"
//   key;
// - its first line that is not blank is an "http://" or "https://" address
//   (any case) with a host and no blank or control character in it.
// Any other file is shown by its path as a "file:" URL.
//
// Listing changes no file: the times are taken before a file is looked
// into, and a file is read only where that leaves its access time alone
// (one the user does not own keeps its "file:" URL).
QList<Cacheeintrag> Cache_einlesen(const QString &ordner);

struct Cacheloeschung
{
    QString abgelehnt;          // German reason when nothing was touched
    int geloescht = 0;
    QStringList nicht_geloescht;  // as handed in
};

// Deletes the given files of the folder: a regular file goes to the trash
// (as "Ordner Inhalt löschen" does); a symbolic link is unlinked as the link
// it is, never followed. A path counts as inside when the folder that holds
// it, resolved as the file system resolves it, is the folder or lies below
// it; anything else, and every folder, FIFO, socket or device, stays and is
// listed in nicht_geloescht, as is a file the trash refused. A file gone
// meanwhile is neither deleted nor listed.
// The folder itself is guarded like "Ordner Inhalt löschen": an unset,
// relative or missing folder, one with blanks at either end, the root, the
// home folder or one that holds it, and a folder that touches the open
// collection Sammlungspfad ("" = none open) are refused with nothing touched.
Cacheloeschung Cache_loeschen(const QString &ordner, const QStringList &dateien,
                              const QString &Sammlungspfad);

// Every regular file and every symbolic link below the folder, deleted as
// Cache_loeschen deletes them; sub-folders, FIFOs, sockets and devices stay.
// The folder is guarded the same way.
Cacheloeschung Cache_leeren(const QString &ordner, const QString &Sammlungspfad);
