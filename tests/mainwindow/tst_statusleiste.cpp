// What the link list and the status bar show of a link: texts of any length
// are cut for show only, and the panels tell a screen reader what they say.
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/Listenhelfer.h"
#include "mainwindow/Statusfeld.h"
#include "mainwindow/frmmain.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QAccessible>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <optional>

using namespace Sammlungsbau;

namespace {

const QChar Auslassung(0x2026);

QString Panelname(QLabel *panel)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(panel);
    return i ? i->text(QAccessible::Name) : QString();
}

}  // namespace

class TestStatusleiste : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    std::optional<Fakeplattform> fake;
    QString qkd;
    QString reisen;
    int zaehler = 0;

    // The main window in "Reisen" with its one link selected, whose info is
    // far too long for the status bar; null when that could not be shown.
    std::unique_ptr<frmmain> mit_langer_Info()
    {
        const QString info = QStringLiteral("Info ").repeated(90).trimmed();
        links(reisen, Zeile(QStringLiteral("http://a.example/"), QStringLiteral("Alpha"), QStringLiteral("Vorgabe"), info));
        auto f = Hauptfenster_zeigen({qkd});
        if (!f || !f->Ordner_auswaehlen(reisen))
            return nullptr;
        f->Datensatz_auswaehlen(0);
        return f;
    }

