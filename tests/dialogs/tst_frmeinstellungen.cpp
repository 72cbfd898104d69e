// The settings dialog over a real main window and a collection on disk: what
// it shows, what OK leaves in the collection file and the settings store
// (byte for byte), and that a refused write leaves both as they were.
#include "core/Sammlung.h"
#include "dialogs/Standarddialoge.h"
#include "dialogs/frmEinstellungen.h"
#include "dialogs/frmImageList.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/frmmain.h"
#include "platform/Schriftwahl.h"
#include "support/Fakeplattform.h"
#include "support/Groessengrenze.h"
#include "support/Hauptfenster.h"
#include "support/Mithoerer.h"
#include "support/Notausgang.h"
#include "support/Sammlungsbau.h"
#include "support/Symbolbild.h"
#include "support/Symbolwahl.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <optional>

using namespace Sammlungsbau;

namespace {

// A collection file with every key the dialog writes, in the form it writes
// them, between a comment and a key of its own that must stay.
const QByteArray Ordnerteil = "; Sammlung\r\n[Ordner Einstellungen]\r\nIcon=1\r\nIcon_Name=F_CLOSE\r\n"
                              "Icon_select=4\r\nIcon_select_Name=STERN.ICO\r\nHot Tracking=1\r\n";
// The folder font, then "Eigenes=bleibt", a key the dialog does not own that must survive every
// write; the blank line closes the section.
const QByteArray Ordnerschrift = "Fett=True\r\nKursiv=False\r\nSchriftart=DejaVu Sans\r\nSchriftgroesse=9\r\n"
                                 "Unterstrichen=False\r\nSchriftfarbe=255\r\nEigenes=bleibt\r\n\r\n";
const QByteArray Linkteil = "[Link Einstellungen]\r\n; Links\r\nIcon=3\r\nIcon_Name=LINK\r\n";
// "10,5" uses a decimal comma and loads as 10.5 points, and Schriftfarbe 65280 loads as (0, 255,
// 0).
const QByteArray Linkschrift = "Fett=False\r\nKursiv=True\r\nSchriftart=DejaVu Serif\r\nSchriftgroesse=10,5\r\n"
                               "Unterstrichen=True\r\nSchriftfarbe=65280\r\n";
// Voll is the file that OK without changes must reproduce byte for byte.
const QByteArray Voll = Ordnerteil + Ordnerschrift + Linkteil + Linkschrift;

// Keys in the fake store are group and key joined by "|", so Hotkey1 lives under
// "Settings|Hotkey1".
const QString S = QStringLiteral("Settings|");

}  // namespace

class TestFrmEinstellungen : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    std::optional<Fakeplattform> fake;
    // Handed to Plattform::setze_schriftwahl; the pointer is kept here to queue answers in
    // antworten and to read the fonts passed in through vorgaben.
    FakeSchriftwahl *schriftwahl = nullptr;
    std::unique_ptr<frmmain> haupt;
    QString wurzel;
    // Path of the collection file that init creates in wurzel.
    QString qkd;
    // Icon folder of the collection, ending in "/".
    QString symbole;
    int zaehler = 0;

    void oeffnen(const QByteArray &sammlung)
    {
        // The file has to exist before the main window opens on it.
        Testumgebung::datei_schreiben(qkd, sammlung);
        haupt = Hauptfenster_oeffnen({qkd});
    }
    std::unique_ptr<frmEinstellungen> dialog()
    {
        // The dialog is shown, not executed, so each function drives it directly; its parent is
        // the main window it reads from and applies to.
        auto d = std::make_unique<frmEinstellungen>(haupt.get());
        d->show();
        return d;
    }
    // Chooses the icon of a slot through the real icon chooser: a zero-delay
    // timer clicks the icon with that key, or closes the chooser.
    static void symbol_klicken(frmEinstellungen &d, int slot, const QString &key)
    {
        // The timer is armed first because cmdIcons_Click is what opens the chooser the click has
        // to land in.
        Symbol_im_Waehler_klicken(Sammlung().Symbolordner, key);
        d.cmdIcons_Click(slot);
    }
    // Returned by reference, so functions can seed values before the window opens and compare the
    // whole map afterwards.
    QMap<QString, QString> &speicher() { return fake->speicher->werte; }

