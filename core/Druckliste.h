#pragma once
#include "core/Linkeintrag.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

// What a printed listing holds, without any surface: which records, in which
// order, with which lines. The page layout (printing/) turns the blocks into
// pages.

// The fields printed for every link: Titel, Url, Datum und Zeit, Info.
using Druckfelder = std::array<bool, 4>;

// A piece the layout keeps together where it can. A heading is printed bold
// and never left alone at the bottom of a page; a link's lines stay on one
// page unless they are longer than a page. An empty string is an empty line.
struct Druckblock
{
    bool ueberschrift = false;
    QStringList zeilen;
    qsizetype adresszeile = -1;  // the line that is a link's address; -1 none
};

// "Bookmarks" followed by the folder's path below the data folder, parts
// joined with "\" ("Bookmarks" for the root, "Bookmarks\Sub" for a folder
// Sub directly below it). Keys and data folder end in "/".
QString Druckueberschrift(const QString &ordnerKey, const QString &datenordner);

// The lines of one link for the switched-on fields, in field order:
// the title, the URL, "Geändert am <Datum> um <Zeit>", "Info: <Info>".
QStringList Druckzeilen(const Linkeintrag &e, const Druckfelder &felder);
// Which of those lines is the URL; -1 when it is switched off.
qsizetype Druckzeile_Adresse(const Druckfelder &felder);

// Blocks in print order, produced as the layout asks for them, so that a
// preview of the first page reads only what that page needs.
class Druckquelle
{
public:
    virtual ~Druckquelle() = default;
    // The next block; false at the end.
    virtual bool naechster(Druckblock &block) = 0;
    // Folder files that could not be read and were left out so far.
    virtual int uebersprungen() const { return 0; }
    // How far the listing has come, 0 to 1, for a progress bar.
    virtual double fortschritt() const = 0;
};

// The current folder (print ranges 0 and 1): the heading "Ordner: <heading>"
// and two empty lines, then for every record its lines and one empty line,
// in the order given (the list's order; range 1 passes the marked ones).
std::unique_ptr<Druckquelle> Druckquelle_Ordner(const QString &ordnerKey,
                                                const QString &datenordner,
                                                Linkliste_t eintraege,
                                                const Druckfelder &felder);

// Every folder of the collection (range 2): folders that hold a "Links.dat"
// (found without regard to case, each folder once), sorted by display path
// part by part, German and without regard to case; in each, its records
// sorted by title the same way (stable). A folder with records gives one
// empty line, its heading and two empty lines, then its records' lines
// without an empty line after each. A folder without records prints nothing;
// one that cannot be read is skipped and counted. Reads only: the
// collection is never written.
std::unique_ptr<Druckquelle> Druckquelle_alle(const QString &datenordner,
                                              const Druckfelder &felder);
