#include "mainwindow/Listenhelfer.h"

#include "mainwindow/Breitenanteil.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QDate>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QSignalBlocker>
#include <QTime>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

QString Anzeigetext(const QString &text, qsizetype grenze)
{
    if (text.size() <= grenze)
        return text;
    if (grenze < 1)
        return {};
    qsizetype n = grenze - 1;
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n) + QChar(0x2026);
}

namespace {

// Remembers, for one list, the width each column was fitted to and which
// columns the user has sized by hand, and keeps the fitted ones within the
// view whenever it changes its width.
class Spaltenbreiten : public QObject
{
public:
    static Spaltenbreiten *zu(QTreeView *liste)
    {
        auto *s = liste->findChild<Spaltenbreiten *>(QStringLiteral("Spaltenbreiten"),
                                                      Qt::FindDirectChildrenOnly);
        return s ? s : new Spaltenbreiten(liste);
    }

    void wunsch_setzen(int spalte, int breite)
    {
        if (spalte >= 0 && !von_Hand(spalte))
            m_wunsch[spalte] = breite;
    }
    bool von_Hand(int spalte) const { return m_vonHand.value(spalte, false); }

    // Every column fitted (not sized by hand) gets its fitted width, cut to
    // what the view leaves it. Where the view is too narrow for all, the
    // widest columns give up room first and share what is left evenly: a
    // column narrower than that share (a short address beside a long
    // title) stays whole, and no column is cut below its header.
    void anwenden()
    {
        QHeaderView *kopf = m_liste->header();
        const int n = kopf->count();
        // A list not yet shown has no width of its own to keep within; it
        // gets one (and the bounds) when it is shown.
        const bool begrenzt = m_liste->isVisible();
        int frei = m_liste->viewport()->width();
        // Each fitted column: its fitted width and the least it keeps.
        std::vector<Breitenwunsch> spalten;
        for (int c = 0; c < n; ++c) {
            if (kopf->isSectionHidden(c))
                continue;
            if (von_Hand(c) || !m_wunsch.contains(c)) {
                frei -= kopf->sectionSize(c);
                continue;
            }
            const int wunsch = m_wunsch.value(c);
            spalten.push_back({wunsch, qMin(wunsch, Untergrenze(c))});
        }
        // The widest width a fitted column may keep so that together they
        // fit the view.
        const int anteil = Gemeinsamer_Anteil(spalten, frei);
        m_selbst = true;
        for (int c = 0; c < n; ++c) {
            if (kopf->isSectionHidden(c) || von_Hand(c) || !m_wunsch.contains(c))
                continue;
            const int wunsch = m_wunsch.value(c);
            const int breite = begrenzt ? qBound(qMin(wunsch, Untergrenze(c)), anteil, wunsch) : wunsch;
            if (breite > 0 && kopf->sectionSize(c) != breite)
                m_liste->setColumnWidth(c, breite);
        }
        m_selbst = false;
    }

protected:
    // No fitted column is cut below its header.
    int Untergrenze(int spalte) const
    {
        QHeaderView *kopf = m_liste->header();
        return qMax(kopf->minimumSectionSize(), kopf->sectionSizeHint(spalte));
    }

    // Compares with the viewports kept from the start: they still send
    // events while the list is being destroyed, when it is no longer a
    // QTreeView to ask for them.
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (obj == m_ansicht && ev->type() == QEvent::Resize) {
            anwenden();
        } else if (obj == m_kopfansicht) {
            // A column sized while a mouse button is held on the header is
            // sized by hand (dragging its edge, or a double click on it).
            if (ev->type() == QEvent::MouseButtonPress || ev->type() == QEvent::MouseButtonDblClick)
                m_maus = true;
            else if (ev->type() == QEvent::MouseButtonRelease)
                m_maus = false;
        }
        return false;
    }

private:
    explicit Spaltenbreiten(QTreeView *liste)
        : QObject(liste), m_liste(liste), m_ansicht(liste->viewport()), m_kopfansicht(liste->header()->viewport())
    {
        setObjectName(QStringLiteral("Spaltenbreiten"));
        m_ansicht->installEventFilter(this);
        m_kopfansicht->installEventFilter(this);
        connect(liste->header(), &QHeaderView::sectionResized, this, [this](int spalte, int, int) {
            if (!m_selbst && m_maus)
                m_vonHand[spalte] = true;
        });
    }

    QTreeView *m_liste;
    QWidget *m_ansicht;
    QWidget *m_kopfansicht;
    QHash<int, int> m_wunsch;     // column -> width it was fitted to
    QHash<int, bool> m_vonHand;   // column -> sized by the user
    bool m_selbst = false;        // the widths are being set here
    bool m_maus = false;          // a mouse button is down on the header
};

}  // namespace

