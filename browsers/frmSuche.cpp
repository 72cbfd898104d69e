#include "browsers/frmSuche.h"

#include "browsers/frmErgebnis.h"
#include "core/Ordneroperationen.h"
#include "core/Programmeinstellungen.h"
#include "core/Sammlung.h"
#include "mainwindow/frmmain.h"
#include "platform/Ansage.h"
#include "platform/basis/Einstellungsspeicher.h"
#include "platform/basis/Plattform.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QPointer<frmSuche> &Einzige()
{
    static QPointer<frmSuche> d;
    return d;
}

const QString Schluessel = QStringLiteral("chkSuchbereich");
const QString Titel = QStringLiteral("Suchen");

}  // namespace

frmSuche::frmSuche(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSuche"));
    setWindowTitle(Titel);
    // The dialog keeps the focus while it searches: its caption, which tells
    // when the search has come to an end, is what a screen reader hears.
    Ansage::Titel_ansagen(this);
    setModal(false);

    Label1 = new QLabel(QStringLiteral("Suchen nach:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtSuchen = new QLineEdit(this);
    txtSuchen->setObjectName(QStringLiteral("txtSuchen"));
    txtSuchen->setAccessibleName(QStringLiteral("Suchen nach"));
    Label1->setBuddy(txtSuchen);

    Frame2 = new QGroupBox(QStringLiteral("Suchbereich"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *felder = new QVBoxLayout(Frame2);
    const QStringList feldnamen{QStringLiteral("Titel"), QStringLiteral("Url"), QStringLiteral("Url Info")};
    for (int i = 0; i < 3; ++i) {
        chkBereich[i] = new QCheckBox(feldnamen[i], Frame2);
        chkBereich[i]->setObjectName(QStringLiteral("chkBereich%1").arg(i));
        chkBereich[i]->setAccessibleName(feldnamen[i]);
        felder->addWidget(chkBereich[i]);
    }

    Frame1 = new QGroupBox(QStringLiteral("Suchen in"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *bereich = new QVBoxLayout(Frame1);
    const QStringList bereichnamen{QStringLiteral("Nur im aktuellen Ordner"), QStringLiteral("In allen Ordnern")};
    for (int i = 0; i < 2; ++i) {
        optBereich[i] = new QRadioButton(bereichnamen[i], Frame1);
        optBereich[i]->setObjectName(QStringLiteral("optBereich%1").arg(i));
        optBereich[i]->setAccessibleName(bereichnamen[i]);
        bereich->addWidget(optBereich[i]);
    }
    optBereich[0]->setChecked(true);

    chkschreiben = new QCheckBox(QStringLiteral("Groß- / Kleinschreibung berücksichtigen"), this);
    chkschreiben->setObjectName(QStringLiteral("chkschreiben"));
    chkschreiben->setAccessibleName(chkschreiben->text());
    chkEL = new QCheckBox(QStringLiteral("gefundene Einträge in Ergebnis Fenster auflisten"), this);
    chkEL->setObjectName(QStringLiteral("chkEL"));
    chkEL->setAccessibleName(chkEL->text());

    cmdSuchen = new QPushButton(QStringLiteral("&Suchen"), this);
    cmdSuchen->setObjectName(QStringLiteral("cmdSuchen"));
    cmdSuchen->setAccessibleName(QStringLiteral("Suchen"));
    cmdSuchen->setDefault(true);
    cmdWeitersuchen = new QPushButton(QStringLiteral("&Weitersuchen"), this);
    cmdWeitersuchen->setObjectName(QStringLiteral("cmdWeitersuchen"));
    cmdWeitersuchen->setAccessibleName(QStringLiteral("Weitersuchen"));
    cmdabbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cmdabbrechen->setObjectName(QStringLiteral("cmdabbrechen"));
    cmdabbrechen->setAccessibleName(QStringLiteral("Abbrechen"));

    auto *raster = new QGridLayout(this);
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(Label1);
    zeile->addWidget(txtSuchen, 1);
    raster->addLayout(zeile, 0, 0, 1, 2);
    raster->addWidget(Frame2, 1, 0);
    raster->addWidget(Frame1, 1, 1);
    raster->addWidget(chkschreiben, 2, 0, 1, 2);
    raster->addWidget(chkEL, 3, 0, 1, 2);
    auto *knoepfe = new QVBoxLayout;
    knoepfe->addWidget(cmdSuchen);
    knoepfe->addWidget(cmdWeitersuchen);
    knoepfe->addWidget(cmdabbrechen);
    knoepfe->addStretch(1);
    raster->addLayout(knoepfe, 0, 2, 4, 1);

    // The field boxes as the user left them; "100" (titles only) the first
    // time.
    const QString wert = Plattform::einstellungen().lesen(QString::fromLatin1(Einstellung::Sektion),
                                                         Schluessel, QStringLiteral("100"));
    for (int i = 0; i < 3; ++i)
        chkBereich[i]->setChecked(wert.mid(i, 1) == QLatin1String("1"));

    cmdSuchen->setEnabled(true);
    cmdWeitersuchen->setEnabled(false);
    chkschreiben->setChecked(false);

    connect(txtSuchen, &QLineEdit::textChanged, this, [this] { txtSuchen_Change(); });
    // Another comparison is another search: it starts over.
    connect(chkschreiben, &QCheckBox::toggled, this, [this] { txtSuchen_Change(); });
    connect(cmdSuchen, &QPushButton::clicked, this, [this] { cmdSuchen_Click(); });
    connect(cmdWeitersuchen, &QPushButton::clicked, this, [this] { cmdWeitersuchen_Click(); });
    connect(cmdabbrechen, &QPushButton::clicked, this, [this] { reject(); });
    txtSuchen->installEventFilter(this);
}

frmSuche::~frmSuche()
{
    // Closed together with the main window: the boxes are kept all the same.
    if (!m_gespeichert)
        Einstellung_speichern();
}

void frmSuche::Zeigen()
{
    frmmain *f = frmmain::Instanz();
    if (!f)
        return;
    QPointer<frmSuche> &d = Einzige();
    if (!d)
        d = new frmSuche(f);
    d->show();
    d->raise();
    d->activateWindow();
    d->txtSuchen->setFocus();
}

frmSuche *frmSuche::Instanz()
{
    return Einzige().data();
}

Suchkriterien frmSuche::Kriterien() const
{
    Suchkriterien k;
    k.text = txtSuchen->text();
    k.grossKlein = chkschreiben->isChecked();
    for (int i = 0; i < 3; ++i)
        k.felder[i] = chkBereich[i]->isChecked();
    return k;
}

void frmSuche::done(int r)
{
    Einstellung_speichern();
    QDialog::done(r);
    // One instance while it is open; the next opening starts afresh.
    if (Einzige() == this)
        Einzige() = nullptr;
    deleteLater();
}

void frmSuche::Einstellung_speichern()
{
    QString wert;
    for (QCheckBox *c : chkBereich)
        wert += c->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    Plattform::einstellungen().schreiben(QString::fromLatin1(Einstellung::Sektion), Schluessel, wert);
    m_gespeichert = true;
}

bool frmSuche::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == txtSuchen && ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(ev)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // After a hit the search button is off: Enter does nothing until
            // the text or the case box changes.
            if (cmdSuchen->isEnabled())
                cmdSuchen_Click();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void frmSuche::txtSuchen_Change()
{
    cmdSuchen->setEnabled(true);
    cmdWeitersuchen->setEnabled(false);
    Titel_setzen({});
}

void frmSuche::Titel_setzen(const QString &zusatz)
{
    const QString neu = zusatz.isEmpty() ? Titel : Titel + QStringLiteral(" [") + zusatz + QLatin1Char(']');
    if (neu == windowTitle())
        return;
    setWindowTitle(neu);
}

void frmSuche::Treffer_zeigen()
{
    frmmain *f = frmmain::Instanz();
    QTreeView *liste = f ? f->lvListView : nullptr;
    if (!liste)
        return;
    const QModelIndex zeile = liste->currentIndex();
    if (!zeile.isValid())
        return;
    liste->scrollTo(zeile);

    // The focus stays in this dialog, and a screen reader passes over what
    // a window in the background reports: the hit is announced as the main
    // list's new selection.
    if (QAccessibleInterface *schnittstelle = QAccessible::queryAccessibleInterface(liste)) {
        if (QAccessibleTableInterface *tabelle = schnittstelle->tableInterface()) {
            if (QAccessibleInterface *zelle = tabelle->cellAt(zeile.row(), 0)) {
                QAccessibleEvent gewaehlt(liste, QAccessible::Selection);
                gewaehlt.setChild(schnittstelle->indexOfChild(zelle));
                Ansage::melden(&gewaehlt);
            }
        }
    }

    // The row across the list's whole width, on the screen.
    if (!isVisible())
        return;
    const QRect r = liste->visualRect(zeile);
    const QRect vp = liste->viewport()->rect();
    const QRect treffer(liste->viewport()->mapToGlobal(QPoint(vp.left(), r.top())),
                        QSize(vp.width(), r.height()));
    const QRect rahmen = frameGeometry();
    if (!rahmen.intersects(treffer))
        return;
    QScreen *schirm = liste->screen();
    const QRect frei = schirm ? schirm->availableGeometry() : QRect();
    const QPoint versatz = pos() - rahmen.topLeft();  // frame to client
    // Below the row when there is room, else above it; sideways as it was.
    int oben = treffer.bottom() + 1;
    if (frei.isValid() && oben + rahmen.height() - 1 > frei.bottom())
        oben = treffer.top() - rahmen.height();
    if (frei.isValid() && oben < frei.top())
        return;  // no room either way: better where it was than off the screen
    move(QPoint(rahmen.left(), oben) + versatz);
}

void frmSuche::cmdSuchen_Click()
{
    const Suchkriterien k = Kriterien();
    if (k.text.isEmpty())
        return;
    // A new search: the caption no longer tells how the last one ended.
    Titel_setzen({});
    if (chkEL->isChecked()) {
        frmErgebnis::Suche_zeigen(k, optBereich[0]->isChecked() ? 1 : 2, this);
        return;
    }
    frmmain *f = frmmain::Instanz();
    if (!f || f->Pfad().isEmpty() || m_sucht)
        return;
    m_vomKnopf = focusWidget() == cmdSuchen;
    m_kriterien = k;
    m_alle = optBereich[1]->isChecked();
    m_trefferOrdner.clear();
    m_trefferDatensatz = -1;
    if (m_alle) {
        m_ordner = Ordner_in_Baumreihenfolge(Datenordner(f->Pfad()));
        m_pos = Suchposition{};
    } else {
        m_ordner = QStringList{f->aktueller_Ordner()};
        m_naechster = 0;
    }
    Weiter();
}

void frmSuche::cmdWeitersuchen_Click()
{
    if (m_sucht || !cmdWeitersuchen->isEnabled())
        return;
    m_vomKnopf = focusWidget() == cmdWeitersuchen;
    Weiter();
}

void frmSuche::Weiter()
{
    frmmain *f = frmmain::Instanz();
    if (!f) {
        Ende_der_Suche();
        return;
    }
    // The buttons keep their state while the walk runs (one switched off
    // would hand its focus to "Abbrechen"): a second press meanwhile, from
    // a message a folder brought up, is not taken.
    m_sucht = true;
    const auto fertig = qScopeGuard([this] { m_sucht = false; });
    // The user stays in this dialog while its hits are selected in the main
    // window: the hit is told as the list's selection (Treffer_zeigen), not
    // as the focus going there.
    Ansage::Fokus_halten still(f);
    if (m_alle) {
        Linktreffer t;
        while (Naechster_Treffer(m_ordner, m_kriterien, m_pos, t)) {
            if (!f->Ordner_auswaehlen(t.ordner)) {
                // The folder has left the tree since the search began: its
                // hits cannot be shown, the walk goes on behind it.
                ++m_pos.ordner;
                m_pos.datensatz = -1;
                continue;
            }
            f->Datensatz_auswaehlen(t.datensatz);
            m_trefferOrdner = t.ordner;
            m_trefferDatensatz = t.datensatz;
            Treffer_melden();
            return;
        }
        Ende_der_Suche();
        return;
    }
    // The current folder: the records the main window shows. Another folder
    // selected meanwhile is searched from its beginning.
    const QString ordner = f->aktueller_Ordner();
    if (m_ordner.value(0) != ordner) {
        m_ordner = QStringList{ordner};
        m_naechster = 0;
    }
    for (int i = qMax(0, m_naechster); i < f->Linkliste.size(); ++i) {
        if (!Eintrag_passt(f->Linkliste.at(i), m_kriterien))
            continue;
        f->Datensatz_auswaehlen(i);
        m_naechster = i + 1;
        m_trefferOrdner = ordner;
        m_trefferDatensatz = i;
        Treffer_melden();
        return;
    }
    Ende_der_Suche();
}

void frmSuche::Treffer_melden()
{
    // "Weitersuchen" takes the place of the button pressed, so the next
    // press goes on with the series; it has the focus before "Suchen" goes
    // off, which would hand it on to "Abbrechen".
    cmdWeitersuchen->setEnabled(true);
    if (m_vomKnopf)
        cmdWeitersuchen->setFocus();
    cmdSuchen->setEnabled(false);
    Titel_setzen({});
    Treffer_zeigen();
    frmmain *f = frmmain::Instanz();
    if (!f || m_trefferDatensatz < 0 || m_trefferDatensatz >= f->Linkliste.size())
        return;
    Ansage::sagen(focusWidget() ? focusWidget() : txtSuchen,
                  QStringLiteral("Treffer: %1, Ordner: %2")
                      .arg(f->Linkliste.at(m_trefferDatensatz).Titel,
                           Anzeigepfad(Datenordner(f->Pfad()), m_trefferOrdner)));
}

void frmSuche::Ende_der_Suche()
{
    const QString ende = m_trefferOrdner.isEmpty() ? QStringLiteral("keine Treffer")
                                                   : QStringLiteral("keine weiteren Treffer");
    // "Weitersuchen" goes off under the user's hands: the focus goes to the
    // search field first, where a new search begins, never nowhere or to
    // "Abbrechen".
    if (m_vomKnopf || !focusWidget() || focusWidget() == cmdWeitersuchen)
        txtSuchen->setFocus();
    cmdSuchen->setEnabled(true);
    cmdWeitersuchen->setEnabled(false);
    Titel_setzen(ende);
    Ansage::sagen(focusWidget() ? focusWidget() : txtSuchen, ende);
    // The user may have gone elsewhere meanwhile: the view goes back to the
    // last hit of the series.
    frmmain *f = frmmain::Instanz();
    if (!f || m_trefferOrdner.isEmpty() || f->aktueller_Ordner() == m_trefferOrdner)
        return;
    if (f->Ordner_auswaehlen(m_trefferOrdner)) {
        f->Datensatz_auswaehlen(m_trefferDatensatz);
        Treffer_zeigen();
    }
}
