#pragma once
#include "core/Linkeintrag.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// Searching the links of a collection, without a window: the search dialog,
// the results window and the benchmark share it.

struct Suchkriterien
{
    QString text;
    bool grossKlein = false;                       // match case
    std::array<bool, 3> felder{{true, false, false}};  // Titel, Url, Info
};

// True when the text occurs in one of the chosen fields (tested in the
// order title, URL, information; the first hit ends the test). An empty
// text or no chosen field finds nothing.
bool Eintrag_passt(const Linkeintrag &e, const Suchkriterien &k);

// The record indexes of a list that match, in list order.
QList<int> Links_suchen_in(const Linkliste_t &liste, const Suchkriterien &k);

// The folder keys of a collection in the order of the main tree: the data
// folder first, then depth first, the sub-folders of each folder sorted by
// name without regard to case (as the tree loader sorts them). Symbolic
// links are not followed. Every folder once.
QStringList Ordner_in_Baumreihenfolge(const QString &Datenordner);

struct Linktreffer
{
    QString ordner;       // folder key
    int datensatz = -1;   // index of the record in its folder's "Links.dat"
    Linkeintrag eintrag;
};

// Every matching link of the given folders (keys, in that order), each
// folder's "Links.dat" read from disk (found without regard to case, once
// per folder). `abbrechen`, when given, is asked between folders.
QList<Linktreffer> Links_suchen(const QStringList &ordner, const Suchkriterien &k,
                                const std::function<bool()> &abbrechen = {});

// Where a find-next stands: a position in a folder list and the record
// after which the search goes on (-1: from the folder's first record).
struct Suchposition
{
    int ordner = 0;
    int datensatz = -1;
};

// The next hit after `pos` in the folders (keys) from pos.ordner on; reads
// each folder's "Links.dat" from disk until a hit. True with pos and
// treffer set to the hit; false when no folder after pos holds one (pos is
// then left as it was).
bool Naechster_Treffer(const QStringList &ordner, const Suchkriterien &k, Suchposition &pos,
                       Linktreffer &treffer);
