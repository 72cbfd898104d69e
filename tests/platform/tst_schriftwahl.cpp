// The font dialog of the program: Qt's font choice with a colour beside it,
// German buttons, and what each way of closing it answers.
#include "platform/Schriftwahl.h"
#include "support/Notausgang.h"
#include "support/Testumgebung.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QPushButton>
#include <QTest>

class TestSchriftwahl : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;

    // A fixed font of 11 points with a set colour; it is built fresh on every call, so the later
    // comparisons always check against the same values.
    static Schriftangabe vorgabe()
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(11);
        return Schriftangabe{f, QColor(10, 20, 30)};
    }

private slots:
    void schliessen_data()
    {
        QTest::addColumn<int>("art");  // 0 OK, 1 Abbrechen, 2 Escape in the font part, 3 Enter there
        QTest::addColumn<bool>("antwort");
        QTest::newRow("OK") << 0 << true;
        QTest::newRow("Abbrechen") << 1 << false;
        QTest::newRow("Escape") << 2 << false;
        QTest::newRow("Enter") << 3 << true;
    }
    // The handler is registered before waehlen because waehlen blocks in the modal dialog's loop;
    // the handler works on the open dialog and must close it.
    void schliessen()
    {
        QFETCH(int, art);
        QFETCH(bool, antwort);
        QtSchriftwahl wahl;
        bool gefunden = false;
        QString titel;
        QStringList knoepfe;
        QFont gezeigt;
        Notausgang notaus;
        am_modalen_Dialog<QDialog>(
            [&](QDialog *d) {
                titel = d->windowTitle();
                // Buttons are looked up by object name in a fixed order; a missing button shortens
                // the list, and the check below then fails.
                for (const char *name : {"cmdOK", "cmdAbbrechen", "cmdFarbe"})
                    if (auto *k = d->findChild<QPushButton *>(QString::fromLatin1(name)))
                        knoepfe << k->text();
                auto *teil = d->findChild<QFontDialog *>(QStringLiteral("Schrift"));
                // Rejecting makes waehlen return instead of waiting forever; the test then fails
                // on the later checks.
                if (!teil) {
                    d->reject();
                    return;
                }
                gezeigt = teil->currentFont();
                // Strike-out and underline mark the edited font, so an accepted answer shows that
                // it came from the dialog and not from the default.
                QFont neu = teil->currentFont();
                neu.setStrikeOut(true);
                neu.setUnderline(true);
                teil->setCurrentFont(neu);
                // The key goes to the font part's first child widget if there is one, otherwise to
                // the part itself.
                QWidget *fokus = teil->findChild<QWidget *>();
                switch (art) {
                case 0:
                    d->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
                    break;
                case 1:
                    d->findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->click();
                    break;
                default:
                    // A key pressed inside the font part must close the whole dialog: Escape
                    // counts as cancel and Return as OK.
                    QTest::keyClick(fokus ? fokus : teil, art == 2 ? Qt::Key_Escape : Qt::Key_Return);
                    break;
                }
            },
            &gefunden);
        const std::optional<Schriftangabe> a = wahl.waehlen(nullptr, QStringLiteral("Schriftart"), vorgabe());
        QVERIFY(gefunden);
        // The test requires that the ausgeloest flag of the Notausgang object stays false.
        QVERIFY(!notaus.ausgeloest);
        QCOMPARE(titel, QStringLiteral("Schriftart"));
        QCOMPARE(knoepfe, (QStringList{"&OK", "&Abbrechen", "&Farbe..."}));
        QCOMPARE(gezeigt.family(), vorgabe().schrift.family());
        QCOMPARE(gezeigt.pointSize(), 11);
        QCOMPARE(a.has_value(), antwort);
        if (!a)
            return;
        QVERIFY(a->schrift.strikeOut());
        QVERIFY(a->schrift.underline());
        QCOMPARE(a->schrift.pointSize(), 11);
        // The colour was never touched, so the default comes back unchanged.
        QCOMPARE(a->farbe, vorgabe().farbe);
    }

    void farbe_data()
    {
        QTest::addColumn<bool>("gewaehlt");
        QTest::newRow("Farbe gewaehlt") << true;
        QTest::newRow("Farbwahl abgebrochen") << false;
    }
    void farbe()
    {
        QFETCH(bool, gewaehlt);
        QtSchriftwahl wahl;
        bool schriftGefunden = false;
        bool farbGefunden = false;
        QColor angeboten;
        Notausgang notaus;
        am_modalen_Dialog<QDialog>(
            [&](QDialog *d) {
                auto *knopf = d->findChild<QPushButton *>(QStringLiteral("cmdFarbe"));
                if (!knopf) {
                    d->reject();
                    return;
                }
                // This handler for the colour dialog is registered before the click, because the
                // click opens that dialog modally and blocks until it closes.
                am_modalen_Dialog<QColorDialog>(
                    [&](QColorDialog *c) {
                        angeboten = c->currentColor();
                        c->setCurrentColor(QColor(200, 100, 50));
                        if (gewaehlt)
                            c->accept();
                        else
                            c->reject();
                    },
                    &farbGefunden);
                knopf->click();
                // Only after the colour dialog has closed does OK close the font dialog.
                d->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            },
            &schriftGefunden);
        const std::optional<Schriftangabe> a = wahl.waehlen(nullptr, QStringLiteral("Schriftart"), vorgabe());
        QVERIFY(schriftGefunden);
        QVERIFY(farbGefunden);
        QVERIFY(!notaus.ausgeloest);
        // The colour dialog must open with the colour passed in.
        QCOMPARE(angeboten, vorgabe().farbe);
        QVERIFY(a.has_value());
        // A cancelled colour choice keeps the old colour, even though the colour dialog's current
        // colour had already been changed.
        QCOMPARE(a->farbe, gewaehlt ? QColor(200, 100, 50) : vorgabe().farbe);
        QCOMPARE(a->schrift.family(), vorgabe().schrift.family());
    }
};

QTEST_MAIN(TestSchriftwahl)
#include "tst_schriftwahl.moc"
