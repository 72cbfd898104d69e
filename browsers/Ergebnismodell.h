#pragma once
#include "core/Linkeintrag.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// What a row of the results window stands for. A row keeps what identifies
// its record (folder key, record index, the record's fields); its folder
// text is only for show and is never read back as a path.
struct Ergebniszeile
{
    QString ordner;          // folder key ("" in modes without a folder)
    int datensatz = -1;      // index of the record in its folder's "Links.dat"
    Linkeintrag eintrag;     // the record as it was found
    QString ordnertext;      // third column as shown
    QString grund;           // why a link counts as dead
    int bild = -1;           // image index in the collection's image list; -1 none
};

// Roles under which a row's data is read (column 0 of the row).
namespace Ergebnisrolle {
constexpr int Ordner = Qt::UserRole;
constexpr int Datensatz = Qt::UserRole + 1;
constexpr int Titel = Qt::UserRole + 2;
constexpr int Url = Qt::UserRole + 3;
constexpr int Info = Qt::UserRole + 4;
constexpr int Grund = Qt::UserRole + 5;
}

// The rows of the results window. A plain table: a hundred thousand search
// hits go in with one reset, and sorting moves rows without copying them.
class Ergebnismodell : public QAbstractTableModel
{
public:
    explicit Ergebnismodell(QObject *parent = nullptr);

    void Koepfe_setzen(const QStringList &koepfe);
    void Zeilen_setzen(QList<Ergebniszeile> zeilen);
    void leeren();
    const Ergebniszeile &zeile(int i) const { return m_zeilen.at(i); }
    int anzahl() const { return static_cast<int>(m_zeilen.size()); }
    // Sortierart as ListView_Vergleich: 1 text, 2 date. Stable, so rows of
    // equal text keep their order.
    void sortieren(int spalte, Qt::SortOrder folge, int Sortierart);

    // The cell's whole text (the display text of a long one is cut).
    QString text(int zeile, int spalte) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    QStringList m_koepfe;
    QList<Ergebniszeile> m_zeilen;
};
