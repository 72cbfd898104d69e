/*
 * A flat table model over a list of result rows. Rows are only ever replaced as a whole, under one
 * model reset, and the number of columns follows the headers. text gives a cell's full text for
 * columns 0 to 3, and data serves it cut for display, in full, or per field under the roles in
 * Ergebnisrolle. sortieren orders an index permutation, moves the rows into that order and moves
 * every persistent index along with its row.
 */
#include "browsers/Ergebnismodell.h"

#include "core/Sammlung.h"
#include "mainwindow/Listenhelfer.h"

#include <algorithm>
#include <numeric>

Ergebnismodell::Ergebnismodell(QObject *parent) : QAbstractTableModel(parent) {}

void Ergebnismodell::Koepfe_setzen(const QStringList &koepfe)
{
    // A reset is needed because columnCount follows the number of headers.
    beginResetModel();
    m_koepfe = koepfe;
    endResetModel();
}

void Ergebnismodell::Zeilen_setzen(QList<Ergebniszeile> zeilen)
{
    beginResetModel();
    m_zeilen = std::move(zeilen);
    endResetModel();
}

void Ergebnismodell::leeren()
{
    Zeilen_setzen({});
}

QString Ergebnismodell::text(int zeile, int spalte) const
{
    // at() requires a valid row; a column above 3 gives an empty text.
    const Ergebniszeile &z = m_zeilen.at(zeile);
    switch (spalte) {
    case 0:
        return z.eintrag.Titel;
    case 1:
        return z.eintrag.Url;
    case 2:
        return z.ordnertext;
    case 3:
        return z.grund;
    }
    return QString();
}

int Ergebnismodell::rowCount(const QModelIndex &parent) const
{
    // A valid parent gets no rows, so the model stays one level deep.
    return parent.isValid() ? 0 : static_cast<int>(m_zeilen.size());
}

int Ergebnismodell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_koepfe.size());
}

QVariant Ergebnismodell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_zeilen.size())
        return {};
    const Ergebniszeile &z = m_zeilen.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Display text is cut; the full text lives under Volltextrolle.
        return Anzeigetext(text(index.row(), index.column()));
    case Volltextrolle:
        return text(index.row(), index.column());
    case Qt::ToolTipRole:
        // A row with a reason shows that reason as the tooltip of every one of its cells.
        if (!z.grund.isEmpty())
            return z.grund;
        return Anzeigetext(text(index.row(), index.column()));
    case Qt::DecorationRole:
        if (index.column() == 0 && z.bild >= 0)
            return Sammlung().ILSymbole.bild(z.bild);
        return {};
    case Ergebnisrolle::Ordner:
        return z.ordner;
    case Ergebnisrolle::Datensatz:
        return z.datensatz;
    case Ergebnisrolle::Titel:
        return z.eintrag.Titel;
    case Ergebnisrolle::Url:
        return z.eintrag.Url;
    case Ergebnisrolle::Info:
        return z.eintrag.Info;
    case Ergebnisrolle::Grund:
        return z.grund;
    }
    return {};
}

QVariant Ergebnismodell::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_koepfe.size())
        return m_koepfe.at(section);
    return QAbstractTableModel::headerData(section, o, role);
}

void Ergebnismodell::sortieren(int spalte, Qt::SortOrder folge, int Sortierart)
{
    if (spalte < 0 || spalte >= columnCount())
        return;
    // Announced before the rows move, so views can record their persistent indexes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<int> reihenfolge(m_zeilen.size());
    // The permutation starts as 0..n-1.
    std::iota(reihenfolge.begin(), reihenfolge.end(), 0);
    const int richtung = folge == Qt::AscendingOrder ? 0 : 1;
    if (Sortierart == 1) {
        // Text without regard to case, as the main list sorts.
        std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](int a, int b) {
            const int v = QString::compare(text(a, spalte), text(b, spalte), Qt::CaseInsensitive);
            // A descending order tests v > 0 rather than reversing afterwards, so rows of equal
            // text keep their order both ways.
            return richtung == 0 ? v < 0 : v > 0;
        });
    } else {
        std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](int a, int b) {
            return ListView_Vergleich(text(a, spalte), text(b, spalte), Sortierart, richtung) < 0;
        });
    }

    QList<Ergebniszeile> neu;
    neu.reserve(m_zeilen.size());
    QList<int> neuePosition(m_zeilen.size());
    for (int i = 0; i < reihenfolge.size(); ++i) {
        neu << std::move(m_zeilen[reihenfolge.at(i)]);
        // neuePosition maps an old row to its new one. For example, a sorted order [2,0,1] gives
        // [1,2,0].
        neuePosition[reihenfolge.at(i)] = i;
    }
    m_zeilen = std::move(neu);

    const QModelIndexList alt = persistentIndexList();
    QModelIndexList ersatz;
    ersatz.reserve(alt.size());
    for (const QModelIndex &i : alt)
        ersatz << index(neuePosition.at(i.row()), i.column());
    changePersistentIndexList(alt, ersatz);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
