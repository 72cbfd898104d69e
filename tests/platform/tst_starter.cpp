/*
 * Tests the program-launching layer: registering a replacement starter with Plattform, the
 * recording FakeStarter, and LinuxStarter's three jobs of opening an address, finding the web
 * program and starting a program. Each data-driven row builds its own numbered folder through
 * Testumgebung. It fills that folder with shell scripts standing in for xdg-mime or a browser and
 * with desktop files. Umgebungswert then points PATH and the XDG data variables at that folder for
 * the length of one row. Opened addresses are caught by an Oeffner installed as the
 * QDesktopServices handler for http and https, so none reaches the desktop.
 */
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include "platform/basis/Plattform.h"
#include "platform/basis/Starter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>
#include <QUrl>

namespace {

// Sets an environment variable for one test and puts the old value back.
class Umgebungswert
{
public:
    // The initializers record whether the variable existed and its old bytes before the body
    // overwrites it, so the destructor can tell an unset variable from one set to an empty value.
    Umgebungswert(const char *name, const QString &wert)
        : m_name(name)
        , m_gesetzt(qEnvironmentVariableIsSet(name))
        , m_alt(qgetenv(name))
    {
        // QFile::encodeName gives the local 8-bit encoding used for paths, which suits the folder
        // lists set through this class.
        qputenv(name, QFile::encodeName(wert));
    }
    // Puts back exactly what the constructor found: the old bytes, or no variable at all.
    // Instances live on the stack of one test row, so the variables return to normal even when a
    // QCOMPARE leaves the row early.
    ~Umgebungswert()
    {
        if (m_gesetzt)
            qputenv(m_name, m_alt);
        else
            qunsetenv(m_name);
    }
    // Copying is deleted because two copies would each restore the variable when destroyed.
    Umgebungswert(const Umgebungswert &) = delete;
    Umgebungswert &operator=(const Umgebungswert &) = delete;

private:
    // Points at the caller's string, which must outlive the object; every use here passes a string
    // literal.
    const char *m_name;
    bool m_gesetzt;
    QByteArray m_alt;
};

// Writes a script and sets read, write and execute for the owner only. It returns the path so a
// caller can use the result directly as the program to start.
QString ausfuehrbar_schreiben(const QString &pfad, const QByteArray &inhalt)
{
    Testumgebung::datei_schreiben(pfad, inhalt);
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pfad;
}

// A shell word in single quotes (the test's own scripts only).
QByteArray in_Hochkommas(const QString &text)
{
    QByteArray b = QFile::encodeName(text);
    // Each quote inside becomes '\'' which closes the quoted word, adds an escaped quote and
    // reopens it; for example a'b becomes 'a'\''b'.
    b.replace('\'', "'\\''");
    return '\'' + b + '\'';
}

} // namespace

// Receives what QDesktopServices would hand to the desktop.
class Oeffner : public QObject
{
    Q_OBJECT
public:
    // Every URL handed over, in order; the tests expect it to hold either no entry or exactly one.
    QList<QUrl> geoeffnet;
public slots:
    // The slot name must match the string given to setUrlHandler, because QDesktopServices calls
    // the handler by that name.
    void oeffnen(const QUrl &url) { geoeffnet << url; }
};

// Files below the row's folder: "heim/..." is $XDG_DATA_HOME, "system1/..."
// and "system2/..." are $XDG_DATA_DIRS in that order.
using Dateien = QMap<QString, QByteArray>;

// Each row that needs files gets a fresh folder, so rows never see each other's scripts or desktop
// files.
class TstStarter : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;
    // Pre-incremented in neuer_Ordner, so the first folder is fall1.
    int m_nummer = 0;

    QString neuer_Ordner()
    {
        // The trailing slash lets callers append relative names such as bin or
        // heim/applications/... directly.
        return m_umgebung.neuer_Ordner(QStringLiteral("fall%1").arg(++m_nummer)) + QLatin1Char('/');
    }

