/*
 * Tests the file dialog layer in four ways. It checks the conversion of bar-separated filter
 * strings into Qt's filter syntax. It checks a fake that answers from a queue and records each
 * call. It drives the real Qt-backed dialogs through am_modalen_Dialog, whose callback acts on the
 * modal QFileDialog once it is open. It checks swapping the implementation through Plattform. Each
 * real-dialog test first registers that callback, then makes the blocking call, and afterwards
 * requires the flag it passed by address to be set. m_umgebung gives each test a fresh start
 * folder.
 */
#include "support/Notausgang.h"
#include "support/Testumgebung.h"

#include "platform/Dateidialoge.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <functional>

class TstDateidialoge : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;

private slots:
    // Each row pairs an input of alternating description and pattern fields with the expected Qt
    // filter. For example "htm Datei(*.htm)|*.htm|html Datei(*.html)|*.html" gives two pairs, each
    // shown as "description (patterns)", joined by ";;".
    void filter_umwandeln_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("erwartet");

        // A description that names its patterns shows them once.
        QTest::newRow("ein Paar") << QStringLiteral("Quellmark File(*.qkd)|*.qkd")
                                  << QStringLiteral("Quellmark File (*.qkd)");
        QTest::newRow("zwei Paare")
            << QStringLiteral("htm Datei(*.htm)|*.htm|html Datei(*.html)|*.html")
            << QStringLiteral("htm Datei (*.htm);;html Datei (*.html)");
        // When the description's parenthesis lists fewer patterns than the pattern field, the
        // parenthesis is replaced by the full list. The semicolons between patterns become blanks,
        // so "*.htm;*.html" ends as "(*.htm *.html)".
        QTest::newRow("Beschreibung nennt weniger Muster")
            << QStringLiteral("htm Datei(*.htm)|*.htm;*.html")
            << QStringLiteral("htm Datei (*.htm *.html)");
        QTest::newRow("PDF") << QStringLiteral("PDF-Dateien (*.pdf)|*.pdf")
                             << QStringLiteral("PDF-Dateien (*.pdf)");
        // A parenthesis holding no wildcard stays as part of the description, and the pattern list
        // is appended after it.
        QTest::newRow("Klammer ohne Muster bleibt") << QStringLiteral("Sammlung (alt)|*.qkd")
                                                   << QStringLiteral("Sammlung (alt) (*.qkd)");
        QTest::newRow("mehrere Muster") << QStringLiteral("Symbole|*.ico;*.bmp;*.cur")
                                        << QStringLiteral("Symbole (*.ico *.bmp *.cur)");
        // Blanks around each pattern are trimmed, and the empty field after the last semicolon is
        // dropped rather than shown as an empty pattern.
        QTest::newRow("Muster mit Blanks") << QStringLiteral("Symbole| *.ico ; *.bmp ;")
                                           << QStringLiteral("Symbole (*.ico *.bmp)");
        // "*.*" becomes "*", which in Qt also matches names without a dot.
        QTest::newRow("alle Dateien") << QStringLiteral("Alle Dateien (*.*)|*.*")
                                      << QStringLiteral("Alle Dateien (*)");
        // A plain file name counts as a pattern. Fields are read strictly two at a time, so
        // "Links|Links.dat|Alle|*.*" makes exactly two filters.
        QTest::newRow("gemischt") << QStringLiteral("Links|Links.dat|Alle|*.*")
                                  << QStringLiteral("Links (Links.dat);;Alle (*)");
        // A null input must give a null string, not an empty filter.
        QTest::newRow("leer") << QString() << QString();
        // A lone description with no pattern field gets "(*)".
        QTest::newRow("Beschreibung ohne Muster") << QStringLiteral("Textdateien")
                                                  << QStringLiteral("Textdateien (*)");
        // A trailing bar must not add an empty third field or an extra filter.
        QTest::newRow("Strich am Ende") << QStringLiteral("Links|*.dat|")
                                        << QStringLiteral("Links (*.dat)");
        // An empty description leaves only the parenthesised patterns, with no leading blank.
        QTest::newRow("leere Beschreibung") << QStringLiteral("|*.url")
                                            << QStringLiteral("(*.url)");
    }

    void filter_umwandeln()
    {
        QFETCH(QString, filter);
        QFETCH(QString, erwartet);
        QCOMPARE(Dateidialoge::filter_umwandeln(filter), erwartet);
    }

    // The fake hands out antworten from the front in call order, whatever kind of dialog is asked
    // for. Each call appends its kind, title, filter and start folder to aufrufe.
    void fake_Warteschlange()
    {
        FakeDateidialoge d;
        d.antworten = {QStringLiteral("/a/b.qkd"), QStringLiteral("/ziel")};
        QCOMPARE(d.datei_oeffnen(nullptr, QStringLiteral("Öffnen"), QStringLiteral("A|*.qkd"),
                                 QStringLiteral("/start")),
                 QStringLiteral("/a/b.qkd"));
        QCOMPARE(d.ordner_waehlen(nullptr, QStringLiteral("Ordner"), QStringLiteral("/s2")),
                 QStringLiteral("/ziel"));
        // Empty queue: cancelled.
        QCOMPARE(d.datei_speichern(nullptr, QStringLiteral("Speichern unter"),
                                   QStringLiteral("B|*.htm"), QStringLiteral("/s3")),
                 QString());
        // The third call found the queue empty, returned a null string, and left the queue empty.
        QVERIFY(d.antworten.isEmpty());

        // One record per call, in call order; the open, folder and save calls are recorded as
        // "oeffnen", "ordner" and "speichern".
        QCOMPARE(d.aufrufe.size(), 3);
        QCOMPARE(d.aufrufe.at(0).art, QStringLiteral("oeffnen"));
        QCOMPARE(d.aufrufe.at(0).titel, QStringLiteral("Öffnen"));
        QCOMPARE(d.aufrufe.at(0).filter, QStringLiteral("A|*.qkd"));
        QCOMPARE(d.aufrufe.at(0).startordner, QStringLiteral("/start"));
        QCOMPARE(d.aufrufe.at(1).art, QStringLiteral("ordner"));
        QCOMPARE(d.aufrufe.at(1).startordner, QStringLiteral("/s2"));
        QCOMPARE(d.aufrufe.at(2).art, QStringLiteral("speichern"));
        QCOMPARE(d.aufrufe.at(2).filter, QStringLiteral("B|*.htm"));
    }

    void speichern_ergaenzt_Endung_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("filterwechsel");  // key presses down in the type box
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("erwartet");

        // Filter 0 is the .qkd one and filter 1 the .html one, so one Down press selects .html.
        const QString zwei = QStringLiteral("Quellmark File(*.qkd)|*.qkd|html Datei(*.html)|*.html");
        QTest::newRow("ohne Endung") << zwei << 0 << QStringLiteral("Sammlung")
                                     << QStringLiteral("Sammlung.qkd");
        QTest::newRow("mit Endung") << zwei << 0 << QStringLiteral("Sammlung.qkd")
                                    << QStringLiteral("Sammlung.qkd");
        // Only a name without an extension gets the selected filter's extension. "Sammlung.alt"
        // keeps its own, and "Sammlung.qkd" is not doubled.
        QTest::newRow("andere Endung bleibt") << zwei << 0 << QStringLiteral("Sammlung.alt")
                                              << QStringLiteral("Sammlung.alt");
        QTest::newRow("zweiter Filter") << zwei << 1 << QStringLiteral("Seite")
                                        << QStringLiteral("Seite.html");
        // With "*.*" there is no concrete extension to add, so "Notiz" stays as typed.
        QTest::newRow("alle Dateien") << QStringLiteral("Alle|*.*") << 0 << QStringLiteral("Notiz")
                                      << QStringLiteral("Notiz");
    }

    void speichern_ergaenzt_Endung()
    {
        QFETCH(QString, filter);
        QFETCH(int, filterwechsel);
        QFETCH(QString, eingabe);
        QFETCH(QString, erwartet);

        const QString start = m_umgebung.neuer_Ordner(QStringLiteral("speichern"));
        bool gefunden = false;
        // The callback is registered before datei_speichern blocks in its modal loop and runs
        // later, from inside that loop. It therefore captures filterwechsel and eingabe by value.
        am_modalen_Dialog<QFileDialog>(
            [=](QFileDialog *d) {
                // The type box is found by the object name that Qt's widget-based file dialog
                // gives it. If it is not found, no key is sent and the first filter stays
                // selected.
                if (auto *typ = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
                    typ->setFocus();
                    for (int i = 0; i < filterwechsel; ++i)
                        QTest::keyClick(typ, Qt::Key_Down);
                }
                // A bare name is taken relative to the dialog's current folder, which is start, so
                // the result is start plus "/" plus the completed name.
                d->selectFile(eingabe);
                // The cast reaches the public QDialog::accept. The virtual call still runs
                // QFileDialog's own accept, which completes the selection before the modal loop
                // ends.
                static_cast<QDialog *>(d)->accept();  // public in QDialog
            },
            &gefunden);
        QtDateidialoge dialoge;
        const QString ergebnis = dialoge.datei_speichern(nullptr, QStringLiteral("Speichern unter"),
                                                         filter, start);
        QVERIFY(gefunden);
        // For example, "Seite" with one Down press yields start + "/Seite.html".
        QCOMPARE(ergebnis, start + QLatin1Char('/') + erwartet);
    }

    void speichern_fragt_nicht_selbst()
    {
        // The program asks its own question before a file is replaced; the
        // dialog must not ask first.
        const QString start = m_umgebung.neuer_Ordner(QStringLiteral("ueberschreiben"));
        bool gefunden = false;
        // fragt starts true, so a callback that never runs cannot pass as "does not ask".
        bool fragt = true;
        am_modalen_Dialog<QFileDialog>(
            [&fragt](QFileDialog *d) {
                // DontConfirmOverwrite set means the dialog itself asks nothing before replacing a
                // file.
                fragt = !d->testOption(QFileDialog::DontConfirmOverwrite);
                // Rejecting ends the modal loop. The result does not matter here, only the option
                // that was read.
                d->reject();
            },
            &gefunden);
        QtDateidialoge dialoge;
        dialoge.datei_speichern(nullptr, QStringLiteral("Speichern"),
                                QStringLiteral("Quellmark File(*.qkd)|*.qkd"), start);
        QVERIFY(gefunden);
        QVERIFY(!fragt);
    }

    void oeffnen_liefert_Datei()
    {
        const QString start = m_umgebung.neuer_Ordner(QStringLiteral("oeffnen"));
        // datei_schreiben returns the path it wrote, and the open dialog must hand back exactly
        // that path.
        const QString datei = Testumgebung::datei_schreiben(start + QStringLiteral("/a.qkd"), "x");
        bool gefunden = false;
        am_modalen_Dialog<QFileDialog>(
            [=](QFileDialog *d) {
                d->selectFile(datei);
                static_cast<QDialog *>(d)->accept();  // public in QDialog
            },
            &gefunden);
        QtDateidialoge dialoge;
        QCOMPARE(dialoge.datei_oeffnen(nullptr, QStringLiteral("Öffnen"),
                                       QStringLiteral("Quellmark File(*.qkd)|*.qkd"), start),
                 datei);
        QVERIFY(gefunden);
    }

    void abbrechen_gibt_leer_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("öffnen") << QStringLiteral("oeffnen");
        QTest::newRow("speichern") << QStringLiteral("speichern");
        QTest::newRow("Ordner") << QStringLiteral("ordner");
    }

    // Cancelling each of the three kinds must give a null QString.
    void abbrechen_gibt_leer()
    {
        QFETCH(QString, art);
        const QString start = m_umgebung.neuer_Ordner(QStringLiteral("abbrechen"));
        Testumgebung::datei_schreiben(start + QStringLiteral("/a.qkd"), "x");
        bool gefunden = false;
        am_modalen_Dialog<QFileDialog>([](QFileDialog *d) { d->reject(); }, &gefunden);
        QtDateidialoge dialoge;
        const QString filter = QStringLiteral("Quellmark File(*.qkd)|*.qkd");
        // ergebnis starts non-empty, so a branch that never assigns it fails the final compare.
        QString ergebnis = QStringLiteral("nicht gerufen");
        if (art == QLatin1String("oeffnen"))
            ergebnis = dialoge.datei_oeffnen(nullptr, QStringLiteral("Öffnen"), filter, start);
        else if (art == QLatin1String("speichern"))
            ergebnis = dialoge.datei_speichern(nullptr, QStringLiteral("Speichern"), filter, start);
        else
            ergebnis = dialoge.ordner_waehlen(nullptr, QStringLiteral("Ordner"), start);
        QVERIFY(gefunden);
        QCOMPARE(ergebnis, QString());
    }

    // The default implementation is QtDateidialoge. Passing nullptr must bring it back, so later
    // tests again see the real dialogs.
    void plattform_tauscht()
    {
        QVERIFY(dynamic_cast<QtDateidialoge *>(&Plattform::dateidialoge()));
        auto *fake = new FakeDateidialoge;
        fake->antworten = {QStringLiteral("/x.qkd")};
        Plattform::setze_dateidialoge(fake);
        // The call goes through Plattform yet is answered from the fake's queue and recorded by
        // the fake.
        QCOMPARE(Plattform::dateidialoge().datei_oeffnen(nullptr, QString(), QString(), QString()),
                 QStringLiteral("/x.qkd"));
        QCOMPARE(fake->aufrufe.size(), 1);
        Plattform::setze_dateidialoge(nullptr);
        QVERIFY(dynamic_cast<QtDateidialoge *>(&Plattform::dateidialoge()));
    }
};

// QTEST_MAIN sets up the application object the widget-based dialogs need.
QTEST_MAIN(TstDateidialoge)
#include "tst_dateidialoge.moc"
