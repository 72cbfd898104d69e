// The command a desktop entry's Exec= line makes for one address: wrapped
// browsers (flatpak, snap, env) keep their words, and the address goes in as
// one argument where the line asks for it.
#include "platform/basis/Desktopdatei.h"
#include "support/Testumgebung.h"

#include <QTest>

// Checks that an Exec= value is split into words with the address inserted (Exec_Woerter_mit), and
// that the same is read from a desktop file (Exec_Befehl, Exec_Programm).
class TestDesktopbefehl : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;

private slots:
    void befehl_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("befehl");
        // The address holds a blank, a semicolon and a command substitution. Every row expects it
        // as a single list element, unchanged, so it must never be split or expanded.
        const QString url = QStringLiteral("http://x.example/a b;$(touch y)");
        QTest::newRow("einfach") << QStringLiteral("firefox %u")
                                 << QStringList{QStringLiteral("firefox"), url};
        // Without a field code, the address is appended as the last word.
        QTest::newRow("ohne Feldcode") << QStringLiteral("/usr/bin/browser --neu")
                                       << QStringList{QStringLiteral("/usr/bin/browser"), QStringLiteral("--neu"), url};
        // The wrapper's words stay as they are. Only %u is replaced, and the "@@u" and "@@"
        // markers around it are kept.
        QTest::newRow("flatpak")
            << QStringLiteral("/usr/bin/flatpak run --branch=stable --arch=x86_64 --command=firefox "
                              "--file-forwarding org.mozilla.firefox @@u %u @@")
            << QStringList{QStringLiteral("/usr/bin/flatpak"), QStringLiteral("run"), QStringLiteral("--branch=stable"),
                           QStringLiteral("--arch=x86_64"), QStringLiteral("--command=firefox"),
                           QStringLiteral("--file-forwarding"), QStringLiteral("org.mozilla.firefox"),
                           QStringLiteral("@@u"), url, QStringLiteral("@@")};
        QTest::newRow("snap über env")
            << QStringLiteral("env BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/applications/firefox_firefox.desktop "
                              "/snap/bin/firefox %u")
            << QStringList{QStringLiteral("env"),
                           QStringLiteral("BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/applications/firefox_firefox.desktop"),
                           QStringLiteral("/snap/bin/firefox"), url};
        // %U, a list code, takes the single address the same way %u does.
        QTest::newRow("Liste %U") << QStringLiteral("chromium %U")
                                  << QStringList{QStringLiteral("chromium"), url};
        // A second %u adds nothing, so the address appears only once.
        QTest::newRow("nur einmal eingesetzt") << QStringLiteral("b %u %u")
                                               << QStringList{QStringLiteral("b"), url};
        // Other field codes vanish. "--icon" stays even though its %i argument is gone.
        QTest::newRow("andere Feldcodes fallen weg") << QStringLiteral("b --icon %i %c %u")
                                                     << QStringList{QStringLiteral("b"), QStringLiteral("--icon"), url};
        // "%%" becomes one literal percent sign.
        QTest::newRow("Prozent bleibt") << QStringLiteral("b --rate=50%% %u")
                                        << QStringList{QStringLiteral("b"), QStringLiteral("--rate=50%"), url};
        // A quoted path with a blank becomes one word, without its quotes.
        QTest::newRow("in Anführungszeichen") << QStringLiteral("\"/opt/mein browser/b\" %u")
                                              << QStringList{QStringLiteral("/opt/mein browser/b"), url};
        // An empty Exec gives an empty list, so not even the address is returned.
        QTest::newRow("leer") << QString() << QStringList{};
    }
    void befehl()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, befehl);
        const QString url = QStringLiteral("http://x.example/a b;$(touch y)");
        QCOMPARE(Exec_Woerter_mit(exec, url), befehl);
    }

    void ausDerDatei()
    {
        const QString datei = Testumgebung::datei_schreiben(
            umgebung.pfad() + QStringLiteral("/b.desktop"),
            "[Desktop Entry]\nName=B\nExec=/usr/bin/flatpak run org.b.B @@u %u @@\n"
            "[Desktop Action neu]\nExec=anders %u\n");
        // The Exec of the [Desktop Entry] group is used, not the action group's "anders %u".
        QCOMPARE(Exec_Befehl(datei, QStringLiteral("http://x/")),
                 (QStringList{QStringLiteral("/usr/bin/flatpak"), QStringLiteral("run"), QStringLiteral("org.b.B"),
                              QStringLiteral("@@u"), QStringLiteral("http://x/"), QStringLiteral("@@")}));
        // Exec_Programm gives only the first word of that Exec line.
        QCOMPARE(Exec_Programm(datei), QStringLiteral("/usr/bin/flatpak"));
        // A missing file gives an empty command.
        QVERIFY(Exec_Befehl(umgebung.pfad() + QStringLiteral("/fehlt.desktop"), QStringLiteral("http://x/")).isEmpty());
    }
};

QTEST_MAIN(TestDesktopbefehl)
#include "tst_desktopbefehl.moc"
