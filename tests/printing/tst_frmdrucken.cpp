// The print dialog: the stored range and fields, the printer list with the
// PDF entry, the font choice, the preview box, and printing into a PDF file
// read back with pdftotext.
#include "core/Druckeinstellungen.h"
#include "core/Programmeinstellungen.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/frmmain.h"
#include "platform/Druckerliste.h"
#include "platform/Meldungen.h"
#include "platform/Schriftwahl.h"
#include "platform/Twips.h"
#include "printing/frmDrucken.h"
#include "support/Fakedialoge.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Notausgang.h"
#include "support/Poppler.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <optional>

using namespace Sammlungsbau;

namespace {

// Reads a key from the Drucker section with "-" as default, so a test can tell a key never written
// from one written empty; row "Info an" expects Druckbereich to stay "-".
QString gespeichert(const QString &schluessel)
{
    return Plattform::einstellungen().lesen(QString::fromLatin1(Einstellung::Drucker), schluessel,
                                            QStringLiteral("-"));
}

// Writes into the same section; used to preset values before the dialog is opened.
void speichern(const QString &schluessel, const QString &wert)
{
    Plattform::einstellungen().schreiben(QString::fromLatin1(Einstellung::Drucker), schluessel, wert);
}

// One character per field box in chkdrucken order, '1' for checked and '0' for not; the first two
// checked and the last two unchecked gives "1100".
QString Haekchen(const frmDrucken &d)
{
    QString s;
    for (const QCheckBox *c : d.chkdrucken)
        s += c->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Index of the first checked range button among the three, or -1 when none is checked.
int Bereich(const frmDrucken &d)
{
    for (int i = 0; i < 3; ++i)
        if (d.optBereich[i]->isChecked())
            return i;
    return -1;
}

// All item texts in list order, so a whole printer list can be compared in one step.
QStringList Eintraege(const QComboBox &c)
{
    QStringList r;
    for (int i = 0; i < c.count(); ++i)
        r << c.itemText(i);
    return r;
}

// The printers' set-up dialog, confirmed: the page turns to landscape.
class Querformat : public FakeDruckerliste
{
public:
    // Counts every call; only with einrichten_bestaetigt set does it turn the page to landscape
    // and return true, otherwise the page is left as it was and false is returned, as for a
    // cancelled dialog.
    bool einrichten(QWidget *, QPrinter &drucker) override
    {
        ++einrichten_aufrufe;
        if (einrichten_bestaetigt)
            drucker.setPageOrientation(QPageLayout::Landscape);
        return einrichten_bestaetigt;
    }
};

// The text of a PDF file; null when pdftotext is not installed.
std::optional<QString> PDF_Text(const QString &datei)
{
    // Without pdftotext the caller gets nullopt and skips only its text checks; the file checks
    // made before still count.
    if (!Poppler_da())
        return std::nullopt;
    // "-" as output file makes pdftotext write to standard output rather than a file; asking for
    // UTF-8 and reading with fromUtf8 keeps titles such as "Straßenkarte" comparable.
    return QString::fromUtf8(Poppler(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-enc"), QStringLiteral("UTF-8"), datei, QStringLiteral("-")}));
}

}  // namespace

// init gives each test new fakes, a new collection and a cleared print state; cleanup deletes the
// dialog a test left open, so every test starts without one.
class TestFrmDrucken : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // emplace in init destroys the previous Fakeplattform before building the next, so each test
    // gets a fresh one.
    std::optional<Fakeplattform> fake;
    Aufrufe aufrufe;
    // Kept by the test after being handed to Plattform, to set answers and read recorded calls.
    FakeDruckerliste *drucker = nullptr;
    FakeSchriftwahl *schriftwahl = nullptr;
    // qkd is the collection's folder, daten the result of Sammlungsbau::daten for it, a and b its
    // two link folders.
    QString qkd, daten, a, b;
    // Numbers the folders each test creates, so "d3" or "pdf3" never meets a folder left by an
    // earlier test.
    int zaehler = 0;

    // The main window with folder a selected and its list sorted by title:
    // Dritter, Erster, Vierter, Zweiter (file order Zweiter, Erster,
    // Vierter, Dritter).
    std::unique_ptr<frmmain> Hauptfenster()
    {
        // Returns nullptr when folder a cannot be selected; each caller checks this with QVERIFY
        // before going on.
        auto f = Hauptfenster_oeffnen({qkd});
        if (!f->Ordner_auswaehlen(a))
            return nullptr;
        f->lvListView_ColumnClick(0);
        return f;
    }
    // Clears the selection, then selects whole rows whose record's title is in titel; each row's
    // Datensatz value indexes Linkliste, so the selection follows the sorted view, not the file
    // order.
    static void markieren(frmmain &f, const QStringList &titel)
    {
        f.lvListView->clearSelection();
        for (int r = 0; r < f.lvModell->rowCount(); ++r)
            if (titel.contains(f.Linkliste.at(f.lvModell->Datensatz(r)).Titel))
                f.lvListView->selectionModel()->select(
                    f.lvModell->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Titles in the view's row order, used to confirm the sort before printing.
    static QStringList Listenfolge(frmmain &f)
    {
        QStringList r;
        for (int z = 0; z < f.lvModell->rowCount(); ++z)
            r << f.Linkliste.at(f.lvModell->Datensatz(z)).Titel;
        return r;
    }

private slots:
    void init()
    {
        fake.emplace(umgebung);
        aufrufe = Aufrufe{};
        // The fake dialog factory records into aufrufe, which is cleared just before.
        Dialoge::setze_fabrik(new Fakedialoge(&aufrufe));
        drucker = new FakeDruckerliste;
        Plattform::setze_druckerliste(drucker);
        schriftwahl = new FakeSchriftwahl;
        Plattform::setze_schriftwahl(schriftwahl);
        // The font, the last printer and the set-up page are held outside any dialog and outlast
        // it (see eingerichteteSeiteBleibt), so they are reset here to keep one test's choices out
        // of the next.
        Druckerschrift_aktuell() = Druckerschrift{};
        Aktueller_Drucker().clear();
        Eingerichtete_Seite().reset();

        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("d%1").arg(++zaehler)));
        daten = Sammlungsbau::daten(qkd);
        a = ordner(qkd, QStringLiteral("Reisen"));
        b = ordner(qkd, QStringLiteral("Bücher"));
        // File order Zweiter, Erster, Vierter, Dritter differs from the title order, so a printout
        // in list order can be told from one in file order; only Vierter carries the two extra
        // fields.
        links(a, Zeile(QStringLiteral("http://zwei.example/"), QStringLiteral("Zweiter"))
                     + Zeile(QStringLiteral("http://eins.example/"), QStringLiteral("Erster"))
                     + Zeile(QStringLiteral("http://vier.example/"), QStringLiteral("Vierter"),
                             QStringLiteral("Vorgabe"), QStringLiteral("Notiz zu vier"))
                     + Zeile(QStringLiteral("http://drei.example/"), QStringLiteral("Dritter")));
        // Folder b's single link shows up only when all folders are printed.
        links(b, Zeile(QStringLiteral("http://buch.example/"), QStringLiteral("Straßenkarte")));
    }
    void cleanup()
    {
        delete frmDrucken::Instanz();
        Dialoge::setze_fabrik(nullptr);
    }

    // ------------------------------------------------------ range and fields

    void ohneGespeicherteWerte()
    {
        auto f = Hauptfenster();
        QVERIFY(f);
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        // Without stored values the range is the first button and the first two field boxes are
        // checked.
        QCOMPARE(Bereich(*d), 0);
        QCOMPARE(Haekchen(*d), QStringLiteral("1100"));
        QCOMPARE(d->optBereich[0]->text(), QStringLiteral("Alle Links des  gewählten Ordners drucken."));
        // Opening stores nothing.
        QCOMPARE(gespeichert(QStringLiteral("Druckbereich")), QStringLiteral("-"));
        QCOMPARE(gespeichert(QStringLiteral("Druckdaten")), QStringLiteral("-"));
    }

    // bereich and feld name the button or box to click, -1 for none; each row expects only the key
    // it touched to be written, while the other stays "-".
    void aenderungenSofortGespeichert_data()
    {
        QTest::addColumn<int>("bereich");     // range button clicked; -1 none
        QTest::addColumn<int>("feld");        // field box clicked; -1 none
        QTest::addColumn<QString>("bereichWert");
        QTest::addColumn<QString>("datenWert");
        QTest::newRow("Info an") << -1 << 3 << QStringLiteral("-") << QStringLiteral("1101");
        QTest::newRow("Titel aus") << -1 << 0 << QStringLiteral("-") << QStringLiteral("0100");
        QTest::newRow("Datum an") << -1 << 2 << QStringLiteral("-") << QStringLiteral("1110");
        QTest::newRow("markierte") << 1 << -1 << QStringLiteral("1") << QStringLiteral("-");
        QTest::newRow("alle Ordner") << 2 << -1 << QStringLiteral("2") << QStringLiteral("-");
    }
    void aenderungenSofortGespeichert()
    {
        QFETCH(int, bereich);
        QFETCH(int, feld);
        QFETCH(QString, bereichWert);
        QFETCH(QString, datenWert);
        auto f = Hauptfenster();
        QVERIFY(f);
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        if (bereich >= 0)
            d->optBereich[bereich]->click();
        if (feld >= 0)
            d->chkdrucken[feld]->click();
        // Checked straight after the click, with the dialog still open: each change is stored at
        // once, not on closing.
        QCOMPARE(gespeichert(QStringLiteral("Druckbereich")), bereichWert);
        QCOMPARE(gespeichert(QStringLiteral("Druckdaten")), datenWert);

        // The next opening shows what was stored.
        d->cmdabbrechen->click();
        // oeffnen returns an existing instance (see einmalGeoeffnet), so the cancelled dialog must
        // be gone before opening again.
        QM_TRY_VERIFY(!frmDrucken::Instanz());
        d = frmDrucken::oeffnen(f.get());
        // An untouched range reopens as 0 and unwritten field data as "1100"; row "markierte"
        // gives range 1 with "1100", row "Titel aus" range 0 with "0100".
        QCOMPARE(Bereich(*d), bereich >= 0 ? bereich : 0);
        QCOMPARE(Haekchen(*d), datenWert == QLatin1String("-") ? QStringLiteral("1100") : datenWert);
    }

    // A range outside 0 to 2 or not a number falls back to 0 while valid field data still applies:
    // "3" with "0011" gives range 0 and "0011". Field data that is not four of '0' or '1' falls
    // back to "1100" while a valid range still applies: "1" with "01" gives range 1 and "1100".
    void gespeicherteWerteAusserhalb_data()
    {
        QTest::addColumn<QString>("bereichWert");
        QTest::addColumn<QString>("datenWert");
        QTest::addColumn<int>("bereich");
        QTest::addColumn<QString>("haekchen");
        QTest::newRow("Bereich 3") << QStringLiteral("3") << QStringLiteral("0011") << 0 << QStringLiteral("0011");
        QTest::newRow("Bereich -1") << QStringLiteral("-1") << QStringLiteral("1111") << 0 << QStringLiteral("1111");
        QTest::newRow("Bereich Text") << QStringLiteral("zwei") << QStringLiteral("1100") << 0 << QStringLiteral("1100");
        QTest::newRow("Bereich 2 gilt") << QStringLiteral("2") << QStringLiteral("0000") << 2 << QStringLiteral("0000");
        QTest::newRow("Daten zu kurz") << QStringLiteral("1") << QStringLiteral("01") << 1 << QStringLiteral("1100");
        QTest::newRow("Daten Buchstaben") << QStringLiteral("1") << QStringLiteral("abcd") << 1 << QStringLiteral("1100");
        QTest::newRow("Daten leer") << QStringLiteral("0") << QString() << 0 << QStringLiteral("1100");
    }
    void gespeicherteWerteAusserhalb()
    {
        QFETCH(QString, bereichWert);
        QFETCH(QString, datenWert);
        QFETCH(int, bereich);
        QFETCH(QString, haekchen);
        speichern(QStringLiteral("Druckbereich"), bereichWert);
        speichern(QStringLiteral("Druckdaten"), datenWert);
        auto f = Hauptfenster();
        QVERIFY(f);
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        QCOMPARE(Bereich(*d), bereich);
        QCOMPARE(Haekchen(*d), haekchen);
    }

    // ------------------------------------------------------------ printers

    void druckerliste_data()
    {
        // The rows give the order of choice: the last printer used if still listed, else the
        // system default, else the first entry; with no printers the PDF entry is shown even when
        // the last printer was Laser.
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QString>("vorgabe");
        QTest::addColumn<QString>("aktuell");  // Aktueller_Drucker()
        QTest::addColumn<QString>("gezeigt");
        const QString pdf = frmDrucken::PDF_Eintrag();
        const QStringList zwei{QStringLiteral("Laser"), QStringLiteral("Tinte")};
        QTest::newRow("Vorgabe des Systems") << zwei << QStringLiteral("Tinte") << QString() << QStringLiteral("Tinte");
        QTest::newRow("zuletzt gedruckt") << zwei << QStringLiteral("Tinte") << QStringLiteral("Laser") << QStringLiteral("Laser");
        QTest::newRow("zuletzt PDF") << zwei << QStringLiteral("Tinte") << pdf << pdf;
        QTest::newRow("zuletzt verschwunden") << zwei << QStringLiteral("Tinte") << QStringLiteral("Weg") << QStringLiteral("Tinte");
        QTest::newRow("keine Vorgabe") << zwei << QString() << QString() << QStringLiteral("Laser");
        QTest::newRow("kein Drucker") << QStringList() << QString() << QString() << pdf;
        QTest::newRow("kein Drucker, zuletzt Laser") << QStringList() << QString() << QStringLiteral("Laser") << pdf;
    }
    void druckerliste()
    {
        QFETCH(QStringList, namen);
        QFETCH(QString, vorgabe);
        QFETCH(QString, aktuell);
        QFETCH(QString, gezeigt);
        drucker->drucker = namen;
        drucker->vorgabe = vorgabe;
        Aktueller_Drucker() = aktuell;
        auto f = Hauptfenster();
        QVERIFY(f);
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        // In every row the PDF entry follows the system printers, also when there are none, so it
        // is always the last entry.
        QCOMPARE(Eintraege(*d->Combo1), namen + QStringList{frmDrucken::PDF_Eintrag()});
        QCOMPARE(d->Combo1->currentText(), gezeigt);
        // The list cannot be edited, so no unlisted printer name can be typed in.
        QVERIFY(!d->Combo1->isEditable());
    }

    void druckerindex_data()
    {
        // Only an exact match counts: another case or a trailing space falls back to 0, as do an
        // unknown name and the PDF entry's own name; of the two "Farbe" entries the first, index
        // 2, is found.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::newRow("erster") << QStringLiteral("Laser") << 0;
        QTest::newRow("zweiter") << QStringLiteral("Tinte") << 1;
        QTest::newRow("doppelt: der erste") << QStringLiteral("Farbe") << 2;
        QTest::newRow("andere Schreibung") << QStringLiteral("tinte") << 0;
        QTest::newRow("mit Leerzeichen") << QStringLiteral("Tinte ") << 0;
        QTest::newRow("unbekannt") << QStringLiteral("Weg") << 0;
        QTest::newRow("PDF-Eintrag") << frmDrucken::PDF_Eintrag() << 0;
    }
    void druckerindex()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        // Four entries, with "Farbe" at both 2 and 3.
        drucker->drucker = {QStringLiteral("Laser"), QStringLiteral("Tinte"), QStringLiteral("Farbe"),
                            QStringLiteral("Farbe")};
        auto f = Hauptfenster();
        QVERIFY(f);
        QCOMPARE(frmDrucken::oeffnen(f.get())->Druckerindex_suchen(name), index);
    }

    void tippenImDruckerfeldAendertNichts()
    {
        drucker->drucker = {QStringLiteral("Alpha"), QStringLiteral("Beta")};
        drucker->vorgabe = QStringLiteral("Alpha");
        auto f = Hauptfenster();
        QVERIFY(f);
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        // Without the filter "b" would jump to Beta.
        QTest::keyClicks(d->Combo1, QStringLiteral("bIn"));
        // Typed keys must leave the selected printer as it was.
        QCOMPARE(d->Combo1->currentText(), QStringLiteral("Alpha"));
    }

    // ---------------------------------------------------------------- font

    void schriftAbgebrochen()
    {
        auto f = Hauptfenster();
        // No answer is queued in schriftwahl, so the font choice ends without a new font.
        QVERIFY(f);
        // The main window has read the stored font (none) on loading.
        Druckerschrift_aktuell().schrift = QFont(QStringLiteral("DejaVu Sans"), 9);
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        const QString vorher = d->lblSchrift->text();
        d->Command2->click();
        // The font dialog was asked once, starting from the current printer font.
        QCOMPARE(schriftwahl->vorgaben.size(), 1);
        QCOMPARE(schriftwahl->vorgaben.first().schrift.family(), QStringLiteral("DejaVu Sans"));
        // After the cancelled choice the label and the size stay as they were, and none of the
        // seven font keys is written.
        QCOMPARE(d->lblSchrift->text(), vorher);
        QCOMPARE(Druckerschrift_aktuell().schrift.pointSizeF(), 9.0);
        for (const char *k : {"FontBold", "FontItalic", "FontName", "FontSize", "FontUnderline",
                              "FontStrikethru", "ForeColor"})
            QVERIFY2(!Plattform::einstellungen().vorhanden(QString::fromLatin1(Einstellung::Drucker),
                                                            QLatin1String(k)),
                     k);
    }

    void schriftGewaehlt()
    {
        auto f = Hauptfenster();
        QVERIFY(f);
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        QFont neu(QStringLiteral("DejaVu Serif"), 14);
        neu.setBold(true);
        neu.setStrikeOut(true);
        // One queued answer: bold, struck-out 14-point DejaVu Serif in red.
        schriftwahl->antworten = {Schriftangabe{neu, QColor(255, 0, 0)}};
        d->Command2->click();
        // Stored as text: the size as "14", each style flag as "True" or "False", and red (255, 0,
        // 0) as "255".
        QCOMPARE(gespeichert(QStringLiteral("FontName")), QStringLiteral("DejaVu Serif"));
        QCOMPARE(gespeichert(QStringLiteral("FontSize")), QStringLiteral("14"));
        QCOMPARE(gespeichert(QStringLiteral("FontBold")), QStringLiteral("True"));
        QCOMPARE(gespeichert(QStringLiteral("FontItalic")), QStringLiteral("False"));
        QCOMPARE(gespeichert(QStringLiteral("FontUnderline")), QStringLiteral("False"));
        QCOMPARE(gespeichert(QStringLiteral("FontStrikethru")), QStringLiteral("True"));
        QCOMPARE(gespeichert(QStringLiteral("ForeColor")), QStringLiteral("255"));
        // The label shows the family name in the chosen style and colour, and
        // Druckerschrift_aktuell takes the colour too.
        QCOMPARE(d->lblSchrift->text(), QStringLiteral("DejaVu Serif"));
        QVERIFY(d->lblSchrift->font().bold());
        QVERIFY(d->lblSchrift->font().strikeOut());
        QCOMPARE(d->lblSchrift->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(Druckerschrift_aktuell().farbe, QColor(255, 0, 0));
    }

    // A screen reader reads the font field as the font it shows, before
    // and after a new one is chosen.
    void schriftfeldWirdAlsSchriftGelesen()
    {
        auto f = Hauptfenster();
        QVERIFY(f);
        Druckerschrift_aktuell().schrift = QFont(QStringLiteral("DejaVu Sans"), 9);
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        // Checked with the font set before opening and again after a new one is chosen.
        QCOMPARE(d->lblSchrift->accessibleName(), QStringLiteral("DejaVu Sans"));
        schriftwahl->antworten = {Schriftangabe{QFont(QStringLiteral("DejaVu Serif"), 12), QColor(Qt::black)}};
        d->Command2->click();
        QCOMPARE(d->lblSchrift->accessibleName(), QStringLiteral("DejaVu Serif"));
    }

    // The font's button, reached by Tab, says what it changes, in words
    // that hold its caption.
    void schriftknopfSagtWasErAendert()
    {
        auto f = Hauptfenster();
        QVERIFY(f);
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        QVERIFY(d);
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(d->Command2);
        QVERIFY(i);
        const QString name = i->text(QAccessible::Name);
        // The name must hold "Schriftart" and the button's caption without its '&' mnemonic
        // marker, compared without regard to case.
        QVERIFY2(name.contains(QStringLiteral("Schriftart")), qPrintable(name));
        QVERIFY2(name.contains(QString(d->Command2->text()).remove(QLatin1Char('&')), Qt::CaseInsensitive),
                 qPrintable(name));
    }

    // ------------------------------------------------------------- preview

    void vorschauInSeitenform()
    {
        // Replaces the FakeDruckerliste installed in init, so the set-up button reaches
        // Querformat.
        auto *quer = new Querformat;
        Plattform::setze_druckerliste(quer);
        auto f = Hauptfenster();
        QVERIFY(f);
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        // start is what every later box size is compared with: a portrait page keeps its height, a
        // landscape page its width.
        const QSize start(Twips::zu_Pixel_X(2696), Twips::zu_Pixel_Y(3780));

        // A portrait page is limited by the height: the box keeps it and
        // narrows to the page's proportions.
        QCOMPARE(d->Seite().orientation(), QPageLayout::Portrait);
        // Command3 draws the preview into Picture1.
        d->Command3->click();
        const QImage erstes = d->Picture1->pixmap().toImage();
        QVERIFY(!erstes.isNull());
        QCOMPARE(d->Picture1->height(), start.height());
        QVERIFY(d->Picture1->width() < start.width());
        // A second preview keeps the height and gives the same image.
        d->Command3->click();
        QCOMPARE(d->Picture1->size().height(), start.height());
        QCOMPARE(d->Picture1->pixmap().toImage(), erstes);

        // Cancelled set-up changes nothing.
        d->Command1->click();
        // The unconfirmed set-up ran once and left the page in portrait.
        QCOMPARE(quer->einrichten_aufrufe, 1);
        QCOMPARE(d->Seite().orientation(), QPageLayout::Portrait);

        // Landscape is limited by the width: the box keeps it and gets lower.
        quer->einrichten_bestaetigt = true;
        // Confirmed set-up turns the page to landscape before the next preview.
        d->Command1->click();
        QCOMPARE(d->Seite().orientation(), QPageLayout::Landscape);
        d->Command3->click();
        QCOMPARE(d->Picture1->width(), start.width());
        QVERIFY(d->Picture1->height() < start.height());
        // The landscape preview must differ from the portrait one.
        QVERIFY(d->Picture1->pixmap().toImage() != erstes);
    }

    // The page set up once holds for the rest of the run: the dialog opened
    // again shows and prints it, without being set up anew.
    void eingerichteteSeiteBleibt()
    {
        auto *quer = new Querformat;
        // Confirmed in advance, so the single set-up click below turns the page to landscape.
        quer->einrichten_bestaetigt = true;
        Plattform::setze_druckerliste(quer);
        auto f = Hauptfenster();
        QVERIFY(f);
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        d->Command1->click();
        QCOMPARE(d->Seite().orientation(), QPageLayout::Landscape);
        d->close();
        QM_TRY_VERIFY(!frmDrucken::Instanz());

        d = frmDrucken::oeffnen(f.get());
        // Still one call: opening again does not run the set-up.
        QCOMPARE(quer->einrichten_aufrufe, 1);
        QCOMPARE(d->Seite().orientation(), QPageLayout::Landscape);
        d->Command3->click();
        const QSize start(Twips::zu_Pixel_X(2696), Twips::zu_Pixel_Y(3780));
        QCOMPARE(d->Picture1->width(), start.width());
        QVERIFY(d->Picture1->height() < start.height());

        // The PDF comes out in landscape too.
        d->Combo1->setCurrentIndex(d->Combo1->count() - 1);
        // Switching to the PDF entry, the last one, keeps the set-up page.
        QCOMPARE(d->Seite().orientation(), QPageLayout::Landscape);
        const QString datei = umgebung.neuer_Ordner(QStringLiteral("quer%1").arg(zaehler)) + QStringLiteral("/q.pdf");
        fake->dialoge->antworten = {datei};
        Notausgang notausgang;
        d->cmddrucken->click();
        // The dialog must close once the PDF is written.
        QM_TRY_VERIFY(!frmDrucken::Instanz());
        QVERIFY(!notausgang.ausgeloest);
        if (!Poppler_da(QStringLiteral("pdfinfo")))
            QSKIP("pdfinfo is not installed");
        const QString info = QString::fromUtf8(Poppler(QStringLiteral("pdfinfo"), {datei}));
        // pdfinfo reports "Page size: W x H" in points; a width above the height means landscape.
        const QRegularExpression groesse(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"));
        const QRegularExpressionMatch m = groesse.match(info);
        QVERIFY2(m.hasMatch(), qPrintable(info));
        QVERIFY2(m.captured(1).toDouble() > m.captured(2).toDouble(), qPrintable(info));
    }

    // ------------------------------------------------------------ printing

    void druckInPDF_data()
    {
        // gedruckt must appear in this order and nicht not at all; for range 2 the text is
        // expected to show Straßenkarte before Dritter and Zweiter.
        QTest::addColumn<int>("bereich");
        QTest::addColumn<QStringList>("gedruckt");
        QTest::addColumn<QStringList>("nicht");
        QTest::newRow("alle des Ordners, in Listenfolge")
            << 0 << QStringList{QStringLiteral("Dritter"), QStringLiteral("Erster"), QStringLiteral("Vierter"), QStringLiteral("Zweiter")}
            << QStringList{QStringLiteral("Straßenkarte")};
        QTest::newRow("nur markierte, in Listenfolge")
            << 1 << QStringList{QStringLiteral("Dritter"), QStringLiteral("Vierter")}
            << QStringList{QStringLiteral("Erster"), QStringLiteral("Zweiter"), QStringLiteral("Straßenkarte")};
        QTest::newRow("alle Ordner")
            << 2 << QStringList{QStringLiteral("Straßenkarte"), QStringLiteral("Dritter"), QStringLiteral("Zweiter")}
            << QStringList{};
    }
    void druckInPDF()
    {
        QFETCH(int, bereich);
        QFETCH(QStringList, gedruckt);
        QFETCH(QStringList, nicht);
        // With one printer the PDF entry is at index 1, the last.
        drucker->drucker = {QStringLiteral("Laser")};
        auto f = Hauptfenster();
        QVERIFY(f);
        QCOMPARE(Listenfolge(*f), (QStringList{QStringLiteral("Dritter"), QStringLiteral("Erster"),
                                               QStringLiteral("Vierter"), QStringLiteral("Zweiter")}));
        // Selected as Vierter, Dritter, yet expected in list order, Dritter then Vierter.
        markieren(*f, {QStringLiteral("Vierter"), QStringLiteral("Dritter")});
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        d->optBereich[bereich]->click();
        d->Combo1->setCurrentIndex(d->Combo1->count() - 1);
        const QString ziel = umgebung.neuer_Ordner(QStringLiteral("pdf%1").arg(zaehler));
        fake->dialoge->antworten = {ziel + QStringLiteral("/Liste")};  // ".pdf" is added
        Notausgang notausgang;
        d->cmddrucken->click();

        // Exactly one file dialog, with the PDF filter, and no message.
        QCOMPARE(fake->dialoge->aufrufe.size(), 1);
        QCOMPARE(fake->dialoge->aufrufe.first().filter, QStringLiteral("PDF-Dateien (*.pdf)|*.pdf"));
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
        QM_TRY_VERIFY(!frmDrucken::Instanz());
        QVERIFY(!notausgang.ausgeloest);
        const QString datei = ziel + QStringLiteral("/Liste.pdf");
        QVERIFY(QFileInfo(datei).isFile());
        // ".pdf" is added to the chosen name, and no file without it is left behind.
        QVERIFY(!QFileInfo::exists(ziel + QStringLiteral("/Liste")));
        // Aktueller_Drucker now names the PDF entry, so the next opening shows it first (row
        // "zuletzt PDF").
        QCOMPARE(Aktueller_Drucker(), frmDrucken::PDF_Eintrag());

        const std::optional<QString> text = PDF_Text(datei);
        if (!text)
            QSKIP("pdftotext is not installed");
        // Each title is searched from just past the previous match, which checks the order: if
        // "Dritter" is found at 10, "Erster" is searched from 17.
        qsizetype pos = 0;
        for (const QString &t : gedruckt) {
            const qsizetype bei = text->indexOf(t, pos);
            QVERIFY2(bei >= 0, qPrintable(t + QStringLiteral(" fehlt oder steht falsch:\n") + *text));
            pos = bei + t.size();
        }
        for (const QString &t : nicht)
            QVERIFY2(!text->contains(t), qPrintable(t));
        // The folder heading, with one backslash in the text, is checked only for ranges 0 and 1.
        if (bereich < 2)
            QVERIFY(text->contains(QStringLiteral("Ordner: Bookmarks\\Reisen")));
    }

    void unlesbarerOrdnerGemeldet()
    {
        // The folder search finds "LINKS.DAT"; "Links.dat", read first, is a
        // folder.
        const QString kaputt = ordner(qkd, QStringLiteral("Kaputt"));
        // mkpath makes Links.dat a directory, not a file.
        QVERIFY(QDir().mkpath(kaputt + QStringLiteral("Links.dat")));
        Testumgebung::datei_schreiben(kaputt + QStringLiteral("LINKS.DAT"),
                                      Zeile(QStringLiteral("http://k.example/"), QStringLiteral("Verloren")));
        auto f = Hauptfenster();
        QVERIFY(f);
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        // All folders, so the broken one is part of the run.
        d->optBereich[2]->click();
        const QString datei = umgebung.neuer_Ordner(QStringLiteral("u%1").arg(zaehler)) + QStringLiteral("/a.pdf");
        fake->dialoge->antworten = {datei};
        d->cmddrucken->click();
        // One message counts the unreadable folder, and printing still goes on.
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe.first().text,
                 QStringLiteral("1 Ordner konnte nicht gelesen werden und fehlt im Ausdruck."));
        // The PDF is still written and holds the readable folders, but not the lost link.
        QVERIFY(QFileInfo(datei).isFile());
        QM_TRY_VERIFY(!frmDrucken::Instanz());
        if (const std::optional<QString> text = PDF_Text(datei)) {
            QVERIFY(text->contains(QStringLiteral("Straßenkarte")));
            QVERIFY(!text->contains(QStringLiteral("Verloren")));
        }
    }

    void PDFAbgebrochenOderFehlgeschlagen_data()
    {
        // antwort is relative to a fresh folder; "datei" is a file written there and "fehlt/ganz"
        // does not exist, so neither can hold the PDF.
        QTest::addColumn<QString>("antwort");  // of the file dialog; "" = cancelled
        QTest::addColumn<bool>("meldung");
        QTest::newRow("Dateiwahl abgebrochen") << QString() << false;
        QTest::newRow("Ordner ist eine Datei") << QStringLiteral("datei/unter.pdf") << true;
        QTest::newRow("Ordner fehlt") << QStringLiteral("fehlt/ganz/unter.pdf") << true;
    }
    void PDFAbgebrochenOderFehlgeschlagen()
    {
        QFETCH(QString, antwort);
        QFETCH(bool, meldung);
        const QString basis = umgebung.neuer_Ordner(QStringLiteral("fehl%1").arg(zaehler));
        Testumgebung::datei_schreiben(basis + QStringLiteral("/datei"), "kein Ordner");
        const QStringList vorher = Testumgebung::Bestand(basis);
        auto f = Hauptfenster();
        QVERIFY(f);
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        QCOMPARE(d->Combo1->currentText(), frmDrucken::PDF_Eintrag());
        // With no queued answer the fake file dialog counts as cancelled.
        if (!antwort.isEmpty())
            fake->dialoge->antworten = {basis + QLatin1Char('/') + antwort};
        d->cmddrucken->click();

        QCOMPARE(fake->meldungen->aufrufe.size(), meldung ? 1 : 0);
        if (meldung) {
            const Meldungsaufruf &m = fake->meldungen->aufrufe.first();
            QCOMPARE(m.stil, 16);
            QVERIFY2(m.text.contains(QStringLiteral("PDF")) || m.text.contains(QStringLiteral("Datei")),
                     qPrintable(m.text));
        }
        // The folder holds exactly what it held before: no PDF and no partial file.
        QCOMPARE(Testumgebung::Bestand(basis), vorher);
        // The dialog stays open, visible and enabled for another try.
        QCOMPARE(frmDrucken::Instanz(), d);
        QVERIFY(d->isVisible());
        QVERIFY(d->isEnabled());
    }

    // The file dialog does not ask before a file is replaced: the print
    // dialog does, also where ".pdf" is added, and replaces it only on "Ja".
    void angehaengteEndungFragt_data()
    {
        QTest::addColumn<QString>("antwort");  // of the file dialog, in the target folder
        QTest::addColumn<int>("ja");           // answer to the question; 0 = no question expected
        QTest::addColumn<bool>("ersetzt");
        // "Liste.v2" needs ".pdf" added to reach the existing file, while "Liste.v2.pdf" names it
        // directly; both must lead to the question.
        QTest::newRow("Nein behaelt die Datei") << QStringLiteral("Liste.v2") << Antwort::Nein << false;
        QTest::newRow("Ja ersetzt sie") << QStringLiteral("Liste.v2") << Antwort::Ja << true;
        QTest::newRow("Endung getippt, Nein") << QStringLiteral("Liste.v2.pdf") << Antwort::Nein << false;
        QTest::newRow("Endung getippt, Ja") << QStringLiteral("Liste.v2.pdf") << Antwort::Ja << true;
    }
    void angehaengteEndungFragt()
    {
        QFETCH(QString, antwort);
        QFETCH(int, ja);
        QFETCH(bool, ersetzt);
        const QString ziel = umgebung.neuer_Ordner(QStringLiteral("frage%1").arg(zaehler));
        const QString datei = ziel + QStringLiteral("/Liste.v2.pdf");
        // The existing file holds "alt", so a replaced file can be told from a kept one.
        Testumgebung::datei_schreiben(datei, "alt");
        auto f = Hauptfenster();
        QVERIFY(f);
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        QCOMPARE(d->Combo1->currentText(), frmDrucken::PDF_Eintrag());
        fake->dialoge->antworten = {ziel + QLatin1Char('/') + antwort};
        // The answer is queued only when a question is expected.
        if (ja)
            fake->meldungen->antworten = {ja};
        Notausgang notausgang;
        d->cmddrucken->click();

        QCOMPARE(fake->meldungen->aufrufe.size(), ja ? 1 : 0);
        if (ja) {
            const Meldungsaufruf &m = fake->meldungen->aufrufe.first();
            QCOMPARE(m.stil, 4 + 48 + 256);
            // The message names the full path with ".pdf" and native separators, also where the
            // extension was added.
            QCOMPARE(m.text, QStringLiteral("Die Datei \"%1\" existiert bereits.\r\nSoll sie ersetzt werden?")
                                 .arg(QDir::toNativeSeparators(datei)));
        }
        // Kept on Nein and replaced on Ja; in every row the folder holds only this one file, so no
        // "Liste.v2" without extension is written.
        QCOMPARE(Testumgebung::datei_lesen(datei) == "alt", !ersetzt);
        QCOMPARE(QDir(ziel).entryList(QDir::Files), QStringList{QStringLiteral("Liste.v2.pdf")});
        if (ersetzt) {
            // A replaced file starts with the "%PDF" header.
            QVERIFY(Testumgebung::datei_lesen(datei).startsWith("%PDF"));
            QM_TRY_VERIFY(!frmDrucken::Instanz());
        } else {
            // After Nein the dialog stays open and enabled.
            QCOMPARE(frmDrucken::Instanz(), d);
            QVERIFY(d->isEnabled());
        }
        QVERIFY(!notausgang.ausgeloest);
    }

    void abbruchImFortschritt()
    {
        // 400 extra links give the print run many entries to work through.
        QByteArray viele;
        for (int i = 0; i < 400; ++i)
            viele += Zeile(QStringLiteral("http://l%1.example/").arg(i), QStringLiteral("Link %1").arg(i));
        links(a, viele);
        auto f = Hauptfenster();
        QVERIFY(f);
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        const QString ziel = umgebung.neuer_Ordner(QStringLiteral("ab%1").arg(zaehler));
        fake->dialoge->antworten = {ziel + QStringLiteral("/x.pdf")};
        bool gesehen = false;
        bool dialogGesperrt = false;
        // The zero timer can fire only inside an event loop run during the click's printing; it
        // cancels any visible progress dialog and records whether the print dialog was disabled at
        // that moment.
        QTimer::singleShot(0, qApp, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<QProgressDialog *>(w); p && p->isVisible()) {
                    gesehen = true;
                    dialogGesperrt = !d->isEnabled();
                    p->cancel();
                }
        });
        d->cmddrucken->click();
        QVERIFY(gesehen);
        QVERIFY(dialogGesperrt);
        // Cancelling leaves no file and shows no message; the dialog stays open and is enabled
        // again.
        QCOMPARE(Testumgebung::Bestand(ziel), QStringList());
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
        QCOMPARE(frmDrucken::Instanz(), d);
        QVERIFY(d->isEnabled());
    }

