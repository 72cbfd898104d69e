/*
 * Tests the message service two ways: a fake that records each call and replays queued answers,
 * and the Qt-backed service, which shows a real modal QMessageBox. For the Qt service, a driver is
 * queued on zero-delay timers before the blocking zeigen call. Once the box is the active modal
 * widget, the driver copies what the box shows into a Gesehen record and answers by clicking a
 * button or pressing Esc. The style numbers in the data tables add up an icon value (16, 32, 48,
 * 64), a button set (0 to 5) and a default-button flag (256, 512): for example, 51 is 48 + 3, a
 * warning with Ja/Nein/Abbrechen.
 */
#include "support/Notausgang.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include "platform/Meldungen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// What the driver saw of the box it answered.
struct Gesehen
{
    // Set only once a modal QMessageBox was found, so a box that never appears fails the test
    // instead of passing with empty fields.
    bool gefunden = false;
    QString titel;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QStringList knoepfe;
    // Stays empty when the box has no default button.
    QString vorgabeknopf;
    bool beantwortet = false;  // the wanted button was there
};

// Waits (through zero-delay timers, never by sleeping, at most the shared
// limit) for the modal box, notes what it shows and then clicks the button
// with the given text, or presses Esc when the text is empty.
void beantworten(Gesehen *gesehen, const QString &knopf, QDeadlineTimer frist = QDeadlineTimer(Wartezeit))
{
    // Each call schedules one zero-delay timer. If no modal box is active yet, the call schedules
    // itself again with the same deadline, so the event loop keeps running between tries.
    QTimer::singleShot(0, qApp, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            // After the deadline nothing more is scheduled, and gefunden stays false.
            if (!frist.hasExpired())
                beantworten(gesehen, knopf, frist);
            return;
        }
        gesehen->gefunden = true;
        gesehen->titel = box->windowTitle();
        gesehen->text = box->text();
        gesehen->format = box->textFormat();
        gesehen->symbol = box->icon();
        // Buttons by the words they show; mnemonics have a test of their own.
        const auto wort = [](const QAbstractButton *b) { return QString(b->text()).remove(QLatin1Char('&')); };
        // Sorted so the comparison does not depend on the order the style puts the buttons in;
        // liste sorts the expected lists the same way.
        for (QAbstractButton *b : box->buttons())
            gesehen->knoepfe.append(wort(b));
        gesehen->knoepfe.sort();
        if (box->defaultButton())
            gesehen->vorgabeknopf = wort(box->defaultButton());

        // Esc counts as answered whatever buttons the box has; what it yields is checked through
        // the result of zeigen.
        if (knopf.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            gesehen->beantwortet = true;
        } else {
            // Matches against the label without '&', clicks the first button that matches and
            // stops.
            for (QAbstractButton *b : box->buttons()) {
                if (wort(b) == knopf) {
                    gesehen->beantwortet = true;
                    b->click();
                    break;
                }
            }
        }
        // A wrong button text would leave the box open: close it so the
        // test fails instead of hanging.
        if (QPointer<QMessageBox> p = box; p && p->isVisible())
            QTimer::singleShot(0, qApp, [p] {
                // The guarded pointer is null if the box was deleted meanwhile, so done(0) only
                // reaches a box that still exists.
                if (p)
                    p->done(0);
            });
    });
}

// Builds the expected button labels from UTF-8 literals and sorts them, so they compare equal to
// the sorted knoepfe the driver collects.
QStringList liste(std::initializer_list<const char *> texte)
{
    QStringList l;
    for (const char *t : texte)
        l.append(QString::fromUtf8(t));
    l.sort();
    return l;
}

} // namespace

class TstMeldungen : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;

