/*
 * Tests the special folders. StandardSpezialordner maps numeric ids to folders below the program's
 * data folder and stores user choices in the settings store under "Settings\Ordner". Plattform
 * holds swappable settings and folder objects. Before each test, init installs a fresh fake
 * settings store and keeps a pointer to it, so tests can seed or inspect stored values;
 * cleanupTestCase resets both objects to nullptr. The last test checks which paths
 * darf_geleert_werden allows to be emptied.
 */
#include "support/Testumgebung.h"

#include "platform/basis/Einstellungsspeicher.h"
#include "platform/basis/Plattform.h"
#include "platform/basis/Spezialordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <memory>

class TstSpezialordner : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;
    // Does not own the store, which Plattform owns after the move; it is replaced in every init,
    // and once mit_echtem_Speicher installs a real store, it no longer points at the one in use.
    FakeEinstellungsspeicher *m_einstellungen = nullptr;

    // The program's data folder: "Quellmark" in the user's data folder
    // ("~/.local/share/Quellmark"), named once.
    static QString appdata()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
               + QStringLiteral("/Quellmark");
    }

private slots:
    // The names are set before any path is asked for; the check keeps every test inside the
    // temporary home.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Quellmark"));
        QCoreApplication::setApplicationName(QStringLiteral("Quellmark"));
        QVERIFY(appdata().startsWith(m_umgebung.pfad()));
    }

    void init()
    {
        // The raw pointer is taken before ownership moves into Plattform.
        auto e = std::make_unique<FakeEinstellungsspeicher>();
        m_einstellungen = e.get();
        Plattform::setze_einstellungen(std::move(e));
    }

    void cleanupTestCase()
    {
        Plattform::setze_einstellungen(nullptr);
        Plattform::setze_spezialordner(nullptr);
    }

    void vorgaben_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("erwartet");  // below the application data folder
        // As the row names show, 6, 32 and 33 are the folders below the data folder, 26 is the
        // data folder itself, and "-" marks ids that give an empty string.
        QTest::newRow("Favoriten") << 6 << QStringLiteral("/Favoriten");
        QTest::newRow("Cache") << 32 << QStringLiteral("/Cache");
        QTest::newRow("Cookies") << 33 << QStringLiteral("/Cookies");
        QTest::newRow("Anwendungsdaten") << 26 << QString();
        QTest::newRow("unbekannt 5") << 5 << QStringLiteral("-");
        QTest::newRow("unbekannt 0") << 0 << QStringLiteral("-");
        QTest::newRow("unbekannt -1") << -1 << QStringLiteral("-");
    }

    void vorgaben()
    {
        QFETCH(int, id);
        QFETCH(QString, erwartet);
        // Removing the data folder first shows that pfad creates the folder.
        QDir(appdata()).removeRecursively();
        const StandardSpezialordner ordner;
        const QString pfad = ordner.pfad(id);
        if (erwartet == QLatin1String("-")) {
            QCOMPARE(pfad, QString());
        } else {
            QCOMPARE(pfad, appdata() + erwartet);
            // Made when first asked for: the export and the lists use it.
            QVERIFY(QFileInfo(pfad).isDir());
        }
        // No result ends in a slash, including the empty one.
        QVERIFY(!pfad.endsWith(QLatin1Char('/')));
    }

    void setzen_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("gesetzt");
        QTest::addColumn<QString>("schluessel");  // "" = nothing stored
        // schluessel is the key expected under "Settings\Ordner"; "*" means the result must equal
        // the path from before setzen.
        QTest::addColumn<QString>("erwartet");    // "*" = the default

        QTest::newRow("Favoriten") << 6 << QStringLiteral("/daten/fav") << QStringLiteral("Favoriten")
                                   << QStringLiteral("/daten/fav");
        // The trailing slash must not survive into the path read back.
        QTest::newRow("Cache mit Schrägstrich")
            << 32 << QStringLiteral("/daten/cache/") << QStringLiteral("Cache")
            << QStringLiteral("/daten/cache");
        QTest::newRow("Cookies") << 33 << QStringLiteral("/daten/kekse") << QStringLiteral("Cookies")
                                 << QStringLiteral("/daten/kekse");
        // Setting an empty path still stores the key, yet pfad gives the default again.
        QTest::newRow("leer gesetzt gibt Vorgabe") << 6 << QString() << QStringLiteral("Favoriten")
                                                   << QStringLiteral("*");
        // The data folder id cannot be changed: nothing is stored and the default stays.
        QTest::newRow("Anwendungsdaten fest") << 26 << QStringLiteral("/anders") << QString()
                                              << QStringLiteral("*");
        QTest::newRow("unbekannte Kennung") << 7 << QStringLiteral("/anders") << QString()
                                            << QString();
    }

    void setzen()
    {
        QFETCH(int, id);
        QFETCH(QString, gesetzt);
        QFETCH(QString, schluessel);
        QFETCH(QString, erwartet);

        // The path is read before setzen and read back afterwards through fresh instances, so the
        // value must go through the store and not through member state.
        const QString vorher = StandardSpezialordner().pfad(id);
        StandardSpezialordner ordner;
        ordner.setzen(id, gesetzt);
        if (schluessel.isEmpty())
            QVERIFY(m_einstellungen->werte.isEmpty());
        else
            QVERIFY(m_einstellungen->vorhanden(QStringLiteral("Settings\\Ordner"), schluessel));

        const QString pfad = StandardSpezialordner().pfad(id);
        QCOMPARE(pfad, erwartet == QLatin1String("*") ? vorher : erwartet);
    }

    void liest_was_der_Speicher_hat()
    {
        m_einstellungen->schreiben(QStringLiteral("Settings\\Ordner"), QStringLiteral("Cookies"),
                                   QStringLiteral("/woanders/Cookies"));
        QCOMPARE(StandardSpezialordner().pfad(33), QStringLiteral("/woanders/Cookies"));
        // Only the stored key changes; other ids still fall back to their defaults.
        QCOMPARE(StandardSpezialordner().pfad(6), appdata() + QStringLiteral("/Favoriten"));
    }

    // A folder the user chose is not made: missing, it is reported.
    void gewaehlter_Ordner_wird_nicht_angelegt()
    {
        const QString gewaehlt = m_umgebung.pfad() + QStringLiteral("/gewaehlt/Cache");
        m_einstellungen->schreiben(QStringLiteral("Settings\\Ordner"), QStringLiteral("Cache"), gewaehlt);
        QCOMPARE(StandardSpezialordner().pfad(32), gewaehlt);
        // A stored folder is returned as it is and is not created.
        QVERIFY(!QFileInfo::exists(gewaehlt));
    }

    void mit_echtem_Speicher()
    {
        Plattform::setze_einstellungen(std::make_unique<QSettingsSpeicher>());
        const QString ziel = m_umgebung.neuer_Ordner(QStringLiteral("favoriten_echt"));
        // The target exists because neuer_Ordner creates it.
        StandardSpezialordner().setzen(6, ziel);
        // A separate real store reads the same value back, so it was saved through the settings
        // and not kept in the object.
        QCOMPARE(QSettingsSpeicher().lesen(QStringLiteral("Settings\\Ordner"),
                                           QStringLiteral("Favoriten"), QString()),
                 ziel);
        QCOMPARE(Plattform::spezialordner().pfad(6), ziel);
    }

    void fake()
    {
        auto f = std::make_unique<FakeSpezialordner>();
        FakeSpezialordner *zeiger = f.get();
        Plattform::setze_spezialordner(std::move(f));
        // A fresh fake has no folders and answers with an empty string.
        QCOMPARE(Plattform::spezialordner().pfad(6), QString());
        Plattform::spezialordner().setzen(6, QStringLiteral("/x/Favoriten"));
        QCOMPARE(zeiger->ordner.value(6), QStringLiteral("/x/Favoriten"));
        QCOMPARE(Plattform::spezialordner().pfad(6), QStringLiteral("/x/Favoriten"));
        // Resetting to nullptr brings back the standard folders.
        Plattform::setze_spezialordner(nullptr);
        QVERIFY(dynamic_cast<StandardSpezialordner *>(&Plattform::spezialordner()));
    }

    void darf_geleert_werden_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<bool>("erlaubt");

        const QString heim = QDir::homePath();
        // The rows below rely on the home folder lying inside the temporary folder.
        QVERIFY(heim.startsWith(m_umgebung.pfad()));
        const QString gewoehnlich = m_umgebung.neuer_Ordner(QStringLiteral("home/Favoriten"));
        const QString tief = m_umgebung.neuer_Ordner(QStringLiteral("home/.local/share/Quellmark/Cache"));
        const QString aussen = m_umgebung.neuer_Ordner(QStringLiteral("aussen/Cookies"));
        const QString verweis_heim = m_umgebung.pfad() + QStringLiteral("/verweis_heim");
        const QString verweis_ordner = m_umgebung.pfad() + QStringLiteral("/verweis_ordner");
        const QString verweis_wurzel = m_umgebung.pfad() + QStringLiteral("/verweis_wurzel");
        // Symbolic links to the home folder, to an ordinary folder and to the root, made once and
        // used by the rows.
        QFile::link(heim, verweis_heim);
        QFile::link(gewoehnlich, verweis_ordner);
        QFile::link(QStringLiteral("/"), verweis_wurzel);
        const QString datei = Testumgebung::datei_schreiben(gewoehnlich + QStringLiteral("/a.url"), "x");

        QTest::newRow("leer") << QString() << false;
        QTest::newRow("nur Blanks") << QStringLiteral("   ") << false;
        QTest::newRow("relativ") << QStringLiteral("Favoriten") << false;
        QTest::newRow("fehlt") << m_umgebung.pfad() + QStringLiteral("/gibt_es_nicht") << false;
        QTest::newRow("Wurzel") << QStringLiteral("/") << false;
        QTest::newRow("Wurzel doppelt") << QStringLiteral("//") << false;
        // The many ".." climb past the home folder up to the root.
        QTest::newRow("Wurzel über ..") << heim + QStringLiteral("/../../../../../../../..") << false;
        QTest::newRow("Verweis auf Wurzel") << verweis_wurzel << false;
        QTest::newRow("Heim") << heim << false;
        QTest::newRow("Heim mit Schrägstrich") << heim + QLatin1Char('/') << false;
        QTest::newRow("Heim mit Schrägstrichen") << heim + QStringLiteral("///") << false;
        // gewoehnlich/.. resolves to the home folder itself.
        QTest::newRow("Heim über Umweg") << gewoehnlich + QStringLiteral("/..") << false;
        QTest::newRow("Verweis auf Heim") << verweis_heim << false;
        QTest::newRow("Verweis auf Heim mit Schrägstrich") << verweis_heim + QLatin1Char('/') << false;
        // The folder above the home folder is refused.
        QTest::newRow("über dem Heim") << m_umgebung.pfad() << false;
        QTest::newRow("Datei statt Ordner") << datei << false;
        QTest::newRow("Ordner im Heim") << gewoehnlich << true;
        QTest::newRow("Ordner mit Schrägstrich") << gewoehnlich + QLatin1Char('/') << true;
        QTest::newRow("tiefer Ordner") << tief << true;
        QTest::newRow("Ordner außerhalb") << aussen << true;
        QTest::newRow("Verweis auf Ordner") << verweis_ordner << true;
        // False even though trimming the blank would name an allowed folder, so the path is taken
        // exactly as given.
        QTest::newRow("Blank am Ende") << gewoehnlich + QLatin1Char(' ') << false;
    }

    void darf_geleert_werden()
    {
        QFETCH(QString, pfad);
        QFETCH(bool, erlaubt);
        QCOMPARE(Spezialordner::darf_geleert_werden(pfad), erlaubt);
    }
};

QTEST_GUILESS_MAIN(TstSpezialordner)
#include "tst_spezialordner.moc"
