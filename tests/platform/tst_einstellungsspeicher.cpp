/*
 * Tests the settings store through both implementations behind Einstellungsspeicher.
 * QSettingsSpeicher is backed by native-format user QSettings. FakeEinstellungsspeicher keeps a
 * map keyed "section|key". roh() opens the same QSettings directly, so a test can inspect or plant
 * the backing file. init() clears it before each test function and data row, so every case starts
 * with nothing stored. The tests require backslash sections to become nested groups, values to
 * stay text, and Plattform to swap in a store and restore the QSettings one on nullptr.
 */
#include "support/Testumgebung.h"

#include "platform/basis/Einstellungsspeicher.h"
#include "platform/basis/Plattform.h"

#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <memory>

class TstEinstellungsspeicher : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;

    // Lets the data-driven tests run identical steps against either implementation.
    static std::unique_ptr<Einstellungsspeicher> speicher(bool fake)
    {
        if (fake)
            return std::make_unique<FakeEinstellungsspeicher>();
        return std::make_unique<QSettingsSpeicher>();
    }

    static QSettings roh()
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                         QStringLiteral("Quellmark"), QStringLiteral("Quellmark"));
    }

private slots:
    // Clearing and syncing removes every key from the backing file, which the vorhanden checks at
    // the start of rundreise rely on.
    void init()
    {
        QSettings s = roh();
        s.clear();
        s.sync();
    }

    void liegt_im_Testordner()
    {
        QSettingsSpeicher speicher;
        speicher.schreiben(QStringLiteral("Settings"), QStringLiteral("Pfad"), QStringLiteral("x"));
        const QString datei = roh().fileName();
        // The backing file must lie inside the test folder, so runs never touch the user's real
        // settings.
        QVERIFY2(datei.startsWith(m_umgebung.pfad()), qPrintable(datei));
        // The file must exist while speicher is still alive, so schreiben has to reach the disk
        // without waiting for destruction.
        QVERIFY(QFileInfo::exists(datei));
    }

    void rundreise_data()
    {
        QTest::addColumn<bool>("fake");
        QTest::addColumn<QString>("sektion");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("wert");

        // Every case is added twice, named for example "QSettings: Pfad" and "Fake: Pfad".
        for (const bool fake : {false, true}) {
            const char *art = fake ? "Fake" : "QSettings";
            auto zeile = [&](const char *name, const QString &sektion, const QString &schluessel,
                             const QString &wert) {
                QTest::addRow("%s: %s", art, name) << fake << sektion << schluessel << wert;
            };
            zeile("Pfad", QStringLiteral("Settings"), QStringLiteral("Pfad"),
                  QStringLiteral("/home/anna/Sammlung.qkd"));
            zeile("Drucker", QStringLiteral("Settings\\Drucker"), QStringLiteral("FontName"),
                  QStringLiteral("DejaVu Sans"));
            // The values exercise text that INI storage could misread: blanks in keys, commas,
            // bars, umlauts, an empty value, a leading zero, a boolean word, and quotes with
            // semicolon and hash.
            zeile("Leerzeichen im Schlüssel", QStringLiteral("Settings"),
                  QStringLiteral("Splitter Position"), QStringLiteral("3210,5"));
            zeile("Komma und Blank", QStringLiteral("Settings"), QStringLiteral("CoolBar1 Breite"),
                  QStringLiteral("a, b"));
            zeile("Trennstriche", QStringLiteral("Settings"), QStringLiteral("WebbrowserListe2"),
                  QStringLiteral("Std|nStd|/usr/bin/firefox|"));
            zeile("Umlaute", QStringLiteral("Settings"), QStringLiteral("letzter_CD_Pfad"),
                  QStringLiteral("/home/anna/Übersicht/Größe"));
            zeile("leerer Wert", QStringLiteral("Settings"), QStringLiteral("TBSymbole"), QString());
            zeile("Ziffern", QStringLiteral("Settings\\Drucker"), QStringLiteral("Druckdaten"),
                  QStringLiteral("0110"));
            zeile("Wahrheitswert", QStringLiteral("Settings"), QStringLiteral("Tastenabfrage"),
                  QStringLiteral("False"));
            zeile("Anführungszeichen", QStringLiteral("Settings"), QStringLiteral("Hotkey1"),
                  QStringLiteral("\"F12\" ; #x"));
        }
    }

    void rundreise()
    {
        QFETCH(bool, fake);
        QFETCH(QString, sektion);
        QFETCH(QString, schluessel);
        QFETCH(QString, wert);

        auto a = speicher(fake);
        // Before the first write the key is absent, and lesen returns the given default.
        QVERIFY(!a->vorhanden(sektion, schluessel));
        QCOMPARE(a->lesen(sektion, schluessel, QStringLiteral("vorgabe")), QStringLiteral("vorgabe"));
        a->schreiben(sektion, schluessel, wert);
        QVERIFY(a->vorhanden(sektion, schluessel));
        // An empty stored text is a value of its own, not the default.
        QCOMPARE(a->lesen(sektion, schluessel, QStringLiteral("vorgabe")), wert);

        if (!fake) {
            // A second store (as after a restart) reads the same.
            const QSettingsSpeicher b;
            QCOMPARE(b.lesen(sektion, schluessel, QStringLiteral("vorgabe")), wert);
            QVERIFY(b.vorhanden(sektion, schluessel));
        }
    }

    void sektion_wird_gruppe()
    {
        QSettingsSpeicher speicher;
        // Both writes use the key FontSize, but in different sections, and must not overwrite each
        // other.
        speicher.schreiben(QStringLiteral("Settings\\Drucker"), QStringLiteral("FontSize"),
                           QStringLiteral("8"));
        speicher.schreiben(QStringLiteral("Settings"), QStringLiteral("FontSize"),
                           QStringLiteral("12"));

        QSettings s = roh();
        // The section "Settings\\Drucker" is stored as the group path Settings/Drucker.
        QCOMPARE(s.value(QStringLiteral("Settings/Drucker/FontSize")).toString(),
                 QStringLiteral("8"));
        QCOMPARE(s.value(QStringLiteral("Settings/FontSize")).toString(), QStringLiteral("12"));
        s.beginGroup(QStringLiteral("Settings"));
        // Under Settings only the one subgroup exists, so the backslash creates no extra level.
        QCOMPARE(s.childGroups(), QStringList{QStringLiteral("Drucker")});
        s.endGroup();
        // Stored as text, whatever it looks like.
        QCOMPARE(s.value(QStringLiteral("Settings/Drucker/FontSize")).metaType().id(),
                 int(QMetaType::QString));

        // Both notations name the same section.
        QCOMPARE(speicher.lesen(QStringLiteral("Settings/Drucker"), QStringLiteral("FontSize"),
                                QString()),
                 QStringLiteral("8"));
    }

    void sektionen_getrennt_data()
    {
        QTest::addColumn<bool>("fake");
        QTest::newRow("QSettings") << false;
        QTest::newRow("Fake") << true;
    }

    // A key written to Settings is not visible under Settings\\Drucker, and a second write to the
    // same key replaces its value.
    void sektionen_getrennt()
    {
        QFETCH(bool, fake);
        auto s = speicher(fake);
        s->schreiben(QStringLiteral("Settings"), QStringLiteral("FontName"), QStringLiteral("A"));
        QVERIFY(!s->vorhanden(QStringLiteral("Settings\\Drucker"), QStringLiteral("FontName")));
        QCOMPARE(s->lesen(QStringLiteral("Settings\\Drucker"), QStringLiteral("FontName"),
                          QStringLiteral("Vorgabe")),
                 QStringLiteral("Vorgabe"));
        s->schreiben(QStringLiteral("Settings"), QStringLiteral("FontName"), QStringLiteral("B"));
        QCOMPARE(s->lesen(QStringLiteral("Settings"), QStringLiteral("FontName"), QString()),
                 QStringLiteral("B"));
    }

    void von_Hand_bearbeitet_data()
    {
        QTest::addColumn<QByteArray>("zeile");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("einfach") << QByteArray("Hotkey1=F11") << QStringLiteral("F11");
        QTest::newRow("Komma") << QByteArray("Hotkey1=a, b") << QStringLiteral("a, b");
        QTest::newRow("Zahl") << QByteArray("Hotkey1=12") << QStringLiteral("12");
    }

    void von_Hand_bearbeitet()
    {
        QFETCH(QByteArray, zeile);
        QFETCH(QString, erwartet);
        const QString datei = roh().fileName();
        // The file is written by hand, as an edited settings file would be. The QSettings INI
        // reader turns an unquoted comma into a string list and reads bare digits freely, yet
        // lesen must return each line's text as written.
        Testumgebung::datei_schreiben(datei, "[Settings]\n" + zeile + '\n');
        QCOMPARE(QSettingsSpeicher().lesen(QStringLiteral("Settings"), QStringLiteral("Hotkey1"),
                                           QStringLiteral("F12")),
                 erwartet);
    }

    // The fake's key is the section exactly as given, backslashes kept, then "|" and the key.
    // werte is public, so tests can plant and read entries directly.
    void fake_schluesselform()
    {
        FakeEinstellungsspeicher s;
        s.schreiben(QStringLiteral("Settings\\Drucker"), QStringLiteral("FontBold"),
                    QStringLiteral("True"));
        QCOMPARE(s.werte.value(QStringLiteral("Settings\\Drucker|FontBold")), QStringLiteral("True"));
        s.werte.insert(QStringLiteral("Settings|Pfad"), QStringLiteral("/a.qkd"));
        QCOMPARE(s.lesen(QStringLiteral("Settings"), QStringLiteral("Pfad"), QString()),
                 QStringLiteral("/a.qkd"));
    }

    void plattform_tauscht()
    {
        QVERIFY(dynamic_cast<QSettingsSpeicher *>(&Plattform::einstellungen()));
        auto fake = std::make_unique<FakeEinstellungsspeicher>();
        FakeEinstellungsspeicher *zeiger = fake.get();
        // Ownership passes to Plattform. zeiger is only used while the fake is the installed
        // store.
        Plattform::setze_einstellungen(std::move(fake));
        QCOMPARE(&Plattform::einstellungen(), static_cast<Einstellungsspeicher *>(zeiger));
        Plattform::einstellungen().schreiben(QStringLiteral("Settings"), QStringLiteral("Pfad"),
                                             QStringLiteral("x"));
        QCOMPARE(zeiger->werte.value(QStringLiteral("Settings|Pfad")), QStringLiteral("x"));
        // Writing through the fake left the real backing storage untouched.
        QVERIFY(!QSettingsSpeicher().vorhanden(QStringLiteral("Settings"), QStringLiteral("Pfad")));

        // nullptr restores a QSettings-backed store.
        Plattform::setze_einstellungen(nullptr);
        QVERIFY(dynamic_cast<QSettingsSpeicher *>(&Plattform::einstellungen()));
    }
};

QTEST_GUILESS_MAIN(TstEinstellungsspeicher)
#include "tst_einstellungsspeicher.moc"