private slots:
    // Queued answers are used front to back whatever the style, and every call is recorded with
    // its text, style and title, including the one made after the queue ran out.
    void fake_Warteschlange()
    {
        FakeMeldungsdienst dienst;
        dienst.antworten = {Antwort::Ja, Antwort::Abbrechen};
        QCOMPARE(dienst.zeigen(QStringLiteral("eins"), 36, QStringLiteral("T1"), nullptr), Antwort::Ja);
        QCOMPARE(dienst.zeigen(QStringLiteral("zwei"), 51, QString(), nullptr), Antwort::Abbrechen);
        // Queue empty: the cautious answer.
        QCOMPARE(dienst.zeigen(QStringLiteral("drei"), 52, QStringLiteral("T3"), nullptr), Antwort::Nein);
        QVERIFY(dienst.antworten.isEmpty());

        QCOMPARE(dienst.aufrufe.size(), 3);
        QCOMPARE(dienst.aufrufe.at(0).text, QStringLiteral("eins"));
        QCOMPARE(dienst.aufrufe.at(0).stil, 36);
        QCOMPARE(dienst.aufrufe.at(0).titel, QStringLiteral("T1"));
        QCOMPARE(dienst.aufrufe.at(1).text, QStringLiteral("zwei"));
        QCOMPARE(dienst.aufrufe.at(1).stil, 51);
        QCOMPARE(dienst.aufrufe.at(1).titel, QString());
        QCOMPARE(dienst.aufrufe.at(2).stil, 52);
    }

    // With nothing queued, the fake answers by style. Styles with only OK give OK, those with a
    // cancel button give Abbrechen (Abbruch for style 2), and Yes/No gives Nein. The 256 flag
    // changes nothing: 36 + 256 still gives Nein.
    void fake_Vorgaben_data()
    {
        QTest::addColumn<int>("stil");
        QTest::addColumn<int>("antwort");
        QTest::newRow("0 OK") << 0 << Antwort::OK;
        QTest::newRow("16 Fehler") << 16 << Antwort::OK;
        QTest::newRow("32 Frage OK") << 32 << Antwort::OK;
        QTest::newRow("48 Warnung") << 48 << Antwort::OK;
        QTest::newRow("64 Hinweis") << 64 << Antwort::OK;
        QTest::newRow("1 OK/Abbrechen") << 1 << Antwort::Abbrechen;
        QTest::newRow("2 Abbrechen/Wiederholen/Ignorieren") << 2 << Antwort::Abbruch;
        QTest::newRow("3 Ja/Nein/Abbrechen") << 3 << Antwort::Abbrechen;
        QTest::newRow("36 Ja/Nein") << 36 << Antwort::Nein;
        QTest::newRow("51 Ja/Nein/Abbrechen") << 51 << Antwort::Abbrechen;
        QTest::newRow("52 Ja/Nein") << 52 << Antwort::Nein;
        QTest::newRow("68 Ja/Nein") << 68 << Antwort::Nein;
        QTest::newRow("5 Wiederholen/Abbrechen") << 5 << Antwort::Abbrechen;
        QTest::newRow("36 mit zweitem Vorgabeknopf") << 36 + 256 << Antwort::Nein;
    }

    void fake_Vorgaben()
    {
        QFETCH(int, stil);
        QFETCH(int, antwort);
        FakeMeldungsdienst dienst;
        QCOMPARE(dienst.zeigen(QStringLiteral("x"), stil, QString(), nullptr), antwort);
    }

    // klick is the label to click, and an empty string means Esc. symbol is the int value of a
    // QMessageBox::Icon, and vorgabe is the expected default button's label.
    void qt_Knoepfe_data()
    {
        QTest::addColumn<int>("stil");
        QTest::addColumn<QString>("klick");  // "" = Esc
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QStringList>("knoepfe");
        QTest::addColumn<int>("symbol");
        QTest::addColumn<QString>("vorgabe");

        const QStringList ok = liste({"OK"});
        const QStringList okAbbrechen = liste({"OK", "Abbrechen"});
        const QStringList jaNein = liste({"Ja", "Nein"});
        const QStringList jaNeinAbbrechen = liste({"Ja", "Nein", "Abbrechen"});
        const QStringList abbruch = liste({"Abbrechen", "Wiederholen", "Ignorieren"});
        const QStringList wiederholen = liste({"Wiederholen", "Abbrechen"});
        // Stored as int so they compare with int(gesehen.symbol).
        const int frage = QMessageBox::Question, warnung = QMessageBox::Warning,
                  hinweis = QMessageBox::Information, fehler = QMessageBox::Critical,
                  ohne = QMessageBox::NoIcon;

        // Style 0 has no icon; 16, 32, 48 and 64 map to critical, question, warning and
        // information.
        QTest::newRow("0 OK") << 0 << "OK" << Antwort::OK << ok << ohne << "OK";
        QTest::newRow("0 Esc") << 0 << "" << Antwort::OK << ok << ohne << "OK";
        QTest::newRow("16 OK") << 16 << "OK" << Antwort::OK << ok << fehler << "OK";
        QTest::newRow("32 OK") << 32 << "OK" << Antwort::OK << ok << frage << "OK";
        QTest::newRow("48 OK") << 48 << "OK" << Antwort::OK << ok << warnung << "OK";
        QTest::newRow("64 OK") << 64 << "OK" << Antwort::OK << ok << hinweis << "OK";
        QTest::newRow("1 OK") << 1 << "OK" << Antwort::OK << okAbbrechen << ohne << "OK";
        QTest::newRow("1 Abbrechen") << 1 << "Abbrechen" << Antwort::Abbrechen << okAbbrechen << ohne << "OK";
        QTest::newRow("1 Esc") << 1 << "" << Antwort::Abbrechen << okAbbrechen << ohne << "OK";
        QTest::newRow("2 Abbrechen") << 2 << "Abbrechen" << Antwort::Abbruch << abbruch << ohne << "Abbrechen";
        QTest::newRow("2 Wiederholen") << 2 << "Wiederholen" << Antwort::Wiederholen << abbruch << ohne << "Abbrechen";
        QTest::newRow("2 Ignorieren") << 2 << "Ignorieren" << Antwort::Ignorieren << abbruch << ohne << "Abbrechen";
        QTest::newRow("36 Ja") << 36 << "Ja" << Antwort::Ja << jaNein << frage << "Ja";
        QTest::newRow("36 Nein") << 36 << "Nein" << Antwort::Nein << jaNein << frage << "Ja";
        // Esc on a Yes/No box is expected to give Nein, although the box has no cancel button.
        QTest::newRow("36 Esc") << 36 << "" << Antwort::Nein << jaNein << frage << "Ja";
        // 36 + 256 = 292 moves the default to the second button, Nein; 512 moves it to the third,
        // as in the 51 + 512 row.
        QTest::newRow("36+256 Vorgabe Nein") << 36 + 256 << "Nein" << Antwort::Nein << jaNein << frage << "Nein";
        QTest::newRow("51 Ja") << 51 << "Ja" << Antwort::Ja << jaNeinAbbrechen << warnung << "Ja";
        QTest::newRow("51 Nein") << 51 << "Nein" << Antwort::Nein << jaNeinAbbrechen << warnung << "Ja";
        QTest::newRow("51 Abbrechen") << 51 << "Abbrechen" << Antwort::Abbrechen << jaNeinAbbrechen << warnung << "Ja";
        QTest::newRow("51 Esc") << 51 << "" << Antwort::Abbrechen << jaNeinAbbrechen << warnung << "Ja";
        QTest::newRow("51+512 Vorgabe Abbrechen") << 51 + 512 << "Ja" << Antwort::Ja << jaNeinAbbrechen << warnung << "Abbrechen";
        QTest::newRow("52 Nein") << 52 << "Nein" << Antwort::Nein << jaNein << warnung << "Ja";
        QTest::newRow("68 Ja") << 68 << "Ja" << Antwort::Ja << jaNein << hinweis << "Ja";
        QTest::newRow("68 Esc") << 68 << "" << Antwort::Nein << jaNein << hinweis << "Ja";
        QTest::newRow("5 Wiederholen") << 5 << "Wiederholen" << Antwort::Wiederholen << wiederholen << ohne << "Wiederholen";
        QTest::newRow("5 Esc") << 5 << "" << Antwort::Abbrechen << wiederholen << ohne << "Wiederholen";
    }

    void qt_Knoepfe()
    {
        QFETCH(int, stil);
        QFETCH(QString, klick);
        QFETCH(int, antwort);
        QFETCH(QStringList, knoepfe);
        QFETCH(int, symbol);
        QFETCH(QString, vorgabe);

        Gesehen gesehen;
        // The driver must be queued before zeigen, which returns only after the box is answered;
        // its timer fires while the box is open.
        beantworten(&gesehen, klick);
        QtMeldungsdienst dienst;
        const int ergebnis = dienst.zeigen(QStringLiteral("Frage?"), stil, QStringLiteral("Titel"), nullptr);
        QVERIFY(gesehen.gefunden);
        QVERIFY(gesehen.beantwortet);
        QCOMPARE(gesehen.knoepfe, knoepfe);
        QCOMPARE(int(gesehen.symbol), symbol);
        QCOMPARE(gesehen.vorgabeknopf, vorgabe);
        QCOMPARE(ergebnis, antwort);
    }

    void qt_Titel_und_Text_data()
    {
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwarteter_titel");
        QTest::addColumn<QString>("erwarteter_text");

        // An empty title is expected to become "Quellmark".
        QTest::newRow("leerer Titel") << QString() << QStringLiteral("Hallo")
                                      << QStringLiteral("Quellmark") << QStringLiteral("Hallo");
        QTest::newRow("eigener Titel") << QStringLiteral("Löschen") << QStringLiteral("Wirklich?")
                                       << QStringLiteral("Löschen") << QStringLiteral("Wirklich?");
        // CR LF pairs and a lone CR are both expected to become LF. The markup row checks that
        // tags stay literal, which goes with the PlainText format asserted below.
        QTest::newRow("CR LF") << QString() << QStringLiteral("Zeile 1\r\nZeile 2\r\n\r\nZeile 4")
                               << QStringLiteral("Quellmark")
                               << QStringLiteral("Zeile 1\nZeile 2\n\nZeile 4");
        QTest::newRow("einzelnes CR") << QString() << QStringLiteral("a\rb")
                                      << QStringLiteral("Quellmark") << QStringLiteral("a\nb");
        QTest::newRow("Markup bleibt Text") << QString() << QStringLiteral("<b>Titel</b> & <i>x</i>")
                                            << QStringLiteral("Quellmark")
                                            << QStringLiteral("<b>Titel</b> & <i>x</i>");
    }

    void qt_Titel_und_Text()
    {
        QFETCH(QString, titel);
        QFETCH(QString, text);
        QFETCH(QString, erwarteter_titel);
        QFETCH(QString, erwarteter_text);

        Gesehen gesehen;
        beantworten(&gesehen, QStringLiteral("OK"));
        QtMeldungsdienst dienst;
        QCOMPARE(dienst.zeigen(text, 64, titel, nullptr), Antwort::OK);
        QVERIFY(gesehen.gefunden);
        QCOMPARE(gesehen.titel, erwarteter_titel);
        QCOMPARE(gesehen.text, erwarteter_text);
        QCOMPARE(gesehen.format, Qt::PlainText);
    }

    void qt_Buchstaben_antworten_data()
    {
        QTest::addColumn<int>("stil");
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("antwort");
        // The default button is the other one, so Enter would not do it.
        QTest::newRow("36 J") << 36 + 256 << int(Qt::Key_J) << Antwort::Ja;
        QTest::newRow("36 N") << 36 << int(Qt::Key_N) << Antwort::Nein;
        // 35 = 32 + 3, a question with Ja/Nein/Abbrechen; with 512 the default is Abbrechen, so
        // only the J key can pick Ja.
        QTest::newRow("35 J") << 35 + 512 << int(Qt::Key_J) << Antwort::Ja;
        QTest::newRow("35 N") << 35 << int(Qt::Key_N) << Antwort::Nein;
    }

    void qt_Buchstaben_antworten()
    {
        QFETCH(int, stil);
        QFETCH(int, taste);
        QFETCH(int, antwort);

        bool gefunden = false;
        QStringList beschriftungen;
        // Runs once with no retry: if the box is not active at the first tick, gefunden stays
        // false. The locals captured by reference outlive the call because the lambda runs during
        // zeigen.
        QTimer::singleShot(0, qApp, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            gefunden = true;
            for (QAbstractButton *b : box->buttons())
                beschriftungen << b->text();
            QTest::keyClick(box, Qt::Key(taste));
        });
        Notausgang notausgang;
        QtMeldungsdienst dienst;
        QCOMPARE(dienst.zeigen(QStringLiteral("Weiter?"), stil, QStringLiteral("Frage"), nullptr), antwort);
        QVERIFY(gefunden);
        QVERIFY(!notausgang.ausgeloest);
        // Labels are compared with '&' to prove the J and N mnemonics exist, since the letter key
        // alone must pick the button.
        QVERIFY(beschriftungen.contains(QStringLiteral("&Ja")));
        QVERIFY(beschriftungen.contains(QStringLiteral("&Nein")));
    }

    void qt_so_breit_wie_der_Titel_data()
    {
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("text");
        QTest::newRow("kurzer Text") << QStringLiteral("Keinen Speicherpfad ausgewählt") << QStringLiteral("x");
        QTest::newRow("langer Titel")
            << QStringLiteral("Ein sehr langer Titel, der weit über den Text hinausgeht") << QStringLiteral("Fertig.");
    }

    void qt_so_breit_wie_der_Titel()
    {
        QFETCH(QString, titel);
        QFETCH(QString, text);

        int breite = -1;
        int titelbreite = 0;
        // Only the box's width is measured; the lambda closes the box itself, and the result of
        // zeigen is not checked.
        QTimer::singleShot(0, qApp, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            breite = box->width();
            // The title bar shows the title in bold, and beside it at least
            // the window's icon and its close button.
            QFont fett = box->font();
            fett.setBold(true);
            const QFontMetrics fm(fett);
            // The bold title's advance plus four line heights leaves room for the icon and the
            // close button. For a 16-pixel line height, that adds 64 pixels to the title width.
            titelbreite = fm.horizontalAdvance(titel) + 4 * fm.height();
            box->done(0);
        });
        Notausgang notausgang;
        QtMeldungsdienst dienst;
        dienst.zeigen(text, 64, titel, nullptr);
        QVERIFY(!notausgang.ausgeloest);
        QVERIFY2(breite >= titelbreite, qPrintable(QStringLiteral("%1 < %2").arg(breite).arg(titelbreite)));
    }

    // With a shown parent window, the box must still become the active modal widget that the
    // driver finds and answers.
    void qt_mit_Eltern()
    {
        QWidget eltern;
        eltern.show();
        Gesehen gesehen;
        beantworten(&gesehen, QStringLiteral("Ja"));
        QtMeldungsdienst dienst;
        QCOMPARE(dienst.zeigen(QStringLiteral("x"), 36, QString(), &eltern), Antwort::Ja);
        QVERIFY(gesehen.gefunden);
    }

    void kurzform_und_Tausch()
    {
        // The default service is the Qt one, and passing nullptr to setze_meldungen restores it at
        // the end.
        QVERIFY(dynamic_cast<QtMeldungsdienst *>(&Plattform::meldungen()));
        auto *fake = new FakeMeldungsdienst;
        fake->antworten = {Antwort::Ja};
        Plattform::setze_meldungen(fake);
        QCOMPARE(Meldung(QStringLiteral("Ordner löschen?"), 36, QStringLiteral("Löschen")), Antwort::Ja);
        // The queue's single Ja went to the first call, so this text-only call is recorded with
        // style 0 and gets the fake's default for style 0, OK.
        QCOMPARE(Meldung(QStringLiteral("Fertig")), Antwort::OK);
        QCOMPARE(fake->aufrufe.size(), 2);
        QCOMPARE(fake->aufrufe.at(0).text, QStringLiteral("Ordner löschen?"));
        QCOMPARE(fake->aufrufe.at(0).stil, 36);
        QCOMPARE(fake->aufrufe.at(0).titel, QStringLiteral("Löschen"));
        QCOMPARE(fake->aufrufe.at(1).stil, 0);

        Plattform::setze_meldungen(nullptr);
        QVERIFY(dynamic_cast<QtMeldungsdienst *>(&Plattform::meldungen()));
    }
};

QTEST_MAIN(TstMeldungen)
#include "tst_meldungen.moc"
