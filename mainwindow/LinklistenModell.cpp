/*
 * Presents a link list as a two-column table (title, address) by reading it through a pointer:
 * m_reihe maps each view row to a record index in the list, and m_zeile maps each record back to
 * its row. ordnen rebuilds both maps, sorting by collation keys once sort has been called.
 * neu_aufbauen and leeren reset the whole model, angehaengt adds the list's last record as a new
 * row, and geaendert refreshes one record's row. umordnen re-sorts while moving persistent
 * indexes, so selection stays on the same records.
 */
#include "mainwindow/LinklistenModell.h"

#include "core/Sammlung.h"
#include "mainwindow/Listenhelfer.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

LinklistenModell::LinklistenModell(const Linkliste_t *liste, QObject *parent)
    : QAbstractTableModel(parent), m_liste(liste)
{
}

int LinklistenModell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_reihe.size());
}

int LinklistenModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant LinklistenModell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_reihe.size())
        return {};
    const int i = m_reihe.at(index.row());
    // Guards a row whose record is no longer in the list, for example after the list shrank
    // without a rebuild; such a row shows nothing.
    if (i < 0 || i >= m_liste->size())
        return {};
    const Linkeintrag &e = m_liste->at(i);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // Display and tooltip get the text through Anzeigetext, while Volltextrolle below gives
        // the text unchanged.
        return Anzeigetext(index.column() == 0 ? e.Titel : e.Url);
    case Volltextrolle:
        return index.column() == 0 ? e.Titel : e.Url;
    case Qt::DecorationRole:
        if (index.column() == 0) {
            const auto &s = Sammlung();
            // A record whose Symbol is 0 takes the collection's Standard_Icons[2]; when the image
            // list has no picture for that number, image 3 is used instead.
            const int bild = e.Symbol != 0 ? e.Symbol : s.Standard_Icons[2];
            QIcon icon = s.ILSymbole.bild(bild);
            if (icon.isNull())
                icon = s.ILSymbole.bild(3);
            return icon;
        }
        return {};
    case SchluesselRolle:
        // The key is "k" followed by the record index, so record 12 gives "k12".
        return QStringLiteral("k%1").arg(i);
    case DatensatzRolle:
        return i;
    default:
        return {};
    }
}

QVariant LinklistenModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("Titel") : QStringLiteral("Url");
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags LinklistenModell::flags(const QModelIndex &index) const
{
    // Only the root accepts drops, so a drop lands on the list rather than on a row.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

void LinklistenModell::ordnen()
{
    // Starts from the order of the file, 0..n-1, which stays as it is while unsorted.
    m_reihe.resize(m_liste->size());
    std::iota(m_reihe.begin(), m_reihe.end(), 0);
    if (m_sortiert) {
        // Titles and addresses are looked up the way a reader of the printed
        // listing does: without regard to case, in the order of the user's
        // language ("alpha" before "Bravo", "Äpfel" among the A's). Stable,
        // so equal keys keep the order of the file in both directions.
        QCollator sortierung{QLocale()};
        sortierung.setCaseSensitivity(Qt::CaseInsensitive);
        const Linkliste_t &l = *m_liste;
        // Each record's key is computed once and indexed by record number, so the comparator
        // compares prepared keys instead of collating strings on every comparison.
        std::vector<QCollatorSortKey> schluessel;
        schluessel.reserve(size_t(l.size()));
        for (const Linkeintrag &e : l)
            schluessel.push_back(sortierung.sortKey(m_sortSpalte == 0 ? e.Titel : e.Url));
        const bool ab = m_sortFolge != 0;
        std::stable_sort(m_reihe.begin(), m_reihe.end(), [&](int a, int b) {
            const int c = schluessel[size_t(a)].compare(schluessel[size_t(b)]);
            // Descending flips the comparison, not the result of the sort, so stable_sort still
            // keeps equal keys in file order.
            return ab ? c > 0 : c < 0;
        });
    }
    // The inverse of m_reihe: m_reihe {2,0,1} gives m_zeile {1,2,0}.
    m_zeile = QList<int>(m_liste->size(), -1);
    for (int r = 0; r < m_reihe.size(); ++r)
        m_zeile[m_reihe[r]] = r;
}

void LinklistenModell::neu_aufbauen()
{
    beginResetModel();
    ordnen();
    endResetModel();
}

void LinklistenModell::leeren()
{
    beginResetModel();
    m_reihe.clear();
    m_zeile.clear();
    endResetModel();
}

void LinklistenModell::angehaengt()
{
    // Takes the list's last record as the new one; it first becomes the last row, then umordnen
    // moves it when sorted.
    const int i = static_cast<int>(m_liste->size()) - 1;
    if (i < 0)
        return;
    const int r = static_cast<int>(m_reihe.size());
    beginInsertRows(QModelIndex(), r, r);
    m_reihe.append(i);
    // Grows m_zeile to cover the new record index, with -1 in any slot not yet placed.
    if (m_zeile.size() <= i)
        m_zeile.resize(i + 1, -1);
    m_zeile[i] = r;
    endInsertRows();
    // In a sorted list the new row moves to its place; selection and
    // current row stay on the records they were on.
    if (m_sortiert)
        umordnen();
}

void LinklistenModell::geaendert(int datensatz)
{
    // A record without a row gives -1 and is ignored.
    const int r = Zeile(datensatz);
    if (r < 0)
        return;
    emit dataChanged(index(r, 0), index(r, 1));
    if (m_sortiert)
        umordnen();
}

void LinklistenModell::umordnen()
{
    emit layoutAboutToBeChanged();
    // Persistent indexes are turned into record numbers before ordnen replaces the maps, then
    // pointed at the new rows of the same records in their old columns.
    const QModelIndexList alt = persistentIndexList();
    QList<int> datensaetze;
    datensaetze.reserve(alt.size());
    for (const QModelIndex &i : alt)
        datensaetze.append(Datensatz(i.row()));
    ordnen();
    QModelIndexList neu;
    neu.reserve(alt.size());
    for (int k = 0; k < alt.size(); ++k)
        neu.append(index(Zeile(datensaetze[k]), alt[k].column()));
    changePersistentIndexList(alt, neu);
    emit layoutChanged();
}

int LinklistenModell::Datensatz(int zeile) const
{
    // Rows outside the table give -1.
    return zeile >= 0 && zeile < m_reihe.size() ? m_reihe.at(zeile) : -1;
}

int LinklistenModell::Zeile(int datensatz) const
{
    return datensatz >= 0 && datensatz < m_zeile.size() ? m_zeile.at(datensatz) : -1;
}

void LinklistenModell::sort(int column, Qt::SortOrder order)
{
    m_sortiert = true;
    m_sortSpalte = column;
    // 1 stands for descending and 0 for ascending, as ordnen reads it.
    m_sortFolge = order == Qt::DescendingOrder ? 1 : 0;
    umordnen();
}
