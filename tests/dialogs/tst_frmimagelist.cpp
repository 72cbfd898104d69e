// The icon chooser: which files it offers under which keys, that each key
// leads back to its own picture, and how it closes or switches its folder.
#include "core/Sammlung.h"
#include "dialogs/frmImageList.h"
#include "dialogs/frmOrdner.h"
#include "mainwindow/Baumhelfer.h"
#include "support/Fakeplattform.h"
#include "support/Sammlungsbau.h"
#include "support/Notausgang.h"
#include "support/Testumgebung.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <optional>

namespace {

// Runs the queued steps one after the other, each as soon as its window has
// been shown (a modal loop is running then).
class Ablauf : public QObject
{
public:
    // Appends a step to one shared queue, so steps run in the order they were queued, whichever
    // window they belong to. A window may carry several steps, and each later Show of it takes the
    // next one. The event filter is installed only on the first step for that window.
    void nach_Zeigen(QWidget *fenster, std::function<void()> schritt)
    {
        if (!m_fenster.contains(fenster)) {
            m_fenster.append(fenster);
            fenster->installEventFilter(this);
        }
        m_schritte.append({fenster, std::move(schritt)});
    }
    // Counts the steps that really ran. Tests compare it with the number queued, so a window that
    // never appeared fails the test instead of passing silently.
    int ausgefuehrt = 0;
    // True once every queued step has been taken off the queue by a Show event.
    bool fertig() const { return m_schritte.isEmpty(); }

protected:
    // Only the head of the queue is looked at. A Show of any other window, or of this window while
    // the head belongs to another, is ignored, so the queued order must match the order the
    // windows appear in.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show || m_schritte.isEmpty() || m_schritte.first().first != o)
            return false;
        // The step is removed before it runs. A second Show of the same window therefore finds the
        // next step and never repeats this one.
        auto schritt = m_schritte.takeFirst().second;
        // The step is deferred with a zero timer so it runs after the Show has finished, inside
        // the event loop the shown window is waiting in. Returning false lets the Show event reach
        // the window normally.
        QTimer::singleShot(0, this, [this, schritt] {
            ++ausgefuehrt;
            schritt();
        });
        return false;
    }

private:
    QList<QWidget *> m_fenster;
    // Each entry pairs the window whose Show triggers the step with the step itself.
    QList<QPair<QWidget *, std::function<void()>>> m_schritte;
};

// Hue steps of 47 degrees, wrapped at 360: index 0 gives red (hue 0), 1 gives hue 47, 8 gives 376
// % 360 = 16. Because 47 and 360 share no factor, indices 0 to 359 all get different hues. Going
// through rgb() yields an RGB-spec colour, and QColor equality also compares the spec, so the
// result matches what QImage::pixelColor returns.
QColor Farbe(int i)
{
    return QColor(QColor::fromHsv((i * 47) % 360, 255, 255).rgb());
}

// Every test picture is one flat colour, so the centre pixel of a 16x16 rendering tells which file
// an icon came from.
QColor Mitte(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
}

// Keys in row order, so a comparison with an expected list checks the order as well as the
// content.
QStringList Schluessel(const QListWidget *liste)
{
    QStringList k;
    for (int i = 0; i < liste->count(); ++i)
        k << liste->item(i)->data(frmImageList::SchluesselRolle).toString();
    return k;
}

}  // namespace