private slots:
    void init()
    {
        fake.emplace(umgebung);
        // A fresh fake font chooser for each function, so queued answers never leak from one to
        // the next.
        schriftwahl = new FakeSchriftwahl;
        Plattform::setze_schriftwahl(schriftwahl);
        wurzel = umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler));
        qkd = anlegen(wurzel);
        symbole = wurzel + QStringLiteral("/Symbole/");
        // stern.ico is red, so a pixel check can tell it from a built-in picture; it is listed as
        // STERN.ICO at index 4.
        Testumgebung::datei_schreiben(symbole + QStringLiteral("stern.ico"), Symbolbild(Qt::red));
    }
    void cleanup()
    {
        haupt.reset();
        // Flushes pending deleteLater calls before the next init.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void laden_data()
    {
        QTest::addColumn<QStringList>("einstellungen");  // key=value pairs in "Settings"
        QTest::addColumn<int>("taste");                  // forced into the window after loading; 0 = none
        QTest::addColumn<int>("zusatz");
        QTest::addColumn<bool>("abfrage");
        QTest::addColumn<QString>("f");
        QTest::addColumn<QString>("zusatztaste");
        QTest::addColumn<bool>("alt");
        // With nothing stored: polling on, F12, no modifier and the Alt rule on.
        QTest::newRow("nichts gespeichert") << QStringList() << 0 << 0 << true << "F12" << "keine" << true;
        QTest::newRow("gespeichert")
            << QStringList{"Tastenabfrage=False", "Hotkey1=F5", "Hotkey2=Strg", "ALT Drag=0"} << 0 << 0 << false
            << "F5" << "Strg" << false;
        QTest::newRow("AltGr und F1") << QStringList{"Hotkey1=F1", "Hotkey2=AltGr"} << 0 << 0 << true << "F1"
                                      << "AltGr" << true;
        // What the window did not take is not what is active: it shows the
        // keys in use.
        QTest::newRow("unbekannte Namen") << QStringList{"Hotkey1=F13", "Hotkey2=Meta"} << 0 << 0 << true
                                          << "F12" << "keine" << true;
        QTest::newRow("klein geschrieben") << QStringList{"Hotkey1=f3", "Hotkey2=shift"} << 0 << 0 << true
                                           << "F12" << "keine" << true;
        // Key values run from 112 for F1 (the "Zusatz keine" row) to 123 for F12, so 111 and 124
        // fall back to F12; modifier 5 shows "keine", and 6 falls back to it.
        QTest::newRow("Tasten ausserhalb, unten") << QStringList() << 111 << 0 << true << "F12" << "keine"
                                                  << true;
        QTest::newRow("Tasten ausserhalb, oben") << QStringList() << 124 << 6 << true << "F12" << "keine"
                                                 << true;
        QTest::newRow("Zusatz keine") << QStringList() << 112 << 5 << true << "F1" << "keine" << true;
        // A stored number other than 0 or 1 leaves the window's Alt rule on,
        // and the box shows the rule the window follows.
        QTest::newRow("ALT Drag 2") << QStringList{"ALT Drag=2"} << 0 << 0 << true << "F12" << "keine" << true;
        QTest::newRow("ALT Drag 0") << QStringList{"ALT Drag=0"} << 0 << 0 << true << "F12" << "keine" << false;
    }
    // Ctrl+Tab and Ctrl+Shift+Tab turn the page from a control on it: a
    // screen reader hears of the control on the new page, not first of the
    // OK button outside the page.
    void seitenwechselOhneUmweg_data()
    {
        QTest::addColumn<int>("zusatz");
        QTest::addColumn<int>("seite");
        // Ctrl+Tab moves from page 0 to 1, and with Shift it wraps back to the last page, 2.
        QTest::newRow("Strg+Tab") << int(Qt::ControlModifier) << 1;
        QTest::newRow("Strg+Umschalt+Tab") << int(Qt::ControlModifier | Qt::ShiftModifier) << 2;
    }
    void seitenwechselOhneUmweg()
    {
        QFETCH(int, zusatz);
        QFETCH(int, seite);
        oeffnen(Voll);
        auto d = dialog();
        QVERIFY(QTest::qWaitForWindowActive(d.get(), Wartezeit));
        d->SSTab1->setCurrentIndex(0);
        QWidget *start = d->cmdIcons[0];
        start->setFocus();
        QM_TRY_COMPARE(QApplication::focusWidget(), start);
        Mithoerer hoerer;
        Fokuswechsel_melden melden;
        QTest::keyClick(start, Qt::Key_Tab, Qt::KeyboardModifiers(zusatz));
        QCOMPARE(d->SSTab1->currentIndex(), seite);
        QWidget *jetzt = QApplication::focusWidget();
        QVERIFY(jetzt);
        QVERIFY(d->SSTab1->currentWidget()->isAncestorOf(jetzt));
        // Exactly one focus report, naming the control on the new page; a report for OK first
        // would make the list longer.
        QCOMPARE(Fokuswechsel_melden::gemeldet(d.get()), QList<QWidget *>{jetzt});
    }

    void laden()
    {
        QFETCH(QStringList, einstellungen);
        QFETCH(int, taste);
        QFETCH(int, zusatz);
        QFETCH(bool, abfrage);
        QFETCH(QString, f);
        QFETCH(QString, zusatztaste);
        QFETCH(bool, alt);
        for (const QString &e : einstellungen)
            speicher().insert(S + e.section(QLatin1Char('='), 0, 0), e.section(QLatin1Char('='), 1));
        oeffnen(Voll);
        // The value is forced in after the window read the store, so the dialog has to show what
        // the window holds, not what is stored.
        if (taste)
            haupt->Hotkey_Tasten = {taste, zusatz};
        auto d = dialog();

        QCOMPARE(d->windowTitle(), QStringLiteral("erweiterte Einstellungen"));
        // Twelve function keys, F1 to F12 in order.
        QCOMPARE(d->cmb1->count(), 12);
        QCOMPARE(d->cmb1->itemText(0), QStringLiteral("F1"));
        QCOMPARE(d->cmb1->itemText(11), QStringLiteral("F12"));
        QStringList zusaetze;
        for (int i = 0; i < d->cmb2->count(); ++i)
            zusaetze << d->cmb2->itemText(i);
        QCOMPARE(zusaetze, (QStringList{"keine", "Shift", "Strg", "Alt", "AltGr"}));
        QCOMPARE(d->cmb1->currentText(), f);
        QCOMPARE(d->cmb2->currentText(), zusatztaste);
        QCOMPARE(d->chkF12->isChecked(), abfrage);
        QCOMPARE(d->chkALT->isChecked(), alt);
        // chkALT mirrors whether the window's ALTDrag is 1.
        QCOMPARE(d->chkALT->isChecked(), haupt->ALTDrag == 1);

        // The collection's part, from the file.
        QVERIFY(d->SSTab1->isTabEnabled(0));
        QVERIFY(d->SSTab1->isTabEnabled(1));
        QVERIFY(d->Check1->isChecked());
        // stern.ico from init is the image at index 4.
        const int stern = Sammlung().ILSymbole.index(QStringLiteral("STERN.ICO"));
        QCOMPARE(stern, 4);
        // Slot 0 is the folder's Icon, slot 1 its Icon_select and slot 2 the link's Icon.
        QCOMPARE(d->Symbolnummer(0), 1);
        QCOMPARE(d->Symbolnummer(1), stern);
        QCOMPARE(d->Symbolnummer(2), 3);
        QCOMPARE(d->picSymbol[1]->pixmap().toImage().pixelColor(8, 8), QColor(Qt::red));
        // Sample 1 shows the link font and sample 2 the folder font.
        QCOMPARE(d->lblSchrift[1]->text(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(d->lblSchrift[1]->font().pointSizeF(), 10.5);
        QVERIFY(d->lblSchrift[1]->font().italic());
        QVERIFY(d->lblSchrift[1]->font().underline());
        // The stored colour is red + 256·green + 65536·blue, so 65280 = 255·256 is pure green.
        QCOMPARE(d->lblSchrift[1]->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        QCOMPARE(d->lblSchrift[2]->text(), QStringLiteral("DejaVu Sans"));
        QVERIFY(d->lblSchrift[2]->font().bold());
        // 255 on its own is pure red.
        QCOMPARE(d->Schrift(2).farbe, QColor(255, 0, 0));
        // A screen reader reads the font the sample shows.
        QCOMPARE(d->lblSchrift[1]->accessibleName(), QStringLiteral("Schriftart für Links: DejaVu Serif"));
        QCOMPARE(d->lblSchrift[2]->accessibleName(), QStringLiteral("Schriftart für Ordner: DejaVu Sans"));
    }

    void ohneAenderungDasselbe()
    {
        speicher().insert(S + QStringLiteral("Hotkey1"), QStringLiteral("F9"));
        speicher().insert(S + QStringLiteral("ALT Drag"), QStringLiteral("0"));
        oeffnen(Voll);
        QCOMPARE(Testumgebung::datei_lesen(qkd), Voll);
        // The seeded values plus the defaults that OK writes for keys not stored yet.
        auto erwartet = speicher();
        erwartet.insert(S + QStringLiteral("Tastenabfrage"), QStringLiteral("True"));
        erwartet.insert(S + QStringLiteral("Hotkey2"), QStringLiteral("keine"));
        auto d = dialog();
        QVERIFY(d->cmdOK_Click());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // The file is still Voll byte for byte, with its comments and Eigenes line intact.
        QCOMPARE(Testumgebung::datei_lesen(qkd), Voll);
        QCOMPARE(speicher(), erwartet);
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
    }

    void okSchreibtBeideSpeicher()
    {
        oeffnen(Voll);
        // F12 with no modifier, set before the dialog reads the window.
        haupt->Hotkey_Tasten = {123, 5};
        auto vorher = speicher();
        auto d = dialog();

        // The folder icon goes to STERN.ICO through the chooser, the link icon straight to F_OPEN,
        // and hot tracking is turned off.
        symbol_klicken(*d, 0, QStringLiteral("STERN.ICO"));
        d->Symbol_uebernehmen(2, QStringLiteral("F_OPEN"));
        d->Check1->setChecked(false);
        QFont neu(QStringLiteral("DejaVu Sans Mono"));
        neu.setPointSize(12);
        neu.setBold(true);
        neu.setStrikeOut(true);
        // The queued answer is what the fake chooser returns on the next Ändern click, here the
        // one for the link sample.
        schriftwahl->antworten.append(Schriftangabe{neu, QColor(1, 2, 3)});
        d->cmdAendern[1]->click();
        // Index 6 is F7 and index 4 is AltGr.
        d->cmb1->setCurrentIndex(6);
        d->cmb2->setCurrentIndex(4);
        d->chkF12->setChecked(false);
        d->chkALT->setChecked(false);
        d->cmdOK->click();

        QCOMPARE(d->result(), int(QDialog::Accepted));
        // Only the changed keys differ: Icon=4 with its name, Hot Tracking=0 and the link block,
        // while the folder font and the comments stay.
        QCOMPARE(Testumgebung::datei_lesen(qkd),
                 QByteArray("; Sammlung\r\n[Ordner Einstellungen]\r\nIcon=4\r\nIcon_Name=STERN.ICO\r\n"
                            "Icon_select=4\r\nIcon_select_Name=STERN.ICO\r\nHot Tracking=0\r\n")
                     + Ordnerschrift
                     + "[Link Einstellungen]\r\n; Links\r\nIcon=2\r\nIcon_Name=F_OPEN\r\nFett=True\r\n"
                       "Kursiv=False\r\nSchriftart=DejaVu Sans Mono\r\nSchriftgroesse=12\r\n"
                       "Unterstrichen=False\r\nSchriftfarbe=197121\r\n");
        vorher.insert(S + QStringLiteral("Tastenabfrage"), QStringLiteral("False"));
        vorher.insert(S + QStringLiteral("Hotkey1"), QStringLiteral("F7"));
        vorher.insert(S + QStringLiteral("Hotkey2"), QStringLiteral("AltGr"));
        vorher.insert(S + QStringLiteral("ALT Drag"), QStringLiteral("0"));
        QCOMPARE(speicher(), vorher);

        // Applied to the window at once.
        QCOMPARE(haupt->Hotkey_Tasten[0], 118);
        QCOMPARE(haupt->Hotkey_Tasten[1], 4);
        QCOMPARE(int(haupt->ALTDrag), 0);
        QVERIFY(!haupt->Tastenabfrage);
        // Turning polling off also stops the window's polling timer.
        QVERIFY(!haupt->tmrTastenabfrage->isActive());
        // The list view takes the link font and colour.
        QCOMPARE(haupt->lvListView->font().family(), QStringLiteral("DejaVu Sans Mono"));
        QVERIFY(haupt->lvListView->font().bold());
        QCOMPARE(haupt->lvListView->palette().color(QPalette::Active, QPalette::Text), QColor(1, 2, 3));
        // Standard_Icons hold the new numbers in memory as well.
        QCOMPARE(Sammlung().Standard_Icons[0], qint16(4));
        QCOMPARE(Sammlung().Standard_Icons[2], qint16(2));
    }

    void abfrageWiederAn()
    {
        speicher().insert(S + QStringLiteral("Tastenabfrage"), QStringLiteral("False"));
        oeffnen(Voll);
        // A stored False leaves the timer stopped at start, and OK with the box ticked starts it
        // again.
        QVERIFY(!haupt->tmrTastenabfrage->isActive());
        auto d = dialog();
        d->chkF12->setChecked(true);
        d->chkALT->setChecked(true);
        QVERIFY(d->cmdOK_Click());
        QVERIFY(haupt->Tastenabfrage);
        QVERIFY(haupt->tmrTastenabfrage->isActive());
        QCOMPARE(int(haupt->ALTDrag), 1);
        QCOMPARE(speicher().value(S + QStringLiteral("Tastenabfrage")), QStringLiteral("True"));
        QCOMPARE(speicher().value(S + QStringLiteral("ALT Drag")), QStringLiteral("1"));
    }

    void verweigertNichtsGeschrieben_data()
    {
        QTest::addColumn<bool>("platteVoll");
        QTest::newRow("Platte voll") << true;
        QTest::newRow("Sammlungsdatei unlesbar") << false;
    }
    void verweigertNichtsGeschrieben()
    {
        QFETCH(bool, platteVoll);
        // Padded past 3000 bytes, so the rewritten file is larger than the 2048 given to
        // Groessengrenze in the disk-full row.
        const QByteArray gross = Voll + "; " + QByteArray(3000, '-') + "\r\n";
        oeffnen(gross);
        const auto speicherVorher = speicher();
        const auto tasten = haupt->Hotkey_Tasten;
        auto d = dialog();
        // Changes to both the file part and the program part, so a partial write would show in one
        // of the stores.
        d->Symbol_uebernehmen(0, QStringLiteral("STERN.ICO"));
        d->Check1->setChecked(false);
        d->cmb1->setCurrentIndex(0);
        d->chkALT->setChecked(false);
        d->chkF12->setChecked(false);
        if (!platteVoll) {
            // The file went away under the dialog and something unreadable
            // stands in its place: it is never replaced.
            QVERIFY(QFile::remove(qkd));
            QVERIFY(QDir().mkdir(qkd));
        }
        // The listing taken before OK has to match the one after it, so no extra or half-written
        // file may be left behind.
        const QStringList bestand = Testumgebung::Bestand(wurzel);
        bool ok;
        {
            // The limit lives only inside this block, so the checks below run without it.
            std::optional<Groessengrenze> grenze;
            if (platteVoll)
                grenze.emplace(2048);
            ok = d->cmdOK_Click();
        }
        // A refused write returns false and keeps the dialog open and not accepted.
        QVERIFY(!ok);
        QVERIFY(d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(Testumgebung::Bestand(wurzel), bestand);
        if (platteVoll)
            QCOMPARE(Testumgebung::datei_lesen(qkd), gross);
        QCOMPARE(speicher(), speicherVorher);
        // Nothing reaches the window either: keys, Alt rule and polling keep their old values.
        QCOMPARE(haupt->Hotkey_Tasten, tasten);
        QCOMPARE(int(haupt->ALTDrag), 1);
        QVERIFY(haupt->Tastenabfrage);
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        const Meldungsaufruf &m = fake->meldungen->aufrufe.first();
        QCOMPARE(m.titel, QStringLiteral("erweiterte Einstellungen"));
        QCOMPARE(m.stil, 48);
        // The message has a fixed opening and a fixed ending saying nothing changed; the text
        // between them is not checked.
        QVERIFY2(m.text.startsWith(QStringLiteral("Die Einstellungen konnten nicht in der Linkdatenbank "
                                                  "gespeichert werden.\r\n")),
                 qPrintable(m.text));
        QVERIFY(m.text.endsWith(QStringLiteral("\r\nEs wurde nichts geändert.")));
    }

    void abbrechenSchreibtNichts()
    {
        oeffnen(Voll);
        const auto speicherVorher = speicher();
        auto d = dialog();
        d->Symbol_uebernehmen(1, QStringLiteral("LINK"));
        d->cmb2->setCurrentIndex(1);
        d->chkALT->setChecked(false);
        // Cancel after changing the icon, modifier and Alt rule leaves file, store and window as
        // they were.
        d->cmdabbrechen->click();
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QVERIFY(!d->isVisible());
        QCOMPARE(Testumgebung::datei_lesen(qkd), Voll);
        QCOMPARE(speicher(), speicherVorher);
        QCOMPARE(int(haupt->ALTDrag), 1);
        // 5 is the "keine" the window held before the change to Shift.
        QCOMPARE(haupt->Hotkey_Tasten[1], 5);
    }

    void ohneSammlungNurProgramm()
    {
        // No collection, so the main window opens with no path.
        haupt = Hauptfenster_oeffnen({});
        QVERIFY(haupt->Pfad().isEmpty());
        // Without a collection nothing may be written anywhere under the test folder.
        const QStringList bestand = Testumgebung::Bestand(umgebung.pfad());
        auto vorher = speicher();
        auto d = dialog();
        QVERIFY(!d->SSTab1->isTabEnabled(0));
        QVERIFY(!d->SSTab1->isTabEnabled(1));
        QVERIFY(d->SSTab1->isTabEnabled(2));
        // Only the general page is usable, and it starts as the current page.
        QCOMPARE(d->SSTab1->currentIndex(), 2);
        // Index 2 is F3 (key 114) and index 3 is Alt (modifier 3).
        d->cmb1->setCurrentIndex(2);
        d->cmb2->setCurrentIndex(3);
        QVERIFY(d->cmdOK_Click());
        vorher.insert(S + QStringLiteral("Tastenabfrage"), QStringLiteral("True"));
        vorher.insert(S + QStringLiteral("Hotkey1"), QStringLiteral("F3"));
        vorher.insert(S + QStringLiteral("Hotkey2"), QStringLiteral("Alt"));
        vorher.insert(S + QStringLiteral("ALT Drag"), QStringLiteral("1"));
        QCOMPARE(speicher(), vorher);
        QCOMPARE(haupt->Hotkey_Tasten[0], 114);
        QCOMPARE(haupt->Hotkey_Tasten[1], 3);
        QCOMPARE(Testumgebung::Bestand(umgebung.pfad()), bestand);
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
    }

    void schriftAendern_data()
    {
        QTest::addColumn<bool>("gewaehlt");
        QTest::addColumn<int>("probe");
        QTest::newRow("Links abgebrochen") << false << 1;
        QTest::newRow("Ordner abgebrochen") << false << 2;
        QTest::newRow("Links gewaehlt") << true << 1;
        QTest::newRow("Ordner gewaehlt") << true << 2;
    }
    void schriftAendern()
    {
        QFETCH(bool, gewaehlt);
        QFETCH(int, probe);
        oeffnen(Voll);
        auto d = dialog();
        const Schriftangabe vorher = d->Schrift(probe);
        const QString textVorher = d->lblSchrift[probe]->text();
        QFont neu(QStringLiteral("DejaVu Sans Mono"));
        neu.setPointSize(14);
        neu.setStrikeOut(true);
        // With no queued answer the fake chooser acts as cancelled.
        if (gewaehlt)
            schriftwahl->antworten.append(Schriftangabe{neu, QColor(7, 8, 9)});
        d->cmdAendern[probe]->click();

        // The dialog is given the sample's font and colour.
        QCOMPARE(schriftwahl->vorgaben.size(), 1);
        QCOMPARE(schriftwahl->vorgaben.first().schrift, vorher.schrift);
        QCOMPARE(schriftwahl->vorgaben.first().farbe, vorher.farbe);
        const Schriftangabe nachher = d->Schrift(probe);
        // After a cancel the font, the colour and the sample's text stay as they were.
        if (!gewaehlt) {
            QCOMPARE(nachher.schrift, vorher.schrift);
            QCOMPARE(nachher.farbe, vorher.farbe);
            QCOMPARE(d->lblSchrift[probe]->text(), textVorher);
            QCOMPARE(d->lblSchrift[probe]->font(), vorher.schrift);
            return;
        }
        QCOMPARE(d->lblSchrift[probe]->text(), QStringLiteral("DejaVu Sans Mono"));
        QVERIFY(d->lblSchrift[probe]->font().strikeOut());
        QCOMPARE(d->lblSchrift[probe]->palette().color(QPalette::WindowText), QColor(7, 8, 9));
        // The other sample is left alone.
        QCOMPARE(d->lblSchrift[3 - probe]->font().strikeOut(), false);
        // 3 - probe picks the other sample, since 1 and 2 swap.
        QVERIFY(d->lblSchrift[3 - probe]->text() != QStringLiteral("DejaVu Sans Mono"));
    }

    void fehlendesSymbol_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("gewaehlt");  // missing when chosen, not when loaded
        // Six rows: each slot once with its name missing from the file at load and once chosen
        // while missing.
        for (int k = 0; k < 3; ++k) {
            QTest::addRow("gespeichert, Platz %d", k) << k << false;
            QTest::addRow("gewaehlt, Platz %d", k) << k << true;
        }
    }
    void fehlendesSymbol()
    {
        // Each slot falls back to its own built-in picture, never to the
        // link's.
        QFETCH(int, slot);
        QFETCH(bool, gewaehlt);
        oeffnen(Voll);
        if (!gewaehlt) {
            // The window had loaded the file before it went missing.
            QByteArray datei = Voll;
            const QByteArray schluessel[3] = {"Icon_Name=F_CLOSE", "Icon_select_Name=STERN.ICO", "Icon_Name=LINK"};
            const QByteArray neu[3] = {"Icon_Name=FEHLT.ICO", "Icon_select_Name=FEHLT.ICO", "Icon_Name=FEHLT.ICO"};
            // For the link slot the search starts at the link section, so it stays inside that
            // section.
            const qsizetype ab = slot == 2 ? datei.indexOf("[Link") : 0;
            // Only the name is swapped and the number beside it stays, so the fallback has to come
            // from the name being missing.
            datei.replace(datei.indexOf(schluessel[slot], ab), schluessel[slot].size(), neu[slot]);
            Testumgebung::datei_schreiben(qkd, datei);
        }
        auto d = dialog();
        if (gewaehlt)
            d->Symbol_uebernehmen(slot, QStringLiteral("FEHLT.ICO"));
        // Slot 1 falls back to its own built-in picture 2, not to the 4 it read from the file.
        const qint16 erwartet[3] = {1, 2, 3};
        const QString namen[3] = {QStringLiteral("F_close"), QStringLiteral("F_open"), QStringLiteral("Link")};
        QCOMPARE(d->Symbolnummer(slot), erwartet[slot]);
        QCOMPARE(d->Symbolname(slot), namen[slot]);
        QCOMPARE(d->picSymbol[slot]->pixmap().toImage(),
                 Sammlung().ILSymbole.bild(erwartet[slot]).pixmap(32, 32).toImage());
        // The other slots keep what the file says.
        const qint16 gelesen[3] = {1, 4, 3};
        for (int k = 0; k < 3; ++k)
            if (k != slot)
                QCOMPARE(d->Symbolnummer(k), gelesen[k]);
        // A screen reader reads each picture as the icon it shows.
        for (int k = 0; k < 3; ++k)
            QCOMPARE(d->picSymbol[k]->accessibleName(),
                     k == 1 && slot != 1 ? QStringLiteral("STERN.ICO") : QStringLiteral("Standardsymbol"));
    }

    void neuesSymbolKommtInDieBildliste()
    {
        // Mond.png lies in a subfolder and is not in the image list when the window opens; its key
        // is upper case with a backslash.
        Testumgebung::datei_schreiben(symbole + QStringLiteral("Sub/Mond.png"), Symbolbild(Qt::blue));
        oeffnen(Voll);
        const int vorher = Sammlung().ILSymbole.anzahl();
        QCOMPARE(Sammlung().ILSymbole.index(QStringLiteral("SUB\\MOND.PNG")), -1);
        auto d = dialog();
        // Choosing it appends one image, and the slot takes the new index.
        d->Symbol_uebernehmen(2, QStringLiteral("SUB\\MOND.PNG"));
        QCOMPARE(Sammlung().ILSymbole.anzahl(), vorher + 1);
        const int mond = Sammlung().ILSymbole.index(QStringLiteral("SUB\\MOND.PNG"));
        QVERIFY(mond > 0);
        QCOMPARE(d->Symbolnummer(2), mond);
        QCOMPARE(d->picSymbol[2]->pixmap().toImage().pixelColor(8, 8), QColor(Qt::blue));
        QVERIFY(d->cmdOK_Click());
        QCOMPARE(Sammlung().Standard_Icons[2], qint16(mond));
        // The file stores the new index and the key with its backslash, and everything else stays
        // as it was.
        QCOMPARE(Testumgebung::datei_lesen(qkd),
                 Ordnerteil + Ordnerschrift + "[Link Einstellungen]\r\n; Links\r\nIcon=" + QByteArray::number(mond)
                     + "\r\nIcon_Name=SUB\\MOND.PNG\r\n" + Linkschrift);
    }

    void tippenAendertNichts_data()
    {
        QTest::addColumn<bool>("zusatzliste");
        QTest::addColumn<QString>("getippt");
        QTest::newRow("Taste F1") << false << "F1";
        QTest::newRow("Taste f") << false << "f";
        QTest::newRow("Zusatz s") << true << "s";
        QTest::newRow("Zusatz Alt") << true << "Alt";
    }
    void tippenAendertNichts()
    {
        QFETCH(bool, zusatzliste);
        QFETCH(QString, getippt);
        oeffnen(Voll);
        auto d = dialog();
        QComboBox *liste = zusatzliste ? d->cmb2 : d->cmb1;
        QVERIFY(!liste->isEditable());
        const int vorher = liste->currentIndex();
        QTest::keyClicks(liste, getippt);
        // Boxes that can't be edited ignore typed text, even text that matches an entry.
        QCOMPARE(liste->currentIndex(), vorher);
        // Choosing with the keys is still possible.
        QTest::keyClick(liste, Qt::Key_Up);
        // At index 0 Up stays put, so Down then moves to 1; from any other index Up and Down
        // cancel out.
        QCOMPARE(liste->currentIndex(), vorher - 1 >= 0 ? vorher - 1 : vorher);
        QTest::keyClick(liste, Qt::Key_Down);
        QCOMPARE(liste->currentIndex(), vorher - 1 >= 0 ? vorher : vorher + 1);
    }

    void namen()
    {
        oeffnen(Voll);
        auto d = dialog();
        QStringList reiter;
        for (int i = 0; i < d->SSTab1->count(); ++i)
            reiter << d->SSTab1->tabText(i);
        QCOMPARE(reiter, (QStringList{"Ordner", "Links", "Allgemein"}));
        // Each of the named controls must exist and carry an accessible name.
        for (const char *name : {"SSTab1", "picSymbol0", "picSymbol1", "picSymbol2", "cmdIcons0", "cmdIcons1",
                                 "cmdIcons2", "Check1", "lblSchrift1", "lblSchrift2", "cmdAendern1", "cmdAendern2",
                                 "cmb1", "cmb2", "chkF12", "chkALT", "cmdOK", "cmdabbrechen"}) {
            auto *w = d->findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(w, name);
            QVERIFY2(!w->accessibleName().isEmpty(), name);
        }
        for (int k = 0; k < 3; ++k)
            QCOMPARE(d->cmdIcons[k]->height(), d->picSymbol[k]->height());
    }

    void ueberDieFabrik()
    {
        // As the menu opens it: modal over the main window; OK applies.
        oeffnen(Voll);
        bool gefunden = false;
        QWidget *eltern = nullptr;
        Notausgang notaus;
        am_modalen_Dialog<frmEinstellungen>(
            [&eltern](frmEinstellungen *d) {
                eltern = d->parentWidget();
                d->cmb1->setCurrentIndex(0);
                d->cmdOK->click();
            },
            &gefunden);
        // Standarddialoge opens the dialog modally over the main window; index 0 is F1, which
        // applies as key 112.
        Standarddialoge().Einstellungen();
        QVERIFY(gefunden);
        QVERIFY(!notaus.ausgeloest);
        QCOMPARE(eltern, static_cast<QWidget *>(haupt.get()));
        QCOMPARE(speicher().value(S + QStringLiteral("Hotkey1")), QStringLiteral("F1"));
        QCOMPARE(haupt->Hotkey_Tasten[0], 112);
    }

    void ohneHauptfensterNichts()
    {
        // cleanup reset the window and this function opens none, so no main window exists.
        QVERIFY(!frmmain::Instanz());
        const auto vorher = speicher();
        // A dialog that came up anyway would be closed by the way out.
        Notausgang notaus(2000);
        // Has to return without showing a dialog or writing to the store.
        Standarddialoge().Einstellungen();
        QVERIFY(!notaus.ausgeloest);
        QCOMPARE(speicher(), vorher);
    }

    // From the running program's menu: the hotkey the window polls for, the
    // Alt rule of dragging and the fonts of tree and list change with OK.
    void ausDemMenue()
    {
        oeffnen(Voll);
        Dialoge::setze_fabrik(new Standarddialoge);
        QAction *eintrag = haupt->findChild<QAction *>(QStringLiteral("mEinstellungen"));
        QVERIFY(eintrag);
        QFont baum(QStringLiteral("DejaVu Serif"));
        baum.setPointSize(13);
        baum.setItalic(true);
        QFont liste(QStringLiteral("DejaVu Sans Mono"));
        liste.setPointSize(11);
        // Answers are used in click order: the first, for sample 2 (folder), sets the tree font,
        // and the second, for sample 1 (link), sets the list font.
        schriftwahl->antworten = {Schriftangabe{baum, QColor(Qt::blue)}, Schriftangabe{liste, QColor(Qt::red)}};
        bool gefunden = false;
        Notausgang notaus;
        am_modalen_Dialog<frmEinstellungen>(
            [](frmEinstellungen *d) {
                d->cmdAendern[2]->click();
                d->cmdAendern[1]->click();
                // Index 4 is F5 (key 116) and index 2 is Strg (modifier 2).
                d->cmb1->setCurrentIndex(4);
                d->cmb2->setCurrentIndex(2);
                d->chkALT->setChecked(false);
                d->cmdOK->click();
            },
            &gefunden);
        eintrag->trigger();
        QM_TRY_VERIFY(gefunden);
        QM_TRY_VERIFY(!QApplication::activeModalWidget());
        // cleanup in this file does not reset the factory, so it is reset here before any check
        // can return early.
        Dialoge::setze_fabrik(nullptr);
        QVERIFY(!notaus.ausgeloest);

        QCOMPARE(haupt->Hotkey_Tasten[0], 116);
        QCOMPARE(haupt->Hotkey_Tasten[1], 2);
        QCOMPARE(int(haupt->ALTDrag), 0);
        QCOMPARE(haupt->tvTreeView->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(haupt->tvTreeView->font().pointSize(), 13);
        QVERIFY(haupt->tvTreeView->font().italic());
        QCOMPARE(haupt->lvListView->font().family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(haupt->lvListView->font().pointSize(), 11);
        QCOMPARE(haupt->lvListView->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
        QCOMPARE(speicher().value(S + QStringLiteral("Hotkey1")), QStringLiteral("F5"));
        QCOMPARE(speicher().value(S + QStringLiteral("Hotkey2")), QStringLiteral("Strg"));
    }
};

QTEST_MAIN(TestFrmEinstellungen)
#include "tst_frmeinstellungen.moc"