void lvSpalten_anpassen(QTreeView *liste, int Modus)
{
    if (!liste || !liste->model())
        return;
    QHeaderView *kopf = liste->header();
    Spaltenbreiten *breiten = Spaltenbreiten::zu(liste);
    // sizeHintForColumn measures a bounded number of rows (the header's
    // resizeContentsPrecision), which keeps this fast on long lists.
    const QAbstractItemView *ansicht = liste;
    for (int spalte = 0; spalte < kopf->count(); ++spalte) {
        if (breiten->von_Hand(spalte))
            continue;
        int breite = ansicht->sizeHintForColumn(spalte);
        if (Modus != 1)
            breite = qMax(breite, kopf->sectionSizeHint(spalte));
        if (breite > 0)
            breiten->wunsch_setzen(spalte, breite);
    }
    breiten->anwenden();
}

void lvSpaltenbreiten_begrenzen(QTreeView *liste)
{
    if (!liste || !liste->model())
        return;
    Spaltenbreiten *breiten = Spaltenbreiten::zu(liste);
    for (int spalte = 0; spalte < liste->header()->count(); ++spalte)
        breiten->wunsch_setzen(spalte, liste->columnWidth(spalte));
    breiten->anwenden();
}

QString lvAlsText(QAbstractItemView *liste, bool Kopfzeile, int ErsteZeile, int LetzteZeile,
                  int ErsteSpalte, int LetzteSpalte, bool LeerzeileNachKopf,
                  const QString &Zeilentrenner, const QString &Spaltentrenner,
                  bool nurMarkierte)
{
    if (!liste || !liste->model())
        return QString();
    const QAbstractItemModel *modell = liste->model();
    const QModelIndex wurzel = liste->rootIndex();
    const int zeilen = modell->rowCount(wurzel);
    const int spalten = modell->columnCount(wurzel);

    // Bounds below 1 are not meaningful and yield nothing for that range.
    bool zeilenGueltig = ErsteZeile >= 1 && LetzteZeile >= 0;
    bool spaltenGueltig = ErsteSpalte >= 1 && LetzteSpalte >= 0;
    ErsteZeile = qMin(ErsteZeile, zeilen);
    LetzteZeile = (LetzteZeile == 0 || LetzteZeile > zeilen) ? zeilen : LetzteZeile;
    ErsteSpalte = qMin(ErsteSpalte, spalten);
    LetzteSpalte = (LetzteSpalte == 0 || LetzteSpalte > spalten) ? spalten : LetzteSpalte;
    zeilenGueltig = zeilenGueltig && ErsteZeile >= 1 && LetzteZeile >= ErsteZeile;
    spaltenGueltig = spaltenGueltig && ErsteSpalte >= 1 && LetzteSpalte >= ErsteSpalte;

    QString text;
    if (Kopfzeile) {
        QStringList koepfe;
        if (spaltenGueltig)
            for (int j = ErsteSpalte; j <= LetzteSpalte; ++j)
                koepfe << modell->headerData(j - 1, Qt::Horizontal, Qt::DisplayRole).toString();
        text += koepfe.join(Spaltentrenner);
        text += Zeilentrenner;
        if (LeerzeileNachKopf)
            text += Zeilentrenner;
    }
    if (!zeilenGueltig || !spaltenGueltig)
        return text;

    const QItemSelectionModel *auswahl = liste->selectionModel();
    for (int i = ErsteZeile - 1; i < LetzteZeile; ++i) {
        // A row counts as marked when any of its cells is, so a list that
        // selects single cells copies the rows the user marked.
        if (nurMarkierte && !(auswahl && auswahl->rowIntersectsSelection(i, wurzel)))
            continue;
        // Joined rather than prefixed-and-trimmed, so an empty first cell or
        // a longer separator cannot cost a character of the data.
        QStringList werte;
        for (int j = ErsteSpalte; j <= LetzteSpalte; ++j)
        {
            const QModelIndex zelle = modell->index(i, j - 1, wurzel);
            const QVariant voll = zelle.data(Volltextrolle);
            werte << (voll.isValid() ? voll : zelle.data(Qt::DisplayRole)).toString();
        }
        text += werte.join(Spaltentrenner);
        text += Zeilentrenner;
    }
    return text;
}