class TestFrmImageList : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // Re-emplaced in init, so every test function and data row starts with a new Fakeplattform.
    std::optional<Fakeplattform> fake;
    // Icon folder of the current collection. Relative names are appended to it directly, with no
    // separator added.
    QString symbole;
    // Incremented per init to give each run its own collection folder (s1, s2, ...) and its own
    // outside folder.
    int zaehler = 0;

    // A picture file of one colour; the format follows the extension, and
    // ".txt" gives a file that is no picture.
    void bild(const QString &relativ, const QColor &farbe)
    {
        const QString pfad = symbole + relativ;
        // Creates any missing sub-folders first, so names such as "Sub/Tief/Klein.Bmp" can be
        // written.
        QVERIFY(QDir().mkpath(QFileInfo(pfad).absolutePath()));
        if (relativ.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
            Testumgebung::datei_schreiben(pfad, "kein Bild");
            return;
        }
        QImage b(16, 16, QImage::Format_ARGB32);
        b.fill(farbe);
        // The upper-cased suffix is the format name, e.g. "Stern.ICO" gives "ICO" and "Klein.Bmp"
        // gives "BMP". A failed save is caught by QVERIFY and marks the test failed.
        QVERIFY(b.save(pfad, QFileInfo(pfad).suffix().toUpper().toLatin1().constData()));
    }

    // An icon and a picture that is no icon in the sub-folder "Sub".
    void Stern_und_Mond_in_Sub()
    {
        // Red icon file and blue PNG, both in "Sub", so the two kinds can be told apart by colour.
        bild(QStringLiteral("Sub/Stern.ICO"), Qt::red);
        bild(QStringLiteral("Sub/Mond.png"), Qt::blue);
    }

    // The chooser's folder for a row's "ordner": "Standart" for the built-in
    // pictures, else a sub-folder of the icon folder.
    QString Ordnerpfad(const QString &ordner) const
    {
        return ordner == QLatin1String("Standart") ? ordner : symbole + ordner;
    }

    // Linear search over the rows by key. Returns null when no row has the key, and callers check
    // for that with QVERIFY.
    static QListWidgetItem *Eintrag(frmImageList &d, const QString &key)
    {
        for (int i = 0; i < d.ListView1->count(); ++i)
            if (d.ListView1->item(i)->data(frmImageList::SchluesselRolle).toString() == key)
                return d.ListView1->item(i);
        return nullptr;
    }

    // Shows the chooser modally with one step queued for its first Show. Returns true only if that
    // step ran exactly once and notaus.ausgeloest stayed false.
    bool zeigen(frmImageList &d, const std::function<void()> &schritt)
    {
        Ablauf ablauf;
        // The dialog is captured by reference, which is valid because the step runs inside Zeigen.
        // If a QVERIFY or QCOMPARE fails inside schritt, only schritt returns; the visibility
        // check below still rejects the dialog so the modal loop ends.
        ablauf.nach_Zeigen(&d, [&d, schritt] {
            schritt();
            if (d.isVisible())
                d.reject();
        });
        Notausgang notaus;
        d.Zeigen();
        // ablauf is local, so its count can only be read here, after Zeigen has returned.
        return ablauf.ausgefuehrt == 1 && !notaus.ausgeloest;
    }

