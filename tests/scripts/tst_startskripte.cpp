// The start scripts in a copy of the project whose cmake, ctest, dpkg-query
// and program only say how they were called: what each one builds, and
// that the user hears of the build before it keeps the window waiting.
#include "support/Testumgebung.h"

#include <QFile>
#include <QProcess>
#include <QTest>

class TestStartskripte : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;

private slots:
    void baut_data()
    {
        QTest::addColumn<QString>("skript");
        QTest::addColumn<QString>("ausgabe");  // said and called, in this order
        QTest::newRow("run: nur das Programm")
            << QStringLiteral("run")
            << QStringLiteral("Baue Quellmark … (beim ersten Mal dauert das einige Minuten)\n"
                              "cmake --build W/build --parallel N --target quellmark\nquellmark\n");
        QTest::newRow("test: alles") << QStringLiteral("test")
                                     << QStringLiteral("Baue Quellmark mit allen Tests …\n"
                                                       "cmake --build W/build --parallel N\n"
                                                       "ctest --output-on-failure --parallel N --timeout 300\n");
    }
    void baut()
    {
        QFETCH(QString, skript);
        QFETCH(QString, ausgabe);
        // Each row gets a fresh folder, so the copies and fakes of one script never meet those of
        // another.
        const QString w = umgebung.neuer_Ordner(skript);
        // Writes a file into the copy and makes it executable by its owner, so the copied scripts
        // and the fakes can be run.
        const auto ablegen = [&w](const QString &name, const QByteArray &inhalt) {
            Testumgebung::datei_schreiben(w + name, inhalt);
            QFile(w + name).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        // The scripts under test are the real ones, copied from the source tree.
        for (const QString &name : {QStringLiteral("run"), QStringLiteral("test"), QStringLiteral("setup.sh")})
            ablegen(QStringLiteral("/scripts/") + name,
                    Testumgebung::datei_lesen(QStringLiteral(QM_QUELLEN "/scripts/") + name));
        for (const QString &name :
             {QStringLiteral("/bin/cmake"), QStringLiteral("/bin/ctest"), QStringLiteral("/build/app/quellmark")})
            ablegen(name, "#!/bin/sh\necho \"$(basename \"$0\") $*\" | sed 's| *$||'\n");
        // A fixed core count keeps "--parallel N" in the expected text the same on every machine.
        ablegen(QStringLiteral("/bin/nproc"), "#!/bin/sh\necho N\n");
        ablegen(QStringLiteral("/scripts/wartezeiten_pruefen"), "#!/bin/sh\n");  // reads tests/, which the copy lacks
        ablegen(QStringLiteral("/bin/dpkg-query"), "#!/bin/sh\necho 'install ok installed'\n");
        ablegen(QStringLiteral("/build/build.ninja"), {});
        QProcess p;
        // Stdout and stderr arrive as one stream, so the comparison checks the messages and the
        // calls in the order they came.
        p.setProcessChannelMode(QProcess::MergedChannels);
        auto umwelt = QProcessEnvironment::systemEnvironment();
        // The fake bin folder comes first so its fakes shadow the real tools; /usr/bin and /bin
        // still supply basename and sed.
        umwelt.insert(QStringLiteral("PATH"), w + QStringLiteral("/bin:/usr/bin:/bin"));
        p.setProcessEnvironment(umwelt);
        p.start(QStringLiteral("/bin/bash"), {w + QStringLiteral("/scripts/") + skript});
        QVERIFY(p.waitForFinished(60000));
        // The temporary folder's path is replaced by W, so the expected text does not depend on
        // where the copy lies.
        QCOMPARE(QString::fromUtf8(p.readAll()).replace(w, QStringLiteral("W")), ausgabe);
        QCOMPARE(p.exitCode(), 0);
    }
};

QTEST_MAIN(TestStartskripte)
#include "tst_startskripte.moc"
