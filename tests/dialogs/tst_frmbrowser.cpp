// The browser dialog: what it refuses and in which order, what it adds to
// the main window's browser list and box, and what it leaves alone.
#include "core/Linkeintrag.h"
#include "dialogs/Standarddialoge.h"
#include "dialogs/frmBrowser.h"
#include "dialogs/frmLink.h"
#include "mainwindow/frmmain.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Notausgang.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

// Title that every refusal message must carry.
const QString Eingabefehler = QStringLiteral("Eingabe Fehler");

// "<P>" in a row stands for the folder of the test's programs, "<R>" for the
// same folder relative to the working folder.
QString einsetzen(QString text, const QString &programme)
{
    text.replace(QStringLiteral("<P>"), programme);
    // With a working folder /w and programs in /w/s1/programme, "<R>" becomes "s1/programme", so
    // relative rows resolve against the working folder.
    text.replace(QStringLiteral("<R>"), QDir::current().relativeFilePath(programme));
    return text;
}

QString programm_anlegen(const QString &pfad, bool ausfuehrbar = true)
{
    // A short shell script; the rows rely only on the file existing and on its permission bits.
    Testumgebung::datei_schreiben(pfad, "#!/bin/sh\nexit 0\n");
    // Without ausfuehrbar the file keeps only owner read and write, which the "nicht ausführbar"
    // row needs.
    QFile::Permissions rechte = QFile::ReadOwner | QFile::WriteOwner;
    if (ausfuehrbar)
        rechte |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QFile::setPermissions(pfad, rechte);
    return pfad;
}

}  // namespace

class TestFrmBrowser : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // Re-created in each init, so every test function starts with no recorded messages, file
    // dialog calls or stored settings.
    std::optional<Fakeplattform> fake;
    std::unique_ptr<frmmain> haupt;
    QString programme;  // folder of the programs, no "/" at the end
    // Numbers the per-function folders s1, s2 and so on, so no function sees another's files.
    int zaehler = 0;

    // What the main window holds, to see that a refusal changed nothing.
    struct Stand
    {
        QList<Browsereintrag> liste;
        QStringList texte;
        QList<int> daten;
        int gewaehlt = -1;
        // The defaulted comparison covers list, box texts, item data and current index, so one
        // comparison catches any change a refusal might make.
        bool operator==(const Stand &) const = default;
    };
    Stand stand() const
    {
        // Snapshot of Browserliste and of every item and the choice in Combo1.
        Stand s{haupt->Browserliste, {}, {}, haupt->Combo1->currentIndex()};
        for (int i = 0; i < haupt->Combo1->count(); ++i) {
            s.texte << haupt->Combo1->itemText(i);
            s.daten << haupt->Combo1->itemData(i).toInt();
        }
        return s;
    }
    // The box lists the browsers in the list's order, each with its index.
    void gleich_geordnet() const
    {
        // Item data is the index into Browserliste, so after an append the box must still number 0
        // to n-1 in list order.
        QCOMPARE(haupt->Combo1->count(), int(haupt->Browserliste.size()));
        for (int i = 0; i < haupt->Combo1->count(); ++i) {
            QCOMPARE(haupt->Combo1->itemText(i), haupt->Browserliste.at(i).Bezeichnung);
            QCOMPARE(haupt->Combo1->itemData(i).toInt(), i);
        }
    }
    static void ausfuellen(frmBrowser &f, const QString &pfad, const QString &bezeichnung)
    {
        f.txtPfad->setText(pfad);
        f.txtBezeichnung->setText(bezeichnung);
    }