private slots:
    // Runs before each test function and data row. The collection path is set before
    // Symbole_laden, and Symbolordner is read only after loading.
    void init()
    {
        fake.emplace(umgebung);
        Sammlung().Pfad = Sammlungsbau::anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
        Symbole_laden(true);
        symbole = Sammlung().Symbolordner;
        QVERIFY(QFileInfo(symbole).isDir());
    }

    // ------------------------------------------------------------ listing

    void auflisten_data()
    {
        QTest::addColumn<QStringList>("dateien");  // below the icon folder; "/" at the end: a folder
        QTest::addColumn<QString>("ordner");       // relative; "!fremd": a folder elsewhere
        // Expected keys in row order.
        QTest::addColumn<QStringList>("schluessel");
        // Expected text of the folder caption.
        QTest::addColumn<QString>("beschriftung");

        // Only files directly in the icon folder are listed; "Sub/x.ico" is not. Keys are the
        // upper-cased file names, and an empty folder here means the icon folder itself.
        QTest::newRow("Symbolordner selbst")
                << QStringList{"stern.ico", "Mond.png", "Sub/x.ico"} << ""
                << QStringList{"MOND.PNG", "STERN.ICO"} << "Ordner: Symbole\\";
        // Keys in a sub-folder carry the upper-cased relative folder and a backslash, and the file
        // one level up is left out.
        QTest::newRow("Unterordner") << QStringList{"Sub/stern.ico", "oben.ico"} << "Sub/"
                                     << QStringList{"SUB\\STERN.ICO"} << "Ordner: Symbole\\Sub\\";
        // The folder named as "SUB/" still matches "Sub". The caption uses the spelling on disk.
        QTest::newRow("Unterordner, andere Schreibweise")
                << QStringList{"Sub/stern.ico"} << "SUB/" << QStringList{"SUB\\STERN.ICO"}
                << "Ordner: Symbole\\Sub\\";
        QTest::newRow("tiefer Unterordner") << QStringList{"Sub/Tief/Klein.Bmp"} << "sub/tief/"
                                            << QStringList{"SUB\\TIEF\\KLEIN.BMP"}
                                            << "Ordner: Symbole\\Sub\\Tief\\";
        // Text files are skipped whatever the case of their extension, and the pictures around
        // them stay in order.
        QTest::newRow("Dateien ohne Bild dazwischen")
                << QStringList{"Sub/a.ico", "Sub/b.txt", "Sub/c.png", "Sub/d.TXT", "Sub/e.bmp"} << "Sub/"
                << QStringList{"SUB\\A.ICO", "SUB\\C.PNG", "SUB\\E.BMP"} << "Ordner: Symbole\\Sub\\";
        // An existing but empty folder is still shown, with no rows and its own caption.
        QTest::newRow("leerer Ordner") << QStringList{"oben.ico", "Leer/"} << "Leer/" << QStringList{}
                                       << "Ordner: Symbole\\Leer\\";
        QTest::newRow("nur Nicht-Bilder") << QStringList{"oben.ico", "Text/a.txt"} << "Text/"
                                          << QStringList{} << "Ordner: Symbole\\Text\\";
        // A folder that does not exist falls back to the icon folder and its contents.
        QTest::newRow("Ordner verschwunden") << QStringList{"oben.ico"} << "Weg/"
                                             << QStringList{"OBEN.ICO"} << "Ordner: Symbole\\";
        // A folder outside the icon folder also falls back to the icon folder.
        QTest::newRow("Ordner außerhalb") << QStringList{"oben.ico"} << "!fremd"
                                          << QStringList{"OBEN.ICO"} << "Ordner: Symbole\\";
        // Names whose upper case of QString has another length.
        QTest::newRow("ß im Ordner und in der Datei")
                << QStringList{"Straße/fuß.png", "Straße/stern.ico", "oben.ico"} << "Straße/"
                << QStringList{"STRAßE\\FUß.PNG", "STRAßE\\STERN.ICO"} << "Ordner: Symbole\\Straße\\";
        // The expected key keeps "ß" rather than a length-changing upper case, and the caption
        // keeps the spelling on disk.
        QTest::newRow("ß, Ordner anders geschrieben")
                << QStringList{"Straße/Tief/stern.ico"} << "STRAßE/tief/"
                << QStringList{"STRAßE\\TIEF\\STERN.ICO"} << "Ordner: Symbole\\Straße\\Tief\\";
        // "ı" becomes "I", "İ" stays, and the combining accent survives in the key. The expected
        // order is given exactly as the rows must appear.
        QTest::newRow("İ, ı und kombinierender Akzent")
                << QStringList{"İzmir/ılık.png", QStringLiteral("İzmir/Cafe\u0301.bmp"), "İzmir/İnci.ico"} << "İzmir/"
                << QStringList{QStringLiteral("İZMIR\\CAFE\u0301.BMP"), "İZMIR\\İNCI.ICO", "İZMIR\\ILIK.PNG"}
                << "Ordner: Symbole\\İzmir\\";
    }
    void auflisten()
    {
        QFETCH(QStringList, dateien);
        QFETCH(QString, ordner);
        QFETCH(QStringList, schluessel);
        QFETCH(QString, beschriftung);

        // Each listed key's last segment is looked up here to find the colour its file was written
        // with.
        QHash<QString, QColor> farben;  // by the file's name as a key
        for (int i = 0; i < dateien.size(); ++i) {
            // Entries ending in "/" only create a folder. The index still advances, so each file's
            // colour depends on its position in the list.
            if (dateien[i].endsWith(QLatin1Char('/'))) {
                QVERIFY(QDir().mkpath(symbole + dateien[i]));
                continue;
            }
            bild(dateien[i], Farbe(i));
            farben.insert(Symbolschluessel_gross(QFileInfo(dateien[i]).fileName()), Farbe(i));
        }
        frmImageList d;
        // The outside folder gets a white picture. Listing that folder would therefore show a key
        // and colour that none of the expected rows has.
        if (ordner == QLatin1String("!fremd")) {
            const QString fremd = umgebung.neuer_Ordner(QStringLiteral("fremd%1").arg(zaehler));
            // Its pictures are not the icon folder's: the icon folder is shown.
            QImage b(16, 16, QImage::Format_ARGB32);
            b.fill(Qt::white);
            QVERIFY(b.save(fremd + QStringLiteral("/fremd.png"), "PNG"));
            d.Ordner = fremd + QLatin1Char('/');
        } else {
            // An empty row value gives a null folder, which lists the icon folder itself.
            d.Ordner = ordner.isEmpty() ? QString() : symbole + ordner;
        }
        // Another folder was listed before: none of its icons may remain.
        bild(QStringLiteral("Vorher/alt.png"), Qt::black);
        // Lists "Vorher" first and checks its single row, then restores the row's folder, so the
        // second listing must replace the earlier rows.
        const QString merken = d.Ordner;
        d.Ordner = symbole + QStringLiteral("Vorher/");
        d.Symbole_auflisten();
        QCOMPARE(d.ListView1->count(), 1);
        d.Ordner = merken;

        d.Symbole_auflisten();
        QCOMPARE(Schluessel(d.ListView1), schluessel);
        QCOMPARE(d.lblOrdner->text(), beschriftung);
        for (int i = 0; i < d.ListView1->count(); ++i) {
            QListWidgetItem *item = d.ListView1->item(i);
            // Rows carry only an icon, no text.
            QVERIFY(item->text().isEmpty());
            const QString key = item->data(frmImageList::SchluesselRolle).toString();
            // Last segment after the final backslash, e.g. "SUB\\STERN.ICO" gives "STERN.ICO"; a
            // key with no backslash is used whole.
            const QColor farbe = farben.value(key.mid(key.lastIndexOf(QLatin1Char('\\')) + 1));
            // Each row shows its own file's picture ...
            QCOMPARE(Mitte(item->icon()), farbe);
            // ... and its key leads to that same picture.
            qint16 index = 0;
            QString name = key;
            // Loading by the listed key must succeed, must keep the key unchanged, and must return
            // the same picture that the row shows.
            QVERIFY(Icon_laden(index, name, 3, QStringLiteral("LINK")));
            // The built-in pictures sit at indices 1 to 3 (see standart), so a loaded file must
            // land after them.
            QVERIFY2(index > 3, qPrintable(key));
            QCOMPARE(name, key);
            QCOMPARE(Mitte(Sammlung().ILSymbole.bild(index)), farbe);
        }
    }

    // The "Standart" folder lists the three built-in pictures. Row i shows ILSymbole picture i +
    // 1.
    void standart()
    {
        frmImageList d;
        d.Ordner = QStringLiteral("Standart");
        d.Symbole_auflisten();
        QCOMPARE(Schluessel(d.ListView1), (QStringList{"F_CLOSE", "F_OPEN", "LINK"}));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Mitte(d.ListView1->item(i)->icon()), Mitte(Sammlung().ILSymbole.bild(i + 1)));
    }

    // ------------------------------------------------------------ choosing

    void waehlen_data()
    {
        QTest::addColumn<QString>("ordner");
        // "klick" and "enter" choose the picture under the key after the colon; the other three
        // actions leave without choosing.
        QTest::addColumn<QString>("aktion");  // "klick:KEY", "enter:KEY", "leer", "esc", "schliessen"
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<bool>("abbrechen");

        QTest::newRow("Klick im Unterordner") << "Sub/" << "klick:SUB\\MOND.ICO" << "SUB\\MOND.ICO" << false;
        QTest::newRow("Klick im Symbolordner") << "" << "klick:STERN.ICO" << "STERN.ICO" << false;
        QTest::newRow("Klick auf F_CLOSE") << "Standart" << "klick:F_CLOSE" << "F_CLOSE" << false;
        QTest::newRow("Klick auf F_OPEN") << "Standart" << "klick:F_OPEN" << "F_OPEN" << false;
        QTest::newRow("Klick auf LINK") << "Standart" << "klick:LINK" << "LINK" << false;
        QTest::newRow("Enter") << "Sub/" << "enter:SUB\\SONNE.PNG" << "SUB\\SONNE.PNG" << false;
        // A click on empty space must neither choose nor close. The helper's reject then ends the
        // dialog, so the result counts as a cancel.
        QTest::newRow("Klick neben die Symbole") << "Sub/" << "leer" << "ALT" << true;
        QTest::newRow("Esc") << "Sub/" << "esc" << "ALT" << true;
        QTest::newRow("Schließfeld") << "Standart" << "schliessen" << "ALT" << true;
    }
    void waehlen()
    {
        QFETCH(QString, ordner);
        QFETCH(QString, aktion);
        QFETCH(QString, erwartet);
        QFETCH(bool, abbrechen);
        // Red icon at the top, green icon and blue PNG in "Sub", so every keyed row in the data
        // exists.
        bild(QStringLiteral("stern.ico"), Qt::red);
        bild(QStringLiteral("Sub/mond.ico"), Qt::green);
        bild(QStringLiteral("Sub/Sonne.png"), Qt::blue);

        frmImageList d;
        d.Ordner = Ordnerpfad(ordner);
        // Preset values let each row prove what the dialog wrote. selSymbol must stay "ALT" on a
        // cancel, Abbrechen starts opposite to the expected value, and Neustart must end false in
        // every row.
        d.selSymbol = QStringLiteral("ALT");
        d.Neustart = true;
        d.Abbrechen = !abbrechen;
        QVERIFY(zeigen(d, [&] {
            // Text after the colon, e.g. "klick:SUB\\MOND.ICO" gives "SUB\\MOND.ICO". It is empty
            // for "leer", "esc" and "schliessen", which need no row.
            const QString key = aktion.section(QLatin1Char(':'), 1);
            QListWidgetItem *item = key.isEmpty() ? nullptr : Eintrag(d, key);
            QVERIFY(key.isEmpty() || item);
            QWidget *flaeche = d.ListView1->viewport();
            if (aktion.startsWith(QLatin1String("klick:"))) {
                QTest::mouseClick(flaeche, Qt::LeftButton, {}, d.ListView1->visualItemRect(item).center());
            } else if (aktion.startsWith(QLatin1String("enter:"))) {
                d.ListView1->setCurrentItem(item);
                QTest::keyClick(d.ListView1, Qt::Key_Return);
            } else if (aktion == QLatin1String("leer")) {
                // Three pixels in from the viewport's bottom-right corner; the test relies on no
                // icon covering that point.
                QTest::mouseClick(flaeche, Qt::LeftButton, {},
                                  QPoint(flaeche->width() - 3, flaeche->height() - 3));
                QVERIFY(d.isVisible());
            } else if (aktion == QLatin1String("esc")) {
                QTest::keyClick(d.ListView1, Qt::Key_Escape);
            } else {
                // Closing the window stands for the title bar's close box.
                d.close();
            }
            // Every action except the click on empty space must close the dialog.
            QCOMPARE(d.isVisible(), aktion == QLatin1String("leer"));
        }));
        QCOMPARE(d.selSymbol, erwartet);
        QCOMPARE(d.Abbrechen, abbrechen);
        QCOMPARE(d.Neustart, false);
    }

    void schweben_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("titel");
        QTest::newRow("eingebaut") << "Standart" << "F_OPEN" << "Symbolauswahl [F_OPEN]";
        // The caption shows the file-name part of the key in lower case ("stern.ico" for
        // "Stern.ICO"). The accessible names in tastaturUndNamen keep the spelling on disk.
        QTest::newRow("Datei") << "Sub/" << "SUB\\STERN.ICO" << "Symbolauswahl [stern.ico]";
        QTest::newRow("Bild, kein Symbol") << "Sub/" << "SUB\\MOND.PNG" << "Symbolauswahl [mond.png]";
    }
    void schweben()
    {
        QFETCH(QString, ordner);
        QFETCH(QString, key);
        QFETCH(QString, titel);
        Stern_und_Mond_in_Sub();
        frmImageList d;
        d.Ordner = Ordnerpfad(ordner);
        QVERIFY(zeigen(d, [&] {
            QCOMPARE(d.windowTitle(), QStringLiteral("Symbolauswahl"));
            QListWidgetItem *item = Eintrag(d, key);
            QVERIFY(item);
            // Emitting itemEntered stands for the mouse hovering over the row. The row must become
            // current and selected, and the window title and icon must follow it.
            emit d.ListView1->itemEntered(item);
            QCOMPARE(d.windowTitle(), titel);
            QCOMPARE(d.ListView1->currentItem(), item);
            QVERIFY(item->isSelected());
            QCOMPARE(Mitte(d.windowIcon()), Mitte(item->icon()));
        }));
    }

    // The caption names the icon the keyboard moves to, as it does for the
    // mouse; a screen reader names the built-in pictures for what they are.
    void tastaturUndNamen_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("titel");  // after one step to the right
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("eingebaut") << "Standart" << "Symbolauswahl [F_OPEN]"
                                   << QStringList{QStringLiteral("Ordner geschlossen"), QStringLiteral("Ordner offen"),
                                                  QStringLiteral("Link")};
        // Files are named as spelled on disk, in row order. One step right from the first row
        // lands on the second: F_OPEN among the built-ins, STERN.ICO after MOND.PNG.
        QTest::newRow("Dateien") << "Sub/" << "Symbolauswahl [stern.ico]"
                                 << QStringList{QStringLiteral("Mond.png"), QStringLiteral("Stern.ICO")};
    }
    void tastaturUndNamen()
    {
        QFETCH(QString, ordner);
        QFETCH(QString, titel);
        QFETCH(QStringList, namen);
        Stern_und_Mond_in_Sub();
        frmImageList d;
        d.Ordner = Ordnerpfad(ordner);
        QVERIFY(zeigen(d, [&] {
            QStringList gelesen;
            for (int i = 0; i < d.ListView1->count(); ++i)
                gelesen << d.ListView1->item(i)->data(Qt::AccessibleTextRole).toString();
            QCOMPARE(gelesen, namen);
            QCOMPARE(d.windowTitle(), QStringLiteral("Symbolauswahl"));
            QTest::keyClick(d.ListView1, Qt::Key_Right);
            QCOMPARE(d.windowTitle(), titel);
            d.reject();
        }));
    }

    // ------------------------------------------------------------ other folder

    void ordnerWechseln_data()
    {
        QTest::addColumn<QString>("start");   // relative, or "Standart"
        QTest::addColumn<QString>("wahl");    // node chosen in the picker; "-" = Abbrechen
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("zu den eingebauten") << "Sub/" << "Standart" << "Standart";
        QTest::newRow("in einen Unterordner") << "" << "Sub/" << "Sub/";
        // An empty choice is the icon folder itself, so this row moves from the built-ins back to
        // the files.
        QTest::newRow("von den eingebauten") << "Standart" << "" << "";
        QTest::newRow("Auswahl abgebrochen") << "Sub/" << "-" << "Sub/";
    }
    void ordnerWechseln()
    {
        QFETCH(QString, start);
        QFETCH(QString, wahl);
        QFETCH(QString, ergebnis);
        bild(QStringLiteral("Sub/mond.ico"), Qt::green);
        const auto pfad = [this](const QString &r) {
            return r == QLatin1String("Standart") ? r : symbole + r;
        };

        frmImageList d;
        d.Ordner = pfad(start);
        d.selSymbol = QStringLiteral("ALT");
        // The picker is the shared instance, so the step queued for it matches the window the
        // chooser opens.
        frmOrdner &picker = frmOrdner::Instanz();
        picker.Pfad_neuerOrdner = QStringLiteral("alt");
        Ablauf ablauf;
        // Steps are queued in the order the windows appear: the chooser first, then the picker it
        // opens.
        ablauf.nach_Zeigen(&d, [&] {
            const QStringList gezeigt = Schluessel(d.ListView1);
            // By the time this click returns, the picker's step has already answered it. A choice
            // closes the chooser; a cancel leaves it open.
            d.cmdAendern->click();
            // Cancelling the picker leaves the chooser open as it was.
            QCOMPARE(d.isVisible(), wahl == QLatin1String("-"));
            if (d.isVisible()) {
                QCOMPARE(Schluessel(d.ListView1), gezeigt);
                // Ends the chooser's modal loop after the cancel case has been checked.
                d.reject();
            }
        });
        ablauf.nach_Zeigen(&picker, [&] {
            QCOMPARE(picker.windowTitle(), QStringLiteral("Symbol Ordner:"));
            // The top node is labelled "Symbole" and keyed by the icon folder path; a "Standart"
            // node must exist as well.
            QCOMPARE(picker.TreeView->topLevelItem(0)->text(0), QStringLiteral("Symbole"));
            QCOMPARE(picker.TreeView->topLevelItem(0)->data(0, SchluesselRolle).toString(), symbole);
            QVERIFY(tvKnoten_zu_Schluessel(picker.TreeView, QStringLiteral("Standart")));
            // It opens on the chooser's folder.
            QVERIFY(picker.ausgewaehlter_Knoten());
            QCOMPARE(picker.ausgewaehlter_Knoten()->data(0, SchluesselRolle).toString(), pfad(start));
            QVERIFY(!picker.Ordner_Laden);
            if (wahl == QLatin1String("-")) {
                // Command2 cancels the picker and Command1 confirms the node made current just
                // before it.
                picker.Command2->click();
                return;
            }
            picker.TreeView->setCurrentItem(tvKnoten_zu_Schluessel(picker.TreeView, pfad(wahl)));
            picker.Command1->click();
        });
        Notausgang notaus;
        d.Zeigen();
        // Zeigen returns after a single showing, so exactly two steps ran. The folder changes and
        // Neustart is set only when a node was chosen, while Abbrechen stays true and selSymbol is
        // untouched in every row.
        QVERIFY(!notaus.ausgeloest);
        QVERIFY(ablauf.fertig());
        QCOMPARE(ablauf.ausgefuehrt, 2);
        QCOMPARE(d.Ordner, pfad(ergebnis));
        QCOMPARE(d.Neustart, wahl != QLatin1String("-"));
        QVERIFY(d.Abbrechen);
        QCOMPARE(d.selSymbol, QStringLiteral("ALT"));
    }

    void waehlenZeigtNachWechselErneut()
    {
        // The chooser reopens after the switch and remembers the folder for
        // the next use.
        bild(QStringLiteral("stern.ico"), Qt::red);
        // Uses the shared chooser instance, so the last check can re-fetch it and see the folder
        // that was kept. A cleared folder starts on the icon folder.
        frmImageList &d = frmImageList::Instanz();
        d.Ordner.clear();
        frmOrdner &picker = frmOrdner::Instanz();
        Ablauf ablauf;
        QStringList zweitesMal;
        ablauf.nach_Zeigen(&d, [&] {
            QCOMPARE(Schluessel(d.ListView1), QStringList{"STERN.ICO"});
            d.cmdAendern->click();
        });
        ablauf.nach_Zeigen(&picker, [&] {
            picker.TreeView->setCurrentItem(tvKnoten_zu_Schluessel(picker.TreeView, QStringLiteral("Standart")));
            picker.Command1->click();
        });
        // A second step for the same window. It needs a second Show, which happens only if Waehlen
        // reopens the chooser after the switch.
        ablauf.nach_Zeigen(&d, [&] {
            zweitesMal = Schluessel(d.ListView1);
            QListWidgetItem *item = Eintrag(d, QStringLiteral("F_OPEN"));
            QVERIFY(item);
            QTest::mouseClick(d.ListView1->viewport(), Qt::LeftButton, {},
                              d.ListView1->visualItemRect(item).center());
        });
        Notausgang notaus;
        // Unlike Zeigen in ordnerWechseln, Waehlen opens the chooser again after the folder
        // switch. That accounts for the three steps and for the final choice of F_OPEN.
        QVERIFY(d.Waehlen());
        QVERIFY(!notaus.ausgeloest);
        QCOMPARE(ablauf.ausgefuehrt, 3);
        QCOMPARE(zweitesMal, (QStringList{"F_CLOSE", "F_OPEN", "LINK"}));
        QCOMPARE(d.selSymbol, QStringLiteral("F_OPEN"));
        QVERIFY(!d.Abbrechen);
        QVERIFY(!d.Neustart);
        // Re-fetches the shared instance to show that the chosen folder was kept for the next use.
        QCOMPARE(frmImageList::Instanz().Ordner, QStringLiteral("Standart"));
    }
};

// Builds the application object the widgets need and runs each private slot, calling init before
// every test function and data row.
QTEST_MAIN(TestFrmImageList)
#include "tst_frmimagelist.moc"