private slots:
    // Plattform::starter() must return the registered object itself, and after resetting with
    // nullptr it must be a LinuxStarter.
    void Registrierung()
    {
        auto *fake = new FakeStarter;
        Plattform::setze_starter(fake);
        QCOMPARE(&Plattform::starter(), static_cast<Starter *>(fake));
        Plattform::setze_starter(nullptr);
        QVERIFY(dynamic_cast<LinuxStarter *>(&Plattform::starter()));
    }

    // FakeStarter must return registriertes_Programm from webprogramm and count each call, two
    // here. It must record every url_oeffnen and programm_starten call with its arguments, and
    // both calls must report success.
    void Fake_zeichnet_auf()
    {
        FakeStarter fake;
        fake.registriertes_Programm = QStringLiteral("/usr/bin/stoebern");
        QVERIFY(fake.url_oeffnen(QStringLiteral("https://a.example/")));
        QCOMPARE(fake.webprogramm(), QStringLiteral("/usr/bin/stoebern"));
        QCOMPARE(fake.webprogramm(), QStringLiteral("/usr/bin/stoebern"));
        QVERIFY(fake.programm_starten(QStringLiteral("/opt/b/b"), {QStringLiteral("x y")},
                                      QStringLiteral("/opt/b/")));
        QCOMPARE(fake.geoeffnet, QStringList{QStringLiteral("https://a.example/")});
        QCOMPARE(fake.webprogramm_fragen, 2);
        QCOMPARE(fake.gestartet.size(), 1);
        QCOMPARE(fake.gestartet.at(0).programm, QStringLiteral("/opt/b/b"));
        QCOMPARE(fake.gestartet.at(0).argumente, QStringList{QStringLiteral("x y")});
        QCOMPARE(fake.gestartet.at(0).arbeitsordner, QStringLiteral("/opt/b/"));
    }

    void Url_oeffnen_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("erfolg");
        QTest::addColumn<QString>("geoeffnet");  // "" when nothing reaches the desktop
        QTest::newRow("vollstaendig") << "https://www.example.org/a?b=c#d" << true
                                      << "https://www.example.org/a?b=c#d";
        QTest::newRow("ohne Schema") << "www.example.org/seite" << true
                                     << "http://www.example.org/seite";
        // Shell characters pass through as part of the path and only spaces are encoded, so "a b"
        // becomes a%20b and "touch x" becomes touch%20x.
        QTest::newRow("Leerzeichen und Befehl")
            << "http://example.org/a b;$(touch x)" << true << "http://example.org/a%20b;$(touch%20x)";
        QTest::newRow("leer") << "" << false << "";
        QTest::newRow("nur Leerzeichen") << "   " << false << "";
        QTest::newRow("wie eine Option") << "--help" << false << "";
        QTest::newRow("Minus vor Adresse") << "-http://example.org/" << false << "";
    }
    void Url_oeffnen()
    {
        QFETCH(QString, url);
        QFETCH(bool, erfolg);
        QFETCH(QString, geoeffnet);
        Oeffner oeffner;
        // The handlers exist only around the call and are removed before any QCOMPARE, so a
        // failing row cannot leave them installed for later rows.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &oeffner, "oeffnen");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &oeffner, "oeffnen");
        LinuxStarter starter;
        const bool ergebnis = starter.url_oeffnen(url);
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(ergebnis, erfolg);
        if (geoeffnet.isEmpty()) {
            QVERIFY(oeffner.geoeffnet.isEmpty());
        } else {
            QCOMPARE(oeffner.geoeffnet.size(), 1);
            // Compared in fully encoded form, so the row strings show exactly the %20 that would
            // reach the desktop.
            QCOMPARE(oeffner.geoeffnet.at(0).toString(QUrl::FullyEncoded), geoeffnet);
        }
    }

    // LinuxStarter asks xdg-mime for text/html and for x-scheme-handler/http, and each answer is a
    // ;-separated list of desktop ids. An id is looked up under applications in the data folders.
    // The program is the first word of Exec in the [Desktop Entry] group, with quotes removed and
    // field codes removed. An empty result means nothing usable was found.
    void Webprogramm_data()
    {
        QTest::addColumn<QString>("html");  // what xdg-mime names for text/html
        QTest::addColumn<QString>("http");  // ... and for x-scheme-handler/http
        QTest::addColumn<Dateien>("dateien");
        QTest::addColumn<bool>("xdgmime");  // false: no xdg-mime on PATH
        QTest::addColumn<QString>("programm");

        // Minimal group header shared by most rows; rows that test group or line handling build
        // their own text.
        const QByteArray kopf = "[Desktop Entry]\nType=Application\nName=B\n";
        // The quotes keep the path with its space together; arguments after it are dropped.
        QTest::newRow("Exec in Anfuehrung")
            << "mein-browser.desktop" << ""
            << Dateien{{"heim/applications/mein-browser.desktop",
                        kopf + "Exec=\"/opt/Mein Browser/browse\" --neu %U\n"}}
            << true << "/opt/Mein Browser/browse";
        // A field code glued to the program name is cut off, leaving stoebern.
        QTest::newRow("Feldcode am Programm")
            << "b.desktop" << ""
            << Dateien{{"system1/applications/b.desktop", kopf + "Exec=stoebern%u --x\n"}} << true
            << "stoebern";
        // In the file: Exec="/opt/mein \\$ordner/b" %u (string escape, then quoting).
        QTest::newRow("Maskierung in Anfuehrung")
            << "b.desktop" << ""
            << Dateien{{"system1/applications/b.desktop",
                        kopf + "Exec=\"/opt/mein \\\\$ordner/b\" %u\n"}}
            << true << "/opt/mein $ordner/b";
        // %% in Exec stands for one percent sign, so 100%% gives 100%.
        QTest::newRow("Prozentzeichen")
            << "b.desktop" << ""
            << Dateien{{"system1/applications/b.desktop", kopf + "Exec=/opt/100%%/b %F\n"}} << true
            << "/opt/100%/b";
        // Dashes in a desktop id map to subfolders, so anbieter-netz-b.desktop is found as
        // anbieter/netz/b.desktop, here in the second system folder.
        QTest::newRow("Anbieter-Unterordner")
            << "anbieter-netz-b.desktop" << ""
            << Dateien{{"system2/applications/anbieter/netz/b.desktop", kopf + "Exec=netzb %u\n"}}
            << true << "netzb";
        // XDG_DATA_HOME is searched before XDG_DATA_DIRS, so the file in heim wins over system1.
        QTest::newRow("erster Datenordner gewinnt")
            << "b.desktop" << ""
            << Dateien{{"heim/applications/b.desktop", kopf + "Exec=eigener %u\n"},
                       {"system1/applications/b.desktop", kopf + "Exec=systemweit %u\n"}}
            << true << "eigener";
        // An Exec found only in an action group or in a comment line does not count, so the result
        // is empty.
        QTest::newRow("Exec nur in einer Aktion")
            << "b.desktop" << ""
            << Dateien{{"heim/applications/b.desktop",
                        "[Desktop Action privat]\nExec=privat %u\n" + kopf + "# Exec=kommentar\n"}}
            << true << "";
        // CRLF line ends and spaces around the key and the equals sign must still give the
        // program.
        QTest::newRow("CR LF und Leerraum um Exec")
            << "b.desktop" << ""
            << Dateien{{"heim/applications/b.desktop",
                        "[Desktop Entry]\r\nName=B\r\n  Exec = \"/opt/b/b\" %U\r\n"}}
            << true << "/opt/b/b";
        // With no text/html answer, the http handler is used.
        QTest::newRow("nur http registriert")
            << "" << "h.desktop"
            << Dateien{{"system1/applications/h.desktop", kopf + "Exec=hprogramm %u\n"}} << true
            << "hprogramm";
        // A text/html id whose file is missing falls through to the http answer.
        QTest::newRow("html-Datei fehlt, http hilft")
            << "fehlt.desktop" << "h.desktop"
            << Dateien{{"system1/applications/h.desktop", kopf + "Exec=hprogramm %u\n"}} << true
            << "hprogramm";
        // When both answers resolve, text/html is preferred.
        QTest::newRow("html vor http")
            << "b.desktop" << "h.desktop"
            << Dateien{{"system1/applications/b.desktop", kopf + "Exec=bprogramm %u\n"},
                       {"system1/applications/h.desktop", kopf + "Exec=hprogramm %u\n"}}
            << true << "bprogramm";
        // The ids in a list are tried in order until one has a file.
        QTest::newRow("Liste von Kennungen")
            << "fehlt.desktop;zwei.desktop" << ""
            << Dateien{{"heim/applications/zwei.desktop", kopf + "Exec=zwei %u\n"}} << true
            << "zwei";
        // An id containing a path is refused even though a file exists at that relative place.
        QTest::newRow("Kennung mit Pfad abgelehnt")
            << "../boese.desktop" << ""
            << Dateien{{"heim/boese.desktop", kopf + "Exec=boese %u\n"}} << true << "";
        // Missing files, empty answers and a missing xdg-mime all give an empty string rather than
        // any program.
        QTest::newRow("Handler-Datei fehlt") << "fehlt.desktop" << "auch-fehlt.desktop" << Dateien{}
                                             << true << "";
        QTest::newRow("nichts registriert")
            << "" << "" << Dateien{{"heim/applications/b.desktop", kopf + "Exec=b %u\n"}} << true
            << "";
        QTest::newRow("xdg-mime fehlt")
            << "b.desktop" << ""
            << Dateien{{"heim/applications/b.desktop", kopf + "Exec=b %u\n"}} << false << "";
    }
    void Webprogramm()
    {
        QFETCH(QString, html);
        QFETCH(QString, http);
        QFETCH(Dateien, dateien);
        QFETCH(bool, xdgmime);
        QFETCH(QString, programm);

        const QString o = neuer_Ordner();
        QDir().mkpath(o + QStringLiteral("bin"));
        if (xdgmime) {
            // The fake xdg-mime answers only "query default <type>" and exits 1 for anything else.
            // For the two types it prints the row's answer, which is an empty line when the answer
            // is "".
            ausfuehrbar_schreiben(o + QStringLiteral("bin/xdg-mime"),
                                  "#!/bin/sh\n"
                                  "[ \"$1\" = query ] && [ \"$2\" = default ] || exit 1\n"
                                  "case \"$3\" in\n"
                                  "  text/html) printf '%s\\n' " + in_Hochkommas(html) + " ;;\n"
                                  "  x-scheme-handler/http) printf '%s\\n' " + in_Hochkommas(http) + " ;;\n"
                                  "esac\n");
        }
        // Writes each file at its relative path below the row folder.
        for (auto it = dateien.cbegin(); it != dateien.cend(); ++it)
            Testumgebung::datei_schreiben(o + it.key(), it.value());

        // Only the row's own xdg-mime can answer.
        const Umgebungswert pfad("PATH", o + QStringLiteral("bin"));
        // These guards last until the row ends, after the webprogramm call, so the starter sees
        // only the row folder.
        const Umgebungswert heim("XDG_DATA_HOME", o + QStringLiteral("heim"));
        const Umgebungswert system("XDG_DATA_DIRS",
                                   o + QStringLiteral("system1:") + o + QStringLiteral("system2"));
        LinuxStarter starter;
        QCOMPARE(starter.webprogramm(), programm);
    }

    // Each row passes arguments that a shell would split, expand or execute. The fake browser
    // records what it really received, so word splitting shows up as a mismatch, and command
    // execution shows up as a beweis file.
    void Programm_starten_data()
    {
        QTest::addColumn<QString>("programmordner");
        QTest::addColumn<QString>("arbeitsordner");
        QTest::addColumn<QStringList>("argumente");
        const QString einfach = QStringLiteral("prog");
        const QString ordner = QStringLiteral("arbeit");
        QTest::newRow("schlichte Adresse") << einfach << ordner
                                           << QStringList{"https://example.org/"};
        QTest::newRow("Leerzeichen") << einfach << ordner
                                     << QStringList{"https://example.org/a b  c "};
        QTest::newRow("Anfuehrungszeichen")
            << einfach << ordner << QStringList{"https://example.org/?q=\"x\"&y='z'"};
        QTest::newRow("Semikolon und Pipe")
            << einfach << ordner << QStringList{"https://example.org/;touch beweis|touch beweis"};
        QTest::newRow("Befehlsersetzung")
            << einfach << ordner << QStringList{"https://example.org/$(touch beweis)"};
        QTest::newRow("Backticks") << einfach << ordner
                                   << QStringList{"https://example.org/`touch beweis`"};
        QTest::newRow("Umleitung") << einfach << ordner
                                   << QStringList{"https://example.org/>beweis"};
        QTest::newRow("Umlaute") << einfach << ordner
                                 << QStringList{"https://example.org/Größe&Maß"};
        // Spaces in both the program folder and the working folder, plus a $HOME that must arrive
        // literally.
        QTest::newRow("Ordner mit Leerzeichen")
            << "Mein Browser" << "Eigener Ordner" << QStringList{"https://example.org/$HOME"};
        // Includes an empty argument, which must arrive as an argument and not vanish; the count
        // line would reveal its loss.
        QTest::newRow("mehrere Argumente")
            << einfach << ordner << QStringList{"--neu", "https://example.org/x y", ""};
    }
    void Programm_starten()
    {
        QFETCH(QString, programmordner);
        QFETCH(QString, arbeitsordner);
        QFETCH(QStringList, argumente);

        const QString o = neuer_Ordner();
        const QString arbeit = o + arbeitsordner;
        QDir().mkpath(arbeit);
        // The fake browser writes here. The file's existence is the sign that the started program
        // ran to its end.
        const QString ziel = o + QStringLiteral("aufruf");
        // Writes its working folder, the number of its arguments and each
        // argument ending in NUL; the rename makes the file appear complete.
        const QString programm = ausfuehrbar_schreiben(
            o + programmordner + QStringLiteral("/browse"),
            "#!/bin/sh\n"
            "ziel=" + in_Hochkommas(ziel) + "\n"
            "{ pwd -P; printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; }"
            " > \"$ziel.tmp\" && mv \"$ziel.tmp\" \"$ziel\"\n");

        LinuxStarter starter;
        // The result is checked at once, while the output file is polled for, as the program may
        // still be running when the call returns.
        QVERIFY(starter.programm_starten(programm, argumente, arbeit));
        QM_TRY_VERIFY(QFileInfo::exists(ziel));

        const QByteArray ausgabe = Testumgebung::datei_lesen(ziel);
        // The layout is the working folder line, then the argument count line, then the
        // NUL-terminated arguments; z1 and z2 are the two line ends.
        const qsizetype z1 = ausgabe.indexOf('\n');
        const qsizetype z2 = ausgabe.indexOf('\n', z1 + 1);
        // z1 > 0 also rejects an empty folder line.
        QVERIFY(z1 > 0 && z2 > z1);
        // pwd -P prints the physical path, so it is compared with the canonical form of the
        // working folder.
        QCOMPARE(QFile::decodeName(ausgabe.left(z1)), QDir(arbeit).canonicalPath());
        QCOMPARE(ausgabe.mid(z1 + 1, z2 - z1 - 1).toInt(), argumente.size());
        QStringList erhalten;
        QByteArray rest = ausgabe.mid(z2 + 1);
        while (!rest.isEmpty()) {
            const qsizetype null = rest.indexOf('\0');
            QVERIFY(null >= 0);
            erhalten << QString::fromUtf8(rest.left(null));
            rest = rest.mid(null + 1);
        }
        QCOMPARE(erhalten, argumente);
        // Nothing read the address as a command.
        QVERIFY(!QFileInfo::exists(arbeit + QStringLiteral("/beweis")));
        // The row folder and the test's current folder are checked too, because a shell would run
        // touch in whichever folder it happened to be in.
        QVERIFY(!QFileInfo::exists(o + QStringLiteral("beweis")));
        QVERIFY(!QFileInfo::exists(QDir::currentPath() + QStringLiteral("/beweis")));
    }

    // Every row must make programm_starten return false: an empty path, a missing file, a script
    // without execute bits, or a working folder that does not exist.
    void Programm_startet_nicht_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<bool>("arbeitsordner_da");
        QTest::newRow("kein Programm") << "" << true;
        QTest::newRow("Programm fehlt") << "fehlt/browse" << true;
        QTest::newRow("nicht ausfuehrbar") << "text" << true;
        QTest::newRow("Arbeitsordner fehlt") << "prog/browse" << false;
    }
    void Programm_startet_nicht()
    {
        QFETCH(QString, programm);
        QFETCH(bool, arbeitsordner_da);
        const QString o = neuer_Ordner();
        // Both scripts would create a gestartet file if run. The text file is written without the
        // execute bits that ausfuehrbar_schreiben sets.
        Testumgebung::datei_schreiben(o + QStringLiteral("text"), "#!/bin/sh\ntouch gestartet\n");
        ausfuehrbar_schreiben(o + QStringLiteral("prog/browse"), "#!/bin/sh\ntouch gestartet\n");
        const QString arbeit = o + QStringLiteral("arbeit");
        if (arbeitsordner_da)
            QDir().mkpath(arbeit);
        LinuxStarter starter;
        // An empty path is passed as it is, not turned into the row folder itself.
        QVERIFY(!starter.programm_starten(programm.isEmpty() ? programm : o + programm,
                                          {QStringLiteral("https://example.org/")}, arbeit));
    }
};

// Creates the application object and runs each private slot, with each _data slot feeding the test
// of the same name.
QTEST_MAIN(TstStarter)
#include "tst_starter.moc"
