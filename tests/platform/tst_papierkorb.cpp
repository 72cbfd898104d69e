#include "support/Testumgebung.h"

#include "platform/basis/Papierkorb.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

namespace {

// Switches QStandardPaths out of test mode for one test, so that the real
// $XDG_DATA_HOME lookup is used; every XDG folder still points into the
// temporary home.
struct OhneTestmodus
{
    // Only switches test mode off when aktiv is true; with false the object does nothing, so every
    // row can build it the same way.
    explicit OhneTestmodus(bool aktiv)
        : m_aktiv(aktiv)
    {
        if (m_aktiv)
            QStandardPaths::setTestModeEnabled(false);
    }
    // Turns test mode back on so later tests see the test paths again; this assumes test mode was
    // on before the object was built.
    ~OhneTestmodus()
    {
        if (m_aktiv)
            QStandardPaths::setTestModeEnabled(true);
    }
    bool m_aktiv;
};

// Lists every entry, hidden and system ones included, leaving out only . and .., so an empty
// result means the folder really is empty.
QStringList eintraege(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

} // namespace

class TstPapierkorb : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;
    // Counts up across all tests so each source folder gets its own name: quelle1, quelle2, and so
    // on.
    int m_nummer = 0;

    // Each call makes a fresh folder, so files with the same name can sit side by side.
    QString neue_Quelle()
    {
        return m_umgebung.neuer_Ordner(QStringLiteral("quelle%1").arg(++m_nummer));
    }

private slots:
    void init()
    {
        // Every test finds the trash's parent folder missing, as on a fresh
        // account.
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
            .removeRecursively();
        // Both locations are removed because, in test mode, Qt's data location differs from
        // XDG_DATA_HOME; whichever one a row uses starts out missing.
        QDir(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))).removeRecursively();
        // Any write through a relative path would land in this empty folder, which the final entry
        // checks catch.
        QDir::setCurrent(m_umgebung.neuer_Ordner(QStringLiteral("arbeitsordner")));
    }

    void wirft_in_den_Papierkorb_data()
    {
        QTest::addColumn<bool>("ordner");
        QTest::addColumn<bool>("testmodus");
        // anhang is added to the path given to wegwerfen, to check that a trailing slash is
        // accepted.
        QTest::addColumn<QString>("anhang");

        QTest::newRow("Datei") << false << true << QString();
        QTest::newRow("Ordner") << true << true << QString();
        // Even with the trailing slash, the trash entry must be named Reisen and not get an empty
        // name.
        QTest::newRow("Ordner mit Schrägstrich") << true << true << QStringLiteral("/");
        QTest::newRow("Datei, XDG_DATA_HOME fehlt") << false << false << QString();
        QTest::newRow("Ordner, XDG_DATA_HOME fehlt") << true << false << QString();
    }

    void wirft_in_den_Papierkorb()
    {
        QFETCH(bool, ordner);
        QFETCH(bool, testmodus);
        QFETCH(QString, anhang);

        const QString xdg = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
        QVERIFY(xdg.startsWith(m_umgebung.pfad()));
        // Lives until the end of the test; for the rows where XDG_DATA_HOME is missing, it turns
        // test mode off.
        const OhneTestmodus modus(!testmodus);

        const QString daten = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        QVERIFY(daten.startsWith(m_umgebung.pfad()));
        // With test mode off, the data location must be exactly XDG_DATA_HOME, the folder that
        // init removed.
        if (!testmodus)
            QCOMPARE(daten, xdg);
        // The data folder must not exist yet, so wegwerfen has to create it along with the trash.
        QVERIFY(!QFileInfo::exists(daten));

        const QString name = ordner ? QStringLiteral("Reisen") : QStringLiteral("Links.dat");
        const QString quelle = neue_Quelle() + QLatin1Char('/') + name;
        if (ordner) {
            Testumgebung::datei_schreiben(quelle + QStringLiteral("/Italien/Links.dat"), "eins");
            Testumgebung::datei_schreiben(quelle + QStringLiteral("/Data.ini"), "zwei");
        } else {
            Testumgebung::datei_schreiben(quelle, "inhalt");
        }

        LinuxPapierkorb korb;
        QVERIFY(korb.wegwerfen(quelle + anhang));

        QVERIFY(!QFileInfo::exists(quelle));
        const QString trash = daten + QStringLiteral("/Trash");
        // In an empty trash, the first entry keeps its plain name.
        const QString ziel = trash + QStringLiteral("/files/") + name;
        QVERIFY2(QFileInfo::exists(ziel), qPrintable(ziel));
        if (ordner) {
            QCOMPARE(Testumgebung::datei_lesen(ziel + QStringLiteral("/Italien/Links.dat")),
                     QByteArray("eins"));
            QCOMPARE(Testumgebung::datei_lesen(ziel + QStringLiteral("/Data.ini")),
                     QByteArray("zwei"));
        } else {
            QCOMPARE(Testumgebung::datei_lesen(ziel), QByteArray("inhalt"));
        }

        const QByteArray info = Testumgebung::datei_lesen(
            trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
        QVERIFY(info.startsWith("[Trash Info]"));
        QVERIFY2(info.contains("\nPath="), info.constData());
        // Adding 6 skips the six characters of "\nPath="; the value runs up to the next newline,
        // e.g. "Path=/t/a\n" gives "/t/a".
        const qsizetype von = info.indexOf("\nPath=") + 6;
        const QByteArray pfad = info.mid(von, info.indexOf('\n', von) - von);
        // After percent-decoding, the stored path must equal the source path without the trailing
        // slash.
        QCOMPARE(QUrl::fromPercentEncoding(pfad), quelle);

        // The trash is the user's own.
        const QFileDevice::Permissions rechte = QFile::permissions(trash);
        // No read or write bits for group or others may be set on the Trash folder.
        QVERIFY(!(rechte & (QFileDevice::ReadGroup | QFileDevice::ReadOther
                            | QFileDevice::WriteGroup | QFileDevice::WriteOther)));

        // Nothing went astray into the current folder.
        QVERIFY(eintraege(QDir::currentPath()).isEmpty());
    }

    void gleicher_Name_zweimal()
    {
        LinuxPapierkorb korb;
        // Both files are named Links.dat but sit in different source folders, so the second one
        // collides in the trash.
        const QString a = Testumgebung::datei_schreiben(neue_Quelle() + QStringLiteral("/Links.dat"), "a");
        const QString b = Testumgebung::datei_schreiben(neue_Quelle() + QStringLiteral("/Links.dat"), "b");
        QVERIFY(korb.wegwerfen(a));
        QVERIFY(korb.wegwerfen(b));

        const QString dateien = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                + QStringLiteral("/Trash/files");
        QStringList inhalte;
        for (const QString &n : eintraege(dateien))
            inhalte.append(QString::fromLatin1(Testumgebung::datei_lesen(dateien + QLatin1Char('/') + n)));
        // Sorted because the directory order is not fixed; only the two contents are compared, not
        // the names chosen for them.
        inhalte.sort();
        QCOMPARE(inhalte, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    }

    void scheitert_ohne_zu_loeschen_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::newRow("Pfad fehlt") << QStringLiteral("fehlt");
        QTest::newRow("leerer Pfad") << QStringLiteral("leer");
        QTest::newRow("Papierkorb ist eine Datei") << QStringLiteral("trash_datei");
        // Each row breaks one precondition: a missing source, an empty path, a file where the
        // Trash folder belongs, or a file where the data folder's parent belongs.
        QTest::newRow("Datenordner nicht anlegbar") << QStringLiteral("daten_blockiert");
    }

    void scheitert_ohne_zu_loeschen()
    {
        QFETCH(QString, fall);
        const QString daten = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        const QString quelle = Testumgebung::datei_schreiben(
            neue_Quelle() + QStringLiteral("/Links.dat"), "bleibt");
        QString pfad = quelle;
        if (fall == QLatin1String("fehlt"))
            pfad = quelle + QStringLiteral(".nicht_da");
        else if (fall == QLatin1String("leer"))
            pfad.clear();
        else if (fall == QLatin1String("trash_datei"))
            Testumgebung::datei_schreiben(daten + QStringLiteral("/Trash"), "keine Ablage");
        else if (fall == QLatin1String("daten_blockiert"))
            Testumgebung::datei_schreiben(QFileInfo(daten).absolutePath(), "kein Ordner");

        LinuxPapierkorb korb;
        QVERIFY(!korb.wegwerfen(pfad));
        // The source must still hold its original contents after the failed call.
        QCOMPARE(Testumgebung::datei_lesen(quelle), QByteArray("bleibt"));
        // Qt's fallback would have put the file into "./files".
        QVERIFY(eintraege(QDir::currentPath()).isEmpty());
        // The blocker may be a folder or a file, so both kinds of removal are tried, letting later
        // tests create the data folder again.
        QDir(QFileInfo(daten).absolutePath()).removeRecursively();
        QFile::remove(QFileInfo(daten).absolutePath());
    }

    void fake_mit_Ablage()
    {
        const QString ablage = m_umgebung.pfad() + QStringLiteral("/ablage");
        FakePapierkorb korb(ablage);
        const QString a = Testumgebung::datei_schreiben(neue_Quelle() + QStringLiteral("/Links.dat"), "a");
        const QString b = Testumgebung::datei_schreiben(neue_Quelle() + QStringLiteral("/Links.dat"), "b");
        // A folder with the same file name inside, thrown away below with a trailing slash.
        const QString o = neue_Quelle() + QStringLiteral("/Reisen");
        Testumgebung::datei_schreiben(o + QStringLiteral("/Links.dat"), "c");

        QVERIFY(korb.wegwerfen(a));
        QVERIFY(korb.wegwerfen(b));
        QVERIFY(korb.wegwerfen(o + QLatin1Char('/')));
        QVERIFY(!QFileInfo::exists(a));
        QVERIFY(!QFileInfo::exists(b));
        QVERIFY(!QFileInfo::exists(o));
        // The fake records each path exactly as it was passed, trailing slash included.
        QCOMPARE(korb.weggeworfen, (QStringList{a, b, o + QLatin1Char('/')}));

        QStringList inhalte;
        // The pattern allows a suffix after Links.dat, because the colliding second file cannot
        // keep the same name in the storage folder; the search goes into subfolders to reach the
        // copy inside Reisen.
        QDirIterator it(ablage, {QStringLiteral("Links.dat*")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            inhalte.append(QString::fromLatin1(Testumgebung::datei_lesen(it.next())));
        inhalte.sort();
        QCOMPARE(inhalte, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        // The folder arrives under its name without the trailing slash.
        QVERIFY(QFileInfo(ablage + QStringLiteral("/Reisen")).isDir());

        // A second call on a path that is gone fails.
        QVERIFY(!korb.wegwerfen(a));  // already gone
    }

    void fake_ohne_Ablage_und_scheitern_data()
    {
        QTest::addColumn<bool>("mit_ablage");
        QTest::addColumn<bool>("scheitern");
        QTest::addColumn<bool>("erfolg");
        QTest::newRow("nur aufzeichnen") << false << false << true;
        QTest::newRow("scheitern ohne Ablage") << false << true << false;
        QTest::newRow("scheitern mit Ablage") << true << true << false;
    }

    void fake_ohne_Ablage_und_scheitern()
    {
        QFETCH(bool, mit_ablage);
        QFETCH(bool, scheitern);
        QFETCH(bool, erfolg);
        // An empty string means the fake has no storage folder.
        FakePapierkorb korb(mit_ablage ? m_umgebung.pfad() + QStringLiteral("/ablage2") : QString());
        korb.scheitern = scheitern;
        const QString a = Testumgebung::datei_schreiben(neue_Quelle() + QStringLiteral("/Links.dat"), "a");
        QCOMPARE(korb.wegwerfen(a), erfolg);
        // The call is recorded even when the fake is set to fail.
        QCOMPARE(korb.weggeworfen, QStringList{a});
        // The file stays in place in every row: without a storage folder nothing is moved, and a
        // failing call moves nothing.
        QCOMPARE(Testumgebung::datei_lesen(a), QByteArray("a"));
    }
};

QTEST_GUILESS_MAIN(TstPapierkorb)
#include "tst_papierkorb.moc"