private slots:
    void init()
    {
        fake.emplace(umgebung);
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
        reisen = ordner(qkd, QStringLiteral("Reisen"));
    }

    void anzeigetext_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gezeigt");
        const QString zehn = QStringLiteral("0123456789");
        const QString g(QChar(0xD834));  // a clef: two UTF-16 units
        const QString clef = g + QChar(0xDD1E);
        QTest::newRow("kürzer") << QStringLiteral("Rom") << QStringLiteral("Rom");
        QTest::newRow("genau so lang") << zehn << zehn;
        QTest::newRow("eins zu lang") << zehn + QStringLiteral("X") << QStringLiteral("012345678") + Auslassung;
        QTest::newRow("viel zu lang") << zehn.repeated(1000) << QStringLiteral("012345678") + Auslassung;
        QTest::newRow("Ersatzpaar an der Schnittstelle")
            << QStringLiteral("01234567") + clef + QStringLiteral("xyz") << QStringLiteral("01234567") + Auslassung;
        QTest::newRow("Ersatzpaar davor bleibt ganz")
            << QStringLiteral("0123456") + clef + QStringLiteral("xyz") << QStringLiteral("0123456") + clef + Auslassung;
    }
    void anzeigetext()
    {
        QFETCH(QString, text);
        QFETCH(QString, gezeigt);
        QCOMPARE(Anzeigetext(text, 10), gezeigt);
    }

    // After the collection is reloaded on its own (OK in the settings
    // dialog), the status bar tells about the selected folder, as after a
    // click on that folder, and no longer about the link chosen before.
    void ordnerangabenNachAktualisieren()
    {
        links(reisen, Zeile(QStringLiteral("http://rom.example/"), QStringLiteral("Rom"),
                            QStringLiteral("Vorgabe"), QStringLiteral("Kolosseum"),
                            QStringLiteral("24.12.1999"), QStringLiteral("23:59:58")));
        auto f = Hauptfenster_oeffnen({qkd});
        QVERIFY(f->Ordner_auswaehlen(reisen));
        const QString datum = f->Statustext(3);
        const QString zeit = f->Statustext(4);
        QVERIFY(datum.startsWith(QStringLiteral("Erstellt am: ")));
        QVERIFY(!datum.contains(QStringLiteral("24.12.1999")));
        f->Datensatz_auswaehlen(0);
        QVERIFY(f->Statustext(3).contains(QStringLiteral("24.12.1999")));
        QVERIFY(!f->Panels[4]->isHidden());

        f->Aktualisieren();
        QCOMPARE(f->aktueller_Ordner(), reisen);
        QCOMPARE(f->Statustext(3), datum);
        QCOMPARE(f->Statustext(4), zeit);
        QVERIFY(f->Panels[1]->isHidden());
        QVERIFY(f->Panels[4]->isHidden());
    }

    // One field of megabytes: the list and the status bar show its head,
    // the record and the file keep all of it.
    void riesigesFeld_data()
    {
        QTest::addColumn<int>("feld");  // 0 title, 1 url, 2 info
        QTest::newRow("Titel") << 0;
        QTest::newRow("Url") << 1;
        QTest::newRow("Information") << 2;
    }
    void riesigesFeld()
    {
        QFETCH(int, feld);
        const QString riesig = QStringLiteral("Anfang ") + QString(3'000'000, QLatin1Char('x'))
                               + QStringLiteral(" Ende");
        QString titel = QStringLiteral("Rom");
        QString url = QStringLiteral("http://rom.example/");
        QString info = QStringLiteral("kurz");
        (feld == 0 ? titel : feld == 1 ? url : info) = riesig;
        const QByteArray datei = Zeile(QStringLiteral("http://a.example/"), QStringLiteral("Alpha"))
                                 + Zeile(url, titel, QStringLiteral("Vorgabe"), info);
        links(reisen, datei);

        auto f = Hauptfenster_oeffnen({qkd});
        QVERIFY(f->Ordner_auswaehlen(reisen));
        f->Datensatz_auswaehlen(1);
        QCOMPARE(f->ausgewaehlter_Datensatz(), 1);

        const auto geschnitten = [&](const QString &t, const QString &voll) {
            if (voll != riesig)
                return t == voll;
            return t.size() <= Anzeigegrenze && t.endsWith(Auslassung) && t.startsWith(QStringLiteral("Anfang x"));
        };
        const int zeile = f->lvModell->Zeile(1);
        for (const int rolle : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
            QVERIFY(geschnitten(f->lvModell->index(zeile, 0).data(rolle).toString(), titel));
            QVERIFY(geschnitten(f->lvModell->index(zeile, 1).data(rolle).toString(), url));
        }
        const QString status = f->Statustext(5);
        QVERIFY2(status.size() <= Anzeigegrenze, qPrintable(QString::number(status.size())));
        QVERIFY(status.startsWith(QStringLiteral("Url Info: ")));
        QVERIFY(geschnitten(f->Panels[4]->toolTip(), info));
        QVERIFY(f->Panels[4]->accessibleName().size() <= Anzeigegrenze);

        // A copy of the list as text carries the whole fields.
        const QString kopie = lvAlsText(f->lvListView, false, 1, 0, 1, 2, false,
                                        QStringLiteral("\r\n"), QStringLiteral("\t"), false);
        QVERIFY(kopie.contains(titel + QStringLiteral("\t") + url + QStringLiteral("\r\n")));

        // The record keeps every character, and a rewrite gives the same bytes.
        const Linkeintrag &e = f->Linkliste.at(1);
        QCOMPARE(e.Titel, titel);
        QCOMPARE(e.Url, url);
        QCOMPARE(e.Info, info);
        QVERIFY(f->lvSpeichern(true));
        QVERIFY(links_lesen(reisen) == datei);
    }

    // A text too long for its panel ends in "…" after a whole letter; the
    // panel never shows a letter cut in half. The whole text stays the
    // panel's name for a screen reader.
    void langerTextEndetMitAuslassung()
    {
        auto f = mit_langer_Info();
        QVERIFY(f);
        QLabel *p = f->Panels[4];
        QM_TRY_VERIFY(p->isVisible());
        const QString voll = f->Statustext(5);
        QVERIFY(voll.startsWith(QStringLiteral("Url Info: Info Info")));
        QCOMPARE(p->accessibleName(), voll.trimmed());
        // Too long for the panel.
        QVERIFY(p->fontMetrics().horizontalAdvance(voll) > p->contentsRect().width());

        // The panel looks exactly like a label that shows the beginning of
        // the text and "…", all of it (a label too narrow for its text would
        // be cut just as well).
        const QImage bild = p->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QLabel vorbild;
        vorbild.setTextFormat(Qt::PlainText);
        vorbild.setFrameStyle(p->frameStyle());
        vorbild.setContentsMargins(p->contentsMargins());
        vorbild.setMargin(p->margin());
        vorbild.setIndent(p->indent());
        vorbild.setAlignment(p->alignment());
        vorbild.setFont(p->font());
        vorbild.setPalette(p->palette());
        vorbild.resize(p->size());
        bool gleich = false;
        for (qsizetype n = voll.size(); n > 0 && !gleich; --n) {
            vorbild.setText(voll.left(n) + Auslassung);
            if (vorbild.fontMetrics().horizontalAdvance(vorbild.text()) > vorbild.contentsRect().width())
                continue;
            gleich = vorbild.grab().toImage().convertToFormat(QImage::Format_ARGB32) == bild;
        }
        QVERIFY(gleich);
    }

    // A window too narrow for every panel's whole text: the long texts are
    // shortened first, and the short count of entries is shown whole.
    void kurzeFelderBleibenGanz()
    {
        auto f = mit_langer_Info();
        QVERIFY(f);
        auto *eintraege = static_cast<Statusfeld *>(f->Panels[0]);
        auto *information = static_cast<Statusfeld *>(f->Panels[4]);
        QCOMPARE(eintraege->text().trimmed(), QStringLiteral("Einträge: 1"));
        // Room for five panels as wide as the count: not for the others'
        // whole texts.
        f->resize(5 * eintraege->sizeHint().width() + 100, f->height());
        QM_TRY_COMPARE(f->width(), 5 * eintraege->sizeHint().width() + 100);
        QM_TRY_VERIFY(information->gezeigt().endsWith(Auslassung));
        QM_TRY_COMPARE(eintraege->gezeigt(), eintraege->text());
    }

    // The status bar is the only place that shows a link's date, time and
    // browser: short of room the information gives way first, and then the
    // captions, never the values.
    void werteBleibenLesbar_data()
    {
        QTest::addColumn<bool>("knapp");  // room for the values, not for their captions
        QTest::newRow("Platz für die ganzen Texte") << false;
        QTest::newRow("Platz nur für die Werte") << true;
    }
    void werteBleibenLesbar()
    {
        QFETCH(bool, knapp);
        auto f = mit_langer_Info();
        QVERIFY(f);
        // What the bar takes besides its panels (margins, spacing, grip),
        // while every panel has the room it wants.
        f->resize(3000, f->height());
        QTRY_VERIFY_WITH_TIMEOUT(f->Panels[4]->width() > 1000, 30000);
        int breite = f->statusBar()->width() + f->Panels[4]->minimumWidth() + 10;
        for (QLabel *p : f->Panels) {
            auto *feld = static_cast<Statusfeld *>(p);
            breite -= feld->width();
            if (feld->behaelt_Wert())
                breite += knapp ? feld->Wertbreite() : feld->sizeHint().width();
        }
        f->resize(breite, f->height());
        QTRY_VERIFY_WITH_TIMEOUT(static_cast<Statusfeld *>(f->Panels[4])->gekuerzt(), 30000);
        for (int i = 0; i < 4; ++i) {
            auto *feld = static_cast<Statusfeld *>(f->Panels[i]);
            const QString soll = knapp ? feld->Wert() : feld->text();
            QTRY_VERIFY2_WITH_TIMEOUT(feld->gezeigt() == soll, qPrintable(feld->gezeigt()), 30000);
        }
    }

    // A screen reader reads each panel's text, not just what it is for.
    void panelnamen_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<bool>("linkGewaehlt");
        QTest::addColumn<QString>("name");
        QTest::newRow("Einträge, leerer Ordner") << 1 << false << QStringLiteral("Einträge: 0");
        QTest::newRow("Webbrowser, nichts gewählt") << 2 << false << QStringLiteral("Webbrowser");
        QTest::newRow("Information, nichts gewählt") << 5 << false << QStringLiteral("Information");
        QTest::newRow("Einträge") << 1 << true << QStringLiteral("Einträge: 3");
        QTest::newRow("Webbrowser") << 2 << true << QStringLiteral("Webbrowser: Opera");
        QTest::newRow("Datum") << 3 << true << QStringLiteral("Erstellt am: 01.02.2003");
        QTest::newRow("Zeit") << 4 << true << QStringLiteral("Erstellt um: 04:05:06");
        QTest::newRow("Information") << 5 << true << QStringLiteral("Url Info: Info Beta");
    }
    void panelnamen()
    {
        QFETCH(int, panel);
        QFETCH(bool, linkGewaehlt);
        QFETCH(QString, name);
        links(reisen, Zeile(QStringLiteral("http://a.example/"), QStringLiteral("Alpha"))
                          + Zeile(QStringLiteral("http://b.example/"), QStringLiteral("Beta"), QStringLiteral("Opera"),
                                  QStringLiteral("Info Beta"))
                          + Zeile(QStringLiteral("http://c.example/"), QStringLiteral("Gamma")));
        const QString leer = ordner(qkd, QStringLiteral("Leer"));
        auto f = Hauptfenster_oeffnen({qkd});
        QVERIFY(f->Ordner_auswaehlen(linkGewaehlt ? reisen : leer));
        if (linkGewaehlt)
            f->Datensatz_auswaehlen(1);
        QLabel *p = f->Panels[panel - 1];
        QCOMPARE(Panelname(p), name);
        if (!p->text().isEmpty())
            QCOMPARE(p->text().trimmed(), name);
    }
};

QTEST_MAIN(TestStatusleiste)
#include "tst_statusleiste.moc"
