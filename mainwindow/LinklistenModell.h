#pragma once
#include "core/Linkeintrag.h"
#include <QAbstractTableModel>
#include <QList>

// The link list of the main window over the records of the current folder.
// Row r of the view shows record Datensatz(r); without a sort the two are the
// same. A row's key is "k" followed by its record index, as everywhere in the
// program, so operations on the selection act on the right record whatever
// the sort order.
class LinklistenModell : public QAbstractTableModel
{
public:
    static constexpr int SchluesselRolle = 0x0101;  // "k" + record index
    static constexpr int DatensatzRolle = 0x0102;   // record index (int)

    explicit LinklistenModell(const Linkliste_t *liste, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Shows every record of the list afresh (in sort order when sorted).
    void neu_aufbauen();
    // Shows nothing (the list itself is left alone).
    void leeren();
    // The list has one more record at its end: show it as the last row.
    void angehaengt();
    // A record's fields changed in place.
    void geaendert(int datensatz);

    int Datensatz(int zeile) const;
    int Zeile(int datensatz) const;  // -1 when not shown
    int SortKey() const { return m_sortSpalte; }
    int SortOrder() const { return m_sortFolge; }
    bool Sorted() const { return m_sortiert; }

private:
    void ordnen();
    // Sorts again, keeping selection and current row on their records.
    void umordnen();

    const Linkliste_t *m_liste;
    QList<int> m_reihe;  // view row -> record index
    QList<int> m_zeile;  // record index -> view row
    bool m_sortiert = false;
    int m_sortSpalte = 0;
    int m_sortFolge = 0;
};