namespace {

// A date "dd.MM.yyyy" with an optional time "HH:mm:ss" or "HH:mm" (one-digit
// day, month and hour are accepted as well). Compared as a pair so that no
// time zone or daylight-saving gap can make a valid text invalid.
std::optional<std::pair<QDate, QTime>> alsDatum(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype leer = t.indexOf(QLatin1Char(' '));
    const QString datumsteil = leer < 0 ? t : t.left(leer);
    const QString zeitteil = leer < 0 ? QString() : t.mid(leer + 1).trimmed();
    const QDate datum = QDate::fromString(datumsteil, QStringLiteral("d.M.yyyy"));
    if (!datum.isValid())
        return std::nullopt;
    QTime zeit(0, 0);
    if (!zeitteil.isEmpty()) {
        zeit = QTime::fromString(zeitteil, QStringLiteral("H:mm:ss"));
        if (!zeit.isValid())
            zeit = QTime::fromString(zeitteil, QStringLiteral("H:mm"));
        if (!zeit.isValid())
            return std::nullopt;
    }
    return std::make_pair(datum, zeit);
}

// A number with a decimal comma or point. When both occur, the one that
// comes last is the decimal mark and the other groups thousands.
std::optional<double> alsZahl(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype komma = t.lastIndexOf(QLatin1Char(','));
    const qsizetype punkt = t.lastIndexOf(QLatin1Char('.'));
    if (komma >= 0 && punkt >= 0) {
        if (komma > punkt) {
            t.remove(QLatin1Char('.'));
            t.replace(QLatin1Char(','), QLatin1Char('.'));
        } else {
            t.remove(QLatin1Char(','));
        }
    } else if (komma >= 0) {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double wert = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

template<typename T>
int gerichtet(const T &a, const T &b, int Reihenfolge)
{
    if (Reihenfolge == 0)
        return a < b ? -1 : 1;
    return b < a ? -1 : 1;
}

template<typename T>
int mitUmwandlung(const std::optional<T> &a, const std::optional<T> &b, const QString &ta,
                  const QString &tb, int Reihenfolge)
{
    if (a && b)
        return gerichtet(*a, *b, Reihenfolge);
    // Texts that do not convert go last in either direction.
    if (a)
        return -1;
    if (b)
        return 1;
    return gerichtet(ta, tb, Reihenfolge);
}

} // namespace

int ListView_Vergleich(const QString &a, const QString &b, int Sortierart, int Reihenfolge)
{
    if (a == b)
        return 0;
    switch (Sortierart) {
    case 1:
        return gerichtet(a, b, Reihenfolge);
    case 2:
        return mitUmwandlung(alsDatum(a), alsDatum(b), a, b, Reihenfolge);
    case 3:
        return mitUmwandlung(alsZahl(a), alsZahl(b), a, b, Reihenfolge);
    default:
        return 0;
    }
}

void ListView_sortieren(QTreeWidget *liste, int Spalte, int Sortierart, int Reihenfolge)
{
    if (!liste || Spalte < 0 || Spalte >= liste->columnCount())
        return;
    const int anzahl = liste->topLevelItemCount();
    if (anzahl < 2)
        return;

    QTreeWidgetItem *aktuell = liste->currentItem();
    const int aktuelleSpalte = liste->currentColumn();
    const QList<QTreeWidgetItem *> markiert = liste->selectedItems();
    std::vector<QTreeWidgetItem *> aufgeklappt;
    for (int i = 0; i < anzahl; ++i)
        if (liste->topLevelItem(i)->isExpanded())
            aufgeklappt.push_back(liste->topLevelItem(i));

    // The order changes, the selection does not: the owner hears nothing.
    const QSignalBlocker ruhe(liste);
    struct Eintrag
    {
        QString text;
        QTreeWidgetItem *knoten;
    };
    QList<QTreeWidgetItem *> knoten = liste->invisibleRootItem()->takeChildren();
    std::vector<Eintrag> eintraege;
    eintraege.reserve(knoten.size());
    for (QTreeWidgetItem *k : knoten)
        eintraege.push_back({k->text(Spalte), k});
    std::stable_sort(eintraege.begin(), eintraege.end(),
                     [&](const Eintrag &x, const Eintrag &y) {
                         return ListView_Vergleich(x.text, y.text, Sortierart, Reihenfolge) < 0;
                     });
    for (qsizetype i = 0; i < knoten.size(); ++i)
        knoten[i] = eintraege[static_cast<size_t>(i)].knoten;
    liste->addTopLevelItems(knoten);

    for (QTreeWidgetItem *k : aufgeklappt)
        k->setExpanded(true);
    if (aktuell)
        liste->setCurrentItem(aktuell, qMax(0, aktuelleSpalte), QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem *k : markiert)
        k->setSelected(true);
}
