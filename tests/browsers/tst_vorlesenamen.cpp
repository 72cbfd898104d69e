// What a screen reader reads for each window's controls: every control the
// keyboard reaches has a name, a label showing a value is read as that
// value, and the folder trees' hidden headers say nothing misleading.
#include "browsers/frmErgebnis.h"
#include "browsers/frmOrdnersuchen.h"
#include "browsers/frmSuche.h"
#include "dialogs/frmBrowser.h"
#include "dialogs/frmEinstellungen.h"
#include "dialogs/frmINFO.h"
#include "dialogs/frmImageList.h"
#include "dialogs/frmLink.h"
#include "dialogs/frmOrdner.h"
#include "dialogs/frmOrdnerVerwaltung.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/frmladen.h"
#include "mainwindow/frmmain.h"
#include "support/Fakedialoge.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <optional>

using namespace Sammlungsbau;

namespace {

QString Name(QObject *o)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(QAccessible::Name).trimmed() : QString();
}

// Where the control sits, for the message: its object names up to the window.
QString Ort(QWidget *w)
{
    QStringList teile;
    for (QWidget *v = w; v; v = v->parentWidget()) {
        teile.prepend(v->objectName().isEmpty() ? QString::fromLatin1(v->metaObject()->className())
                                                : v->objectName());
        if (v->isWindow())
            break;
    }
    return teile.join(QLatin1Char('/'));
}

// The controls of the window the keyboard reaches that a screen reader
// reads without a name.
QStringList Unbenannte(QWidget *fenster)
{
    QStringList r;
    const QList<QWidget *> alle = fenster->findChildren<QWidget *>();
    for (QWidget *w : alle) {
        if (w->window() != fenster || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        // A scroll area's viewport and a spin box's editor are read as the
        // control they belong to.
        if (auto *f = qobject_cast<QAbstractScrollArea *>(w->parentWidget()); f && f->viewport() == w)
            continue;
        if (Name(w).isEmpty())
            r << Ort(w);
    }
    return r;
}

}  // namespace

class TestVorlesenamen : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    std::optional<Fakeplattform> fake;
    Aufrufe aufrufe;
    QString qkd;
    int zaehler = 0;

private slots:
    void init()
    {
        fake.emplace(umgebung);
        aufrufe = Aufrufe{};
        Dialoge::setze_fabrik(new Fakedialoge(&aufrufe));
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("v%1").arg(++zaehler)));
        ordner(qkd, QStringLiteral("Reisen"));
    }
    void cleanup() { Dialoge::setze_fabrik(nullptr); }

    void keinUnbenanntesBedienelement_data()
    {
        QTest::addColumn<QString>("fenster");
        for (const char *n : {"frmmain", "frmLink", "frmOrdnerVerwaltung", "frmOrdner", "frmImageList",
                              "frmEinstellungen", "frmBrowser", "frmINFO", "frmladen", "frmSuche",
                              "frmOrdnersuchen", "frmErgebnis"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void keinUnbenanntesBedienelement()
    {
        QFETCH(QString, fenster);
        auto f = Hauptfenster_oeffnen({qkd});
        QVERIFY(f);
        std::unique_ptr<QWidget> eigenes;
        QWidget *w = nullptr;
        if (fenster == QLatin1String("frmmain"))
            w = f.get();
        else if (fenster == QLatin1String("frmLink"))
            eigenes = std::make_unique<frmLink>();
        else if (fenster == QLatin1String("frmOrdnerVerwaltung"))
            eigenes = std::make_unique<frmOrdnerVerwaltung>();
        else if (fenster == QLatin1String("frmOrdner"))
            eigenes = std::make_unique<frmOrdner>();
        else if (fenster == QLatin1String("frmImageList"))
            eigenes = std::make_unique<frmImageList>();
        else if (fenster == QLatin1String("frmEinstellungen"))
            eigenes = std::make_unique<frmEinstellungen>(f.get());
        else if (fenster == QLatin1String("frmBrowser"))
            eigenes = std::make_unique<frmBrowser>(f.get());
        else if (fenster == QLatin1String("frmINFO"))
            eigenes = std::make_unique<frmINFO>();
        else if (fenster == QLatin1String("frmladen"))
            w = &frmladen::Instanz();
        else if (fenster == QLatin1String("frmSuche"))
            eigenes = std::make_unique<frmSuche>(f.get());
        else if (fenster == QLatin1String("frmOrdnersuchen"))
            eigenes = std::make_unique<frmOrdnersuchen>(f.get());
        else if (fenster == QLatin1String("frmErgebnis"))
        {
            auto *e = new frmErgebnis;
            e->Anwendung = 2;
            e->Form_Load();
            eigenes.reset(e);
        }
        if (eigenes)
            w = eigenes.get();
        QVERIFY(w);
        // The progress window runs its job and closes as soon as it is shown;
        // its controls are named whether it shows or not.
        if (fenster != QLatin1String("frmladen")) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w, Wartezeit));
        }
        const QStringList unbenannt = Unbenannte(w);
        QVERIFY2(unbenannt.isEmpty(), qPrintable(unbenannt.join(QStringLiteral(", "))));
        // A group with a caption is read by its own caption, also inside
        // another group.
        for (QGroupBox *g : w->findChildren<QGroupBox *>())
            if (!g->title().isEmpty())
                QCOMPARE(Name(g), QString(g->title()).remove(QLatin1Char('&')));
        w->hide();
    }

    // A folder tree hides its header, but the header stays in the tree's
    // accessible table: a screen reader must not read Qt's default "1" as a
    // column of folders.
    void ordnerbaumKopf_data()
    {
        QTest::addColumn<QString>("baum");
        QTest::newRow("Hauptfenster") << QStringLiteral("tvTreeView");
        QTest::newRow("Ordner festlegen") << QStringLiteral("TreeView");
    }
    void ordnerbaumKopf()
    {
        QFETCH(QString, baum);
        auto f = Hauptfenster_oeffnen({qkd});
        QVERIFY(f);
        frmOrdner o;
        QTreeWidget *t = baum == QLatin1String("tvTreeView") ? f->tvTreeView : o.TreeView;
        if (t->topLevelItemCount() == 0)
            t->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Bookmarks")}));
        t->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(t->window(), Wartezeit));
        QVERIFY(t->isHeaderHidden());
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(t);
        QVERIFY(i);
        QStringList koepfe;
        bool zeilen = false;
        for (int k = 0; k < i->childCount(); ++k) {
            QAccessibleInterface *c = i->child(k);
            if (!c)
                continue;
            if (c->role() == QAccessible::ColumnHeader)
                koepfe << c->text(QAccessible::Name);
            else
                zeilen = zeilen || c->text(QAccessible::Name) == t->topLevelItem(0)->text(0);
        }
        // The rows are there: the walk saw the tree's content.
        QVERIFY(zeilen);
        // A header, where Qt exposes one, says what the column holds.
        for (const QString &kopf : koepfe)
            QCOMPARE(kopf, QStringLiteral("Ordner"));
    }
};

QTEST_MAIN(TestVorlesenamen)
#include "tst_vorlesenamen.moc"