private slots:
    void init()
    {
        fake.emplace(umgebung);
        const QString ordner = umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler));
        programme = ordner + QStringLiteral("/programme");
        // The "ordner" folder serves both the folder refusal and the paths that pass through "..".
        QVERIFY(QDir().mkpath(programme + QStringLiteral("/ordner")));
        // firefox gets registered below and opera stays free; "a|b" is executable but has a bar,
        // text.txt lacks execute bits, browser is a working link to opera, and kaputt is a link to
        // a file that is never created.
        programm_anlegen(programme + QStringLiteral("/firefox"));
        programm_anlegen(programme + QStringLiteral("/opera"));
        programm_anlegen(programme + QStringLiteral("/a|b"));
        programm_anlegen(programme + QStringLiteral("/text.txt"), false);
        QVERIFY(QFile::link(programme + QStringLiteral("/opera"), programme + QStringLiteral("/browser")));
        QVERIFY(QFile::link(programme + QStringLiteral("/fehlt"), programme + QStringLiteral("/kaputt")));

        // One browser of the user's, then the two built-in ones.
        fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("WebbrowserListe1"),
                                  QStringLiteral("Firefox|"));
        // Names and paths sit under two keys in the same order, each entry ended by "|"; one entry
        // under each key gives one user browser.
        fake->speicher->schreiben(QStringLiteral("Settings"), QStringLiteral("WebbrowserListe2"),
                                  programme + QStringLiteral("/firefox|"));
        haupt = Hauptfenster_oeffnen({Sammlungsbau::anlegen(ordner)});
        // Three entries: the user's Firefox at index 0, followed by the two built-in ones.
        QCOMPARE(haupt->Browserliste.size(), 3);
        QCOMPARE(haupt->Browserliste.at(0).Pfad, programme + QStringLiteral("/firefox"));
    }
    void cleanup()
    {
        // Undoes the Standarddialoge factory installed by the toolbar functions.
        Dialoge::setze_fabrik(nullptr);
        // aus_der_Browserleiste brings frmLink into being; deleting it here keeps it from carrying
        // over into the next function.
        if (frmLink::vorhanden())
            delete &frmLink::Instanz();
        haupt.reset();
        // Flushes pending deleteLater calls, so this function's widgets are gone before the next
        // init opens a new window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ------------------------------------------------------------ refusals

    void abgelehnt_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("bezeichnung");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("feld");  // the field that gets the focus

        const QString keinPfad = QStringLiteral("Sie müssen einen Pfad eingeben.");
        const QString fehlt = QStringLiteral("Die angegebene Datei existiert nicht.");
        const QString ordner = QStringLiteral("Der angegebene Pfad ist ein Ordner, keine Programmdatei.");
        const QString keinProgramm = QStringLiteral("Die angegebene Datei ist kein ausführbares Programm.");
        const QString strichImPfad = QStringLiteral("Der Pfad darf das Zeichen \"|\" nicht enthalten.");
        const QString pfadDa = QStringLiteral("Der Pfad ist bereits eingetragen");
        const QString keineBezeichnung = QStringLiteral("Sie müssen eine Bezeichnung eingeben.");
        const QString zeichen =
            QStringLiteral("Die Bezeichnung darf weder \"|\" noch Anführungszeichen enthalten.");
        const QString vorgabe = QStringLiteral(
            "Die Bezeichnung \"Vorgabe\" ist für den im Hauptfenster gewählten Browser vorbehalten.");
        const QString bezeichnungDa = QStringLiteral("Die Bezeichnung ist bereits eingetragen");
        const QString P = QStringLiteral("txtPfad");
        const QString B = QStringLiteral("txtBezeichnung");

        // In the order the checks run; each row's input passes every check
        // before its own, and a later fault never hides an earlier one.
        QTest::newRow("Pfad leer") << "" << "Opera" << keinPfad << P;
        // A path of spaces alone counts as no path, and the path message wins even with an empty
        // name.
        QTest::newRow("Pfad nur Leerzeichen") << "   " << "" << keinPfad << P;
        QTest::newRow("Datei fehlt") << "<P>/fehlt" << "Opera" << fehlt << P;
        // The missing file is reported before the empty name, because all path checks run before
        // any name check.
        QTest::newRow("Datei fehlt, Bezeichnung leer") << "<P>/fehlt" << "" << fehlt << P;
        // A link whose target is missing counts as a missing file.
        QTest::newRow("Link ins Leere") << "<P>/kaputt" << "Opera" << fehlt << P;
        QTest::newRow("Ordner") << "<P>/ordner" << "Opera" << ordner << P;
        // A trailing slash still names the folder.
        QTest::newRow("Ordner mit /") << "<P>/ordner/" << "Firefox" << ordner << P;
        QTest::newRow("nicht ausführbar") << "<P>/text.txt" << "Opera" << keinProgramm << P;
        // The bar in the path is refused only after the file is found to exist and be executable.
        QTest::newRow("Strich im Pfad") << "<P>/a|b" << "Opera" << strichImPfad << P;
        QTest::newRow("Pfad eingetragen") << "<P>/firefox" << "Neu" << pfadDa << P;
        // With both the path and the name already registered, the path message comes first.
        QTest::newRow("Pfad eingetragen, Bezeichnung auch") << "<P>/firefox" << "Firefox" << pfadDa << P;
        // Spelling variants of the registered path, with /./, "..", "//", relative or with spaces
        // around it, all match it.
        QTest::newRow("Pfad eingetragen mit /./") << "<P>/./firefox" << "Neu" << pfadDa << P;
        QTest::newRow("Pfad eingetragen mit ..") << "<P>/ordner/../firefox" << "Neu" << pfadDa << P;
        QTest::newRow("Pfad eingetragen mit //") << "<P>//firefox" << "Neu" << pfadDa << P;
        QTest::newRow("Pfad eingetragen, relativ") << "<R>/firefox" << "Neu" << pfadDa << P;
        QTest::newRow("Pfad eingetragen, Leerzeichen") << "  <P>/firefox " << "Neu" << pfadDa << P;
        // From here on every path is valid and free, so the focus goes to txtBezeichnung.
        QTest::newRow("Bezeichnung leer") << "<P>/opera" << "" << keineBezeichnung << B;
        QTest::newRow("Bezeichnung nur Leerzeichen") << "<P>/opera" << "  " << keineBezeichnung << B;
        QTest::newRow("Strich in der Bezeichnung") << "<P>/opera" << "Op|era" << zeichen << B;
        QTest::newRow("Anführungszeichen in der Bezeichnung") << "<P>/opera" << "Op\"era\"" << zeichen << B;
        // The character check runs before the duplicate check, so "Firefox|" is refused for its
        // bar, not as a duplicate.
        QTest::newRow("Strich und schon eingetragen") << "<P>/opera" << "Firefox|" << zeichen << B;
        QTest::newRow("Vorgabe") << "<P>/opera" << "Vorgabe" << vorgabe << B;
        // The reserved word is matched after trimming and without regard to case.
        QTest::newRow("vorgabe klein") << "<P>/opera" << " vorgabe" << vorgabe << B;
        QTest::newRow("Bezeichnung eingetragen") << "<P>/opera" << "Firefox" << bezeichnungDa << B;
        // Names are compared trimmed and without regard to case, built-in entries included, even
        // with an umlaut in the other case.
        QTest::newRow("Bezeichnung in anderer Schreibung") << "<P>/opera" << "FIREFOX" << bezeichnungDa << B;
        QTest::newRow("Bezeichnung mit Leerzeichen") << "<P>/opera" << " firefox " << bezeichnungDa << B;
        QTest::newRow("eingebauter Browser")
            << "<P>/opera" << "mit Std. Browser öffnen" << bezeichnungDa << B;
        QTest::newRow("eingebauter in anderer Schreibung")
            << "<P>/opera" << "MIT STD. BR. IN NEUEN F. ÖFFNEN" << bezeichnungDa << B;
    }
    void abgelehnt()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, bezeichnung);
        QFETCH(QString, meldung);
        QFETCH(QString, feld);
        // Taken before the dialog exists, so anything the dialog changes shows up in the final
        // comparison.
        const Stand vorher = stand();

        frmBrowser f(haupt.get());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f, Wartezeit));
        ausfuellen(f, einsetzen(pfad, programme), bezeichnung);
        // Command2 is the button that accepts the input, and every row must produce exactly one
        // message.
        f.Command2->click();

        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        const Meldungsaufruf m = fake->meldungen->aufrufe.first();
        QCOMPARE(m.text, meldung);
        QCOMPARE(m.stil, 64);
        QCOMPARE(m.titel, Eingabefehler);
        // The dialog stays open for a correction, on the field at fault.
        QVERIFY(f.isVisible());
        // With no focus widget the comparison sees an empty name, so a dialog that drops the focus
        // fails here.
        QCOMPARE(f.focusWidget() ? f.focusWidget()->objectName() : QString(), feld);
        QVERIFY(stand() == vorher);
    }

    // ------------------------------------------------------------ adding

    void hinzugefuegt_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("bezeichnung");
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("bezeichnet");

        // The stored path is absolute and cleaned and the name is trimmed: " Opera " is saved as
        // "Opera".
        QTest::newRow("absolut") << "<P>/opera" << "Opera" << "<P>/opera" << "Opera";
        QTest::newRow("mit /./ und ..") << "<P>/./ordner/../opera" << " Opera " << "<P>/opera" << "Opera";
        QTest::newRow("relativ") << "<R>/opera" << "Opera" << "<P>/opera" << "Opera";
        // A link names the installed version: it is kept, not resolved.
        QTest::newRow("Link") << "<P>/browser" << "Mein Browser" << "<P>/browser" << "Mein Browser";
        QTest::newRow("Umlaute") << "<P>/opera" << "Öffnen mit Übersicht" << "<P>/opera"
                                 << "Öffnen mit Übersicht";
    }
    void hinzugefuegt()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, bezeichnung);
        QFETCH(QString, gespeichert);
        QFETCH(QString, bezeichnet);
        // A known choice, index 0, is set first so the final check compares against a real entry.
        haupt->Combo1->setCurrentIndex(0);
        const Stand vorher = stand();

        frmBrowser f(haupt.get());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f, Wartezeit));
        ausfuellen(f, einsetzen(pfad, programme), bezeichnung);
        f.Command2->click();

        QVERIFY(fake->meldungen->aufrufe.isEmpty());
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        const Browsereintrag neu{bezeichnet, einsetzen(gespeichert, programme)};
        QCOMPARE(haupt->Browserliste.size(), vorher.liste.size() + 1);
        // The old entries keep their order and values, and the new one only appears at the end.
        QVERIFY(haupt->Browserliste.first(vorher.liste.size()) == vorher.liste);
        QCOMPARE(haupt->Browserliste.last().Bezeichnung, neu.Bezeichnung);
        QCOMPARE(haupt->Browserliste.last().Pfad, neu.Pfad);
        gleich_geordnet();
        // The new browser is offered, not chosen.
        QCOMPARE(haupt->Combo1->currentIndex(), vorher.gewaehlt);
    }

    void nach_einer_Ablehnung_hinzugefuegt()
    {
        frmBrowser f(haupt.get());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f, Wartezeit));
        // "Firefox" is taken, so the first click is refused; the corrected name then goes through
        // in the same dialog without a second message.
        ausfuellen(f, programme + QStringLiteral("/opera"), QStringLiteral("Firefox"));
        f.Command2->click();
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        f.txtBezeichnung->setText(QStringLiteral("Opera"));
        f.Command2->click();
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        // The three start entries plus Opera.
        QCOMPARE(haupt->Browserliste.size(), 4);
        QCOMPARE(haupt->Browserliste.last().Bezeichnung, QStringLiteral("Opera"));
        gleich_geordnet();
    }

    void zweimal_hinzugefuegt()
    {
        // The second dialog sees the first one's browser.
        for (const QString &name : {QStringLiteral("Opera"), QStringLiteral("opera")}) {
            frmBrowser f(haupt.get());
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f, Wartezeit));
            ausfuellen(f, programme + QStringLiteral("/browser"), name);
            f.Command2->click();
        }
        // The second run names the same link path, so it is refused for the path before its name
        // "opera" is compared; that leaves one message and four entries.
        QCOMPARE(haupt->Browserliste.size(), 4);
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe.first().text, QStringLiteral("Der Pfad ist bereits eingetragen"));
    }

    // ------------------------------------------------------------ leaving

    void verlassen_data()
    {
        QTest::addColumn<int>("weg");
        QTest::newRow("Abbrechen") << 0;
        QTest::newRow("Schließfeld") << 1;
        QTest::newRow("Esc") << 2;
    }
    void verlassen()
    {
        QFETCH(int, weg);
        const Stand vorher = stand();
        frmBrowser f(haupt.get());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f, Wartezeit));
        ausfuellen(f, programme + QStringLiteral("/opera"), QStringLiteral("Opera"));
        // Weg 0 clicks the Cancel button Command3, 1 closes the window and 2 presses Esc; every
        // one of them must reject the dialog.
        switch (weg) {
        case 0: f.Command3->click(); break;
        case 1: f.close(); break;
        default: QTest::keyClick(&f, Qt::Key_Escape); break;
        }
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
        QVERIFY(stand() == vorher);
    }

    // ------------------------------------------------------------ proposal

    void Vorschlag()
    {
        frmBrowser f(haupt.get());
        // The title is set when the dialog is built, before it is shown.
        QCOMPARE(f.windowTitle(), QStringLiteral("Web-Browser hinzufügen"));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f, Wartezeit));
        // The name field starts with the proposal "Netscape", fully selected.
        QCOMPARE(f.txtBezeichnung->text(), QStringLiteral("Netscape"));
        QCOMPARE(f.txtBezeichnung->selectedText(), QStringLiteral("Netscape"));
        // Typing replaces the whole proposal.
        f.txtBezeichnung->setFocus();
        QTest::keyClicks(f.txtBezeichnung, QStringLiteral("Opera"));
        QCOMPARE(f.txtBezeichnung->text(), QStringLiteral("Opera"));
        // Coming back (after a message box, say) keeps what was typed.
        f.hide();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f, Wartezeit));
        QCOMPARE(f.txtBezeichnung->text(), QStringLiteral("Opera"));
    }

    // ------------------------------------------------------------ browsing

    void Durchsuchen_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("antwort");  // "" = cancelled
        QTest::addColumn<QString>("nachher");
        QTest::addColumn<QString>("start");    // "*" = not checked
        QTest::newRow("gewählt") << "" << "<P>/opera" << "<P>/opera" << "*";
        // A file chosen in the browser replaces what was typed, and the browser starts in the
        // typed path's folder.
        QTest::newRow("gewählt statt getippt") << "<P>/firefox" << "<P>/opera" << "<P>/opera" << "<P>";
        QTest::newRow("abgebrochen") << "<P>/firefox" << "" << "<P>/firefox" << "<P>";
        QTest::newRow("abgebrochen, leer") << "" << "" << "" << "*";
        // A relative path is resolved against the working folder, and the start is its folder even
        // though x does not exist.
        QTest::newRow("Start neben relativem Pfad") << "<R>/ordner/x" << "" << "<R>/ordner/x" << "<P>/ordner";
    }
    void Durchsuchen()
    {
        QFETCH(QString, vorher);
        QFETCH(QString, antwort);
        QFETCH(QString, nachher);
        QFETCH(QString, start);
        frmBrowser f(haupt.get());
        f.txtPfad->setText(einsetzen(vorher, programme));
        f.txtBezeichnung->setText(QStringLiteral("Opera"));
        // The fake file dialog returns this answer, and an empty answer acts as a cancel.
        fake->dialoge->antworten = {einsetzen(antwort, programme)};

        // Command1 opens the file browser.
        f.Command1->click();

        QCOMPARE(f.txtPfad->text(), einsetzen(nachher, programme));
        QCOMPARE(f.txtBezeichnung->text(), QStringLiteral("Opera"));
        QCOMPARE(fake->dialoge->aufrufe.size(), 1);
        const Dialogaufruf a = fake->dialoge->aufrufe.first();
        QCOMPARE(a.art, QStringLiteral("oeffnen"));
        QCOMPARE(a.titel, QStringLiteral("Öffnen"));
        // The filter must read "Programme (*)", which shows every file.
        QCOMPARE(Dateidialoge::filter_umwandeln(a.filter), QStringLiteral("Programme (*)"));
        if (start != QLatin1String("*"))
            QCOMPARE(a.startordner, einsetzen(start, programme));
        // Browsing only fills the field.
        QCOMPARE(haupt->Browserliste.size(), 3);
    }

    // ------------------------------------------------------------ from the main window

    void aus_der_Browserleiste()
    {
        // The real factory, so the toolbar button opens frmBrowser modally and the callback drives
        // it.
        Dialoge::setze_fabrik(new Standarddialoge);
        bool gefunden = false;
        bool zuerst_abgelehnt = false;
        am_modalen_Dialog<frmBrowser>(
            [&](frmBrowser *f) {
                f->txtPfad->setText(programme + QStringLiteral("/browser"));
                // "Vorgabe" is refused first; the dialog still being visible afterwards shows it
                // waited for a correction.
                f->txtBezeichnung->setText(QStringLiteral("Vorgabe"));
                f->Command2->click();
                zuerst_abgelehnt = f->isVisible();
                f->txtBezeichnung->setText(QStringLiteral("Opera"));
                f->Command2->click();
            },
            &gefunden);
        // ausgeloest stays false when the dialog closed by itself, without the way out having to
        // close it.
        Notausgang notaus;
        // Toolbar button 1 is the one that opens the browser dialog; gefunden proves it.
        haupt->Toolbar1Buttons[1]->trigger();
        QVERIFY(gefunden);
        QVERIFY(!notaus.ausgeloest);
        QVERIFY(zuerst_abgelehnt);
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(haupt->Browserliste.size(), 4);
        QCOMPARE(haupt->Browserliste.last().Pfad, programme + QStringLiteral("/browser"));
        gleich_geordnet();

        // The link dialog offers it the next time it opens.
        frmLink &link = Standarddialoge::Link_zum_Hinzufuegen(Linkvorgabe{});
        QVERIFY(link.cmbBrowser->findText(QStringLiteral("Opera"), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0);

        // And it is kept with the other settings when the program closes.
        haupt->Einstellungen_laden_speichern(true);
        QCOMPARE(fake->speicher->lesen(QStringLiteral("Settings"), QStringLiteral("WebbrowserListe1"), QString()),
                 QStringLiteral("Firefox|mit Std. Browser öffnen|mit Std. Br. in neuen F. öffnen|Opera|"));
        QCOMPARE(fake->speicher->lesen(QStringLiteral("Settings"), QStringLiteral("WebbrowserListe2"), QString()),
                 programme + QStringLiteral("/firefox|Std|nStd|") + programme + QStringLiteral("/browser|"));
    }

    void aus_der_Browserleiste_abgebrochen()
    {
        Dialoge::setze_fabrik(new Standarddialoge);
        const Stand vorher = stand();
        bool gefunden = false;
        am_modalen_Dialog<frmBrowser>(
            [](frmBrowser *f) {
                // Even a valid program entered before reject leaves the state as it was.
                f->txtPfad->setText(QStringLiteral("/bin/sh"));
                f->txtBezeichnung->setText(QStringLiteral("Shell"));
                f->reject();
            },
            &gefunden);
        Notausgang notaus;
        haupt->Toolbar1Buttons[1]->trigger();
        QVERIFY(gefunden);
        QVERIFY(!notaus.ausgeloest);
        QVERIFY(stand() == vorher);
    }
};

QTEST_MAIN(TestFrmBrowser)
#include "tst_frmbrowser.moc"
