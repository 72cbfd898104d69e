// The start scripts in a copy of the project with stand-ins for cmake,
// ctest, dpkg-query and the program: what each one builds, and that the
// user is told before a build keeps the window waiting.
#include "support/Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

class TestStartskripte : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;

    static void ausfuehrbar(const QString &pfad, const QByteArray &inhalt)
    {
        Testumgebung::datei_schreiben(pfad, inhalt);
        QFile(pfad).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private slots:
    void baut_data()
    {
        QTest::addColumn<QString>("skript");
        QTest::addColumn<QString>("ziele");    // cmake --build's arguments after the folder
        QTest::addColumn<QString>("meldung");  // said before the build
        QTest::newRow("run: nur das Programm") << QStringLiteral("run") << QStringLiteral("--parallel N --target quellmark")
                                               << QStringLiteral("Baue Quellmark");
        QTest::newRow("test: alles") << QStringLiteral("test") << QStringLiteral("--parallel N") << QStringLiteral("Baue Quellmark mit allen Tests");
    }
    void baut()
    {
        QFETCH(QString, skript);
        QFETCH(QString, ziele);
        QFETCH(QString, meldung);
        const QString wurzel = umgebung.neuer_Ordner(QStringLiteral("projekt_") + skript);
        const QString bin = umgebung.neuer_Ordner(QStringLiteral("bin_") + skript);
        for (const QString &name : {QStringLiteral("run"), QStringLiteral("test"), QStringLiteral("setup.sh")})
            ausfuehrbar(wurzel + QStringLiteral("/scripts/") + name,
                        Testumgebung::datei_lesen(QStringLiteral(QM_QUELLEN "/scripts/") + name));
        Testumgebung::datei_schreiben(wurzel + QStringLiteral("/build/build.ninja"), {});
        // Each stand-in says how it was called, between what the scripts say.
        const QByteArray notieren = "#!/bin/sh\necho \"$(basename \"$0\") $*\"\n";
        ausfuehrbar(wurzel + QStringLiteral("/build/app/quellmark"), notieren);
        ausfuehrbar(bin + QStringLiteral("/cmake"), notieren);
        ausfuehrbar(bin + QStringLiteral("/ctest"), notieren);
        ausfuehrbar(bin + QStringLiteral("/nproc"), "#!/bin/sh\necho N\n");
        ausfuehrbar(bin + QStringLiteral("/dpkg-query"), "#!/bin/sh\necho 'install ok installed'\n");

        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), bin + QStringLiteral(":/usr/bin:/bin"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(wurzel);
        p.start(QStringLiteral("/bin/bash"), {wurzel + QStringLiteral("/scripts/") + skript});
        QVERIFY(p.waitForFinished(60000));
        const QString ausgabe = QString::fromUtf8(p.readAll());
        QVERIFY2(p.exitCode() == 0, qPrintable(ausgabe));
        const QStringList zeilen = ausgabe.split(u'\n', Qt::SkipEmptyParts);
        const QString bau = QStringLiteral("cmake --build ") + wurzel + QStringLiteral("/build ") + ziele;
        const qsizetype gebaut = zeilen.indexOf(bau);
        QVERIFY2(gebaut > 0, qPrintable(ausgabe));
        QVERIFY2(zeilen.at(gebaut - 1).startsWith(meldung), qPrintable(ausgabe));
        // Built once, then started (or tested).
        QCOMPARE(zeilen.filter(QStringLiteral("cmake ")).size(), 1);
        QVERIFY(zeilen.last().startsWith(skript == QStringLiteral("run") ? QStringLiteral("quellmark") : QStringLiteral("ctest")));
    }
};

QTEST_MAIN(TestStartskripte)
#include "tst_startskripte.moc"