    void ohneSammlung()
    {
        auto f = Hauptfenster_oeffnen({});
        QVERIFY(f->Pfad().isEmpty());
        // Counts taken after the main window is open, so only calls made by the print dialog are
        // compared below.
        const qsizetype dateidialoge = fake->dialoge->aufrufe.size();
        const qsizetype meldungen = fake->meldungen->aufrufe.size();
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        d->cmddrucken->click();
        d->Command3->click();
        // Printing and preview each give one message, the last one telling of no collection; no
        // file dialog opens and no preview image is drawn.
        QCOMPARE(fake->meldungen->aufrufe.size(), meldungen + 2);
        QVERIFY(fake->meldungen->aufrufe.last().text.contains(QStringLiteral("keine Sammlung")));
        QCOMPARE(fake->dialoge->aufrufe.size(), dateidialoge);
        QVERIFY(d->Picture1->pixmap().isNull());
        QCOMPARE(frmDrucken::Instanz(), d);
    }

    void einmalGeoeffnet()
    {
        auto f = Hauptfenster();
        QVERIFY(f);
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        // A second opening returns the same dialog, and only one frmDrucken exists among the
        // top-level widgets.
        QCOMPARE(frmDrucken::oeffnen(f.get()), d);
        int anzahl = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            anzahl += qobject_cast<frmDrucken *>(w) ? 1 : 0;
        QCOMPARE(anzahl, 1);
        QVERIFY(d->isVisible());
        QVERIFY(!d->isModal());
        QCOMPARE(d->windowTitle(), QStringLiteral("Drucken"));
    }

