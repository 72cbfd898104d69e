#pragma once
#include <QFileInfoList>
#include <QString>

// Icon files are found without regard to case, which takes a listing of the
// folder they lie in. While an object of this class lives (one load of a
// folder's links, one build of the folder tree), each folder is listed once
// and every lookup answered from that listing: twenty thousand links whose
// icon files are gone would otherwise list the icon folder twenty thousand
// times. Objects may nest; the outermost one's listings serve them all. What
// changes on disk meanwhile is seen by the next load.
class Ordnerlistung_festhalten
{
public:
    Ordnerlistung_festhalten();
    ~Ordnerlistung_festhalten();
    Ordnerlistung_festhalten(const Ordnerlistung_festhalten &) = delete;
    Ordnerlistung_festhalten &operator=(const Ordnerlistung_festhalten &) = delete;

    // True while such an object lives on this thread.
    static bool aktiv();
};

// The entries of a folder (files, folders, links, hidden ones; no "." and
// "..") whose names stand for the same icon as name (Symbolnamen_gleich),
// in name order. From the held listing when one is held, else read now.
QFileInfoList Eintraege_namens(const QString &ordner, const QString &name);

// True when the folder can be listed and entered; asked of the file system
// once per folder while a listing is held.
bool Ordner_lesbar(const QString &ordner);