    void keineAbgeschnittenenBeschriftungen()
    {
        // A long printer name widens the combo box's size hint.
        drucker->drucker = {QStringLiteral("Ein Drucker mit einem recht langen Namen im Büro")};
        auto f = Hauptfenster();
        QVERIFY(f);
        frmDrucken *d = frmDrucken::oeffnen(f.get());
        QVERIFY(QTest::qWaitForWindowExposed(d, Wartezeit));
        const QList<QWidget *> teile{d->optBereich[0], d->optBereich[1], d->optBereich[2],
                                     d->chkdrucken[0], d->chkdrucken[1], d->chkdrucken[2],
                                     d->chkdrucken[3], d->Label1, d->Label2, d->Label3,
                                     d->Combo1, d->Command1, d->Command2, d->Command3,
                                     d->cmddrucken, d->cmdabbrechen, d->lblSchrift};
        for (QWidget *w : teile) {
            // Each widget must be at least as wide as its size hint and as high as its minimum
            // size hint, and lie fully inside the dialog.
            QVERIFY2(w->width() >= w->sizeHint().width() && w->height() >= w->minimumSizeHint().height(),
                     qPrintable(w->objectName()));
            QVERIFY2(d->rect().contains(QRect(w->mapTo(d, QPoint(0, 0)), w->size())),
                     qPrintable(w->objectName()));
        }
    }
};

QTEST_MAIN(TestFrmDrucken)
#include "tst_frmdrucken.moc"
