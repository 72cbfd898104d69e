// Cache and cookie entries: which files a folder lists and under which
// address, and what a delete may touch.
#include "core/Cacheliste.h"
#include "platform/basis/Papierkorb.h"
#include "platform/basis/Plattform.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>
#include <sys/types.h>

namespace {

QDateTime zeit(int j, int mo, int t, int h, int mi, int s)
{
    return QDateTime(QDate(j, mo, t), QTime(h, mi, s));
}

bool Zeiten_setzen(const QString &pfad, const QDateTime &zugriff, const QDateTime &aenderung)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    return f.setFileTime(zugriff, QFileDevice::FileAccessTime)
           && f.setFileTime(aenderung, QFileDevice::FileModificationTime);
}

bool Rohr_anlegen(const QString &pfad)
{
    return ::mkfifo(QFile::encodeName(pfad).constData(), 0600) == 0;
}

// Everything below a folder, relative and in name order, without opening
// anything but regular files (a FIFO would block a reader): "/" after
// folders, "@" and the target after links, "|" after other special files,
// "=" and the bytes in hex after files.
QStringList Inventar(const QString &ordner, const QString &praefix = QString())
{
    QStringList l;
    const QStringList namen =
        QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &n : namen) {
        const QString pfad = ordner + QLatin1Char('/') + n;
        struct stat st;
        if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
            continue;
        if (S_ISLNK(st.st_mode))
            l << praefix + n + QLatin1Char('@') + QFile::symLinkTarget(pfad);
        else if (S_ISDIR(st.st_mode))
            l << praefix + n + QLatin1Char('/') << Inventar(pfad, praefix + n + QLatin1Char('/'));
        else if (S_ISREG(st.st_mode))
            l << praefix + n + QLatin1Char('=') + QString::fromLatin1(Testumgebung::datei_lesen(pfad).toHex());
        else
            l << praefix + n + QLatin1Char('|');
    }
    return l;
}

}  // namespace

class TstCacheliste : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;
    int m_nr = 0;
    QString m_cache;   // the folder listed and deleted in
    QString m_aussen;  // a folder beside it that links point into
    FakePapierkorb *m_korb = nullptr;

    QString einsetzen(QString pfad) const
    {
        pfad.replace(QLatin1String("{C}"), m_cache);
        pfad.replace(QLatin1String("{A}"), m_aussen);
        pfad.replace(QLatin1String("{AN}"), QFileInfo(m_aussen).fileName());
        pfad.replace(QLatin1String("{HOME}"), QDir::homePath());
        pfad.replace(QLatin1String("{TMP}"), m_umgebung.pfad());
        return pfad;
    }

    QStringList relativ(const QList<Cacheeintrag> &l) const
    {
        QStringList r;
        for (const Cacheeintrag &e : l)
            r << QDir(m_cache).relativeFilePath(e.datei);
        return r;
    }

private slots:
    void init()
    {
        ++m_nr;
        m_cache = m_umgebung.neuer_Ordner(QStringLiteral("cache%1").arg(m_nr));
        m_aussen = m_umgebung.neuer_Ordner(QStringLiteral("aussen%1").arg(m_nr));
        auto korb = std::make_unique<FakePapierkorb>(m_umgebung.neuer_Ordner(QStringLiteral("korb%1").arg(m_nr)));
        m_korb = korb.get();
        Plattform::setze_papierkorb(std::move(korb));
    }
    void cleanup() { Plattform::setze_papierkorb(nullptr); }

    // ------------------------------------------------------------ listing

    void einlesen()
    {
        Testumgebung::datei_schreiben(m_cache + QStringLiteral("/a.bin"), QByteArray("\x00\x01\x02", 3));
        Testumgebung::datei_schreiben(m_cache + QStringLiteral("/.versteckt"), "v");
        Testumgebung::datei_schreiben(m_cache + QStringLiteral("/sub/tief/b.txt"), "b");
        Testumgebung::datei_schreiben(m_cache + QStringLiteral("/kurz.url"),
                                      "[InternetShortcut]\r\nURL=http://kurz.example/\r\n");
        Testumgebung::datei_schreiben(m_cache + QStringLiteral("/ziel"), "https://erste.example/p?x=1\r\nmehr");
        Testumgebung::datei_schreiben(m_cache + QStringLiteral("/leer"), "");
        Testumgebung::datei_schreiben(m_aussen + QStringLiteral("/geheim.txt"), "http://geheim.example/\n");
        Testumgebung::datei_schreiben(m_aussen + QStringLiteral("/drin.txt"), "d");
        QVERIFY(QFile::link(m_aussen + QStringLiteral("/geheim.txt"), m_cache + QStringLiteral("/link_datei")));
        QVERIFY(QFile::link(m_aussen, m_cache + QStringLiteral("/link_ordner")));
        QVERIFY(QFile::link(m_cache + QStringLiteral("/nix"), m_cache + QStringLiteral("/kaputt")));
        QVERIFY(QFile::link(m_cache, m_cache + QStringLiteral("/sub/schleife")));
        // A FIFO nobody writes to: opening it to read would wait for ever.
        QVERIFY(Rohr_anlegen(m_cache + QStringLiteral("/rohr")));
        const QDateTime zugriff = zeit(2019, 1, 2, 3, 4, 5);
        const QDateTime aenderung = zeit(2020, 3, 4, 5, 6, 7);
        QVERIFY(Zeiten_setzen(m_cache + QStringLiteral("/a.bin"), zugriff, aenderung));

        const QList<Cacheeintrag> l = Cache_einlesen(m_cache);
        QCOMPARE(relativ(l), (QStringList{".versteckt", "a.bin", "kurz.url", "leer", "sub/tief/b.txt", "ziel"}));
        QStringList urls;
        for (const Cacheeintrag &e : l)
            urls << e.url;
        const auto datei = [&](const QString &n) { return QUrl::fromLocalFile(m_cache + QLatin1Char('/') + n).toString(); };
        QCOMPARE(urls, (QStringList{datei(".versteckt"), datei("a.bin"), "http://kurz.example/", datei("leer"),
                                    datei("sub/tief/b.txt"), "https://erste.example/p?x=1"}));
        QCOMPARE(l.at(1).zugriff, zugriff);
        QCOMPARE(l.at(1).aenderung, aenderung);
        QVERIFY(l.at(1).datei.startsWith(QLatin1Char('/')));

        // A trailing "/" or a link to the folder lists the same files.
        QCOMPARE(relativ(Cache_einlesen(m_cache + QLatin1Char('/'))), relativ(l));
        const QString zeiger = m_umgebung.pfad() + QStringLiteral("/zeiger%1").arg(m_nr);
        QVERIFY(QFile::link(m_cache, zeiger));
        QCOMPARE(Cache_einlesen(zeiger).size(), l.size());
    }

    void nichtsZuLesen_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::newRow("nicht eingestellt") << "";
        QTest::newRow("relativ") << "cache";
        QTest::newRow("fehlt") << "{C}/fehlt";
        QTest::newRow("eine Datei") << "{C}/datei.txt";
        QTest::newRow("leerer Ordner") << "{C}/leer";
    }
    void nichtsZuLesen()
    {
        QFETCH(QString, ordner);
        Testumgebung::datei_schreiben(m_cache + QStringLiteral("/datei.txt"), "x");
        QDir().mkpath(m_cache + QStringLiteral("/leer"));
        // A relative path must not be taken from the current folder.
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(m_umgebung.pfad());
        QDir().mkpath(QStringLiteral("cache"));
        Testumgebung::datei_schreiben(QStringLiteral("cache/relativ.txt"), "r");
        const QList<Cacheeintrag> l = Cache_einlesen(einsetzen(ordner));
        QDir::setCurrent(vorher);
        QVERIFY(l.isEmpty());
    }

    void eigeneUrl_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("url");  // "" = the file's own "file:" URL

        QTest::newRow("Verknüpfung") << QByteArray("[InternetShortcut]\r\nURL=http://a.example/x\r\n")
                                     << "http://a.example/x";
        QTest::newRow("Verknüpfung klein, Leerzeilen, Anführungszeichen")
            << QByteArray("\r\n  \r\n[internetshortcut]\nIconIndex=0\nurl = \"https://b.example/\"\n")
            << "https://b.example/";
        QTest::newRow("Verknüpfung mit BOM")
            << QByteArray("\xEF\xBB\xBF[InternetShortcut]\r\nURL=http://bom.example/\r\n") << "http://bom.example/";
        QTest::newRow("Verknüpfung Windows-1252")
            << QByteArray("[InternetShortcut]\r\nURL=http://m\xFCnchen.example/\r\n")
            << QString::fromUtf8("http://münchen.example/");
        QTest::newRow("erster URL-Schlüssel gilt")
            << QByteArray("[InternetShortcut]\r\nURL=http://eins.example/\r\nURL=http://zwei.example/\r\n")
            << "http://eins.example/";
        QTest::newRow("URL erst in anderer Sektion")
            << QByteArray("[InternetShortcut]\r\nIconIndex=0\r\n[Anders]\r\nURL=http://nein.example/\r\n") << "";
        QTest::newRow("Verknüpfung mit leerer URL") << QByteArray("[InternetShortcut]\r\nURL=\r\n") << "";
        QTest::newRow("Sektion nicht zuerst") << QByteArray("Text\r\n[InternetShortcut]\r\nURL=http://c.example/\r\n")
                                             << "";
        QTest::newRow("erste Zeile http") << QByteArray("http://d.example/a?b=1\r\nzweite") << "http://d.example/a?b=1";
        QTest::newRow("erste Zeile HTTPS groß") << QByteArray("  HTTPS://E.example/  \n") << "HTTPS://E.example/";
        QTest::newRow("Leerzeichen in der Adresse") << QByteArray("http://f.example/a b\n") << "";
        QTest::newRow("Tabulator in der Adresse") << QByteArray("http://f.example/a\tb\n") << "";
        QTest::newRow("nur das Schema") << QByteArray("http://\n") << "";
        QTest::newRow("ohne Host") << QByteArray("http://:80/pfad\n") << "";
        QTest::newRow("ungültiger Host") << QByteArray("http://[x/\n") << "";
        QTest::newRow("ftp") << QByteArray("ftp://g.example/\n") << "";
        QTest::newRow("Adresse in der zweiten Zeile") << QByteArray("Text\nhttp://h.example/\n") << "";
        QTest::newRow("binär davor") << QByteArray("\x00http://i.example/", 18) << "";
        QTest::newRow("leer") << QByteArray() << "";
        // Only whole lines of the first 4 KiB count: no cut address.
        QTest::newRow("Zeile länger als der Kopf")
            << QByteArray("http://j.example/") + QByteArray(5000, 'a') << "";
    }
    void eigeneUrl()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, url);
        const QString pfad = Testumgebung::datei_schreiben(m_cache + QStringLiteral("/eintrag"), inhalt);
        const QList<Cacheeintrag> l = Cache_einlesen(m_cache);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().url, url.isEmpty() ? QUrl::fromLocalFile(pfad).toString() : url);
    }

    // Looking into a file for its address must not change the last access
    // the list shows: an access time older than the last change is one a
    // plain read would renew.
    void zugriffBleibt()
    {
        const QString pfad = Testumgebung::datei_schreiben(m_cache + QStringLiteral("/k.url"),
                                                           "[InternetShortcut]\r\nURL=http://k.example/\r\n");
        const QDateTime zugriff = zeit(2001, 2, 3, 4, 5, 6);
        const QDateTime aenderung = zeit(2022, 5, 6, 7, 8, 9);
        QVERIFY(Zeiten_setzen(pfad, zugriff, aenderung));
        for (int mal = 0; mal < 2; ++mal) {
            const QList<Cacheeintrag> l = Cache_einlesen(m_cache);
            QCOMPARE(l.size(), 1);
            QCOMPARE(l.first().url, QStringLiteral("http://k.example/"));
            QCOMPARE(l.first().zugriff, zugriff);
        }
        QCOMPARE(QFileInfo(pfad).lastRead(), zugriff);
    }

    // ----------------------------------------------------------- deleting

    void loeschen_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("ausgang");   // "geloescht", "nicht" or "fort"
        QTest::addColumn<QString>("weg");       // the inventory line that goes; "" none
        QTest::addColumn<bool>("papierkorb");   // went to the trash
        QTest::addColumn<bool>("scheitern");    // the trash refuses

        QTest::newRow("Datei") << "{C}/datei.txt" << "geloescht" << "datei.txt=78" << true << false;
        QTest::newRow("Datei im Unterordner") << "{C}/sub/tief.txt" << "geloescht" << "sub/tief.txt=74" << true << false;
        QTest::newRow("Datei über ../ im Ordner") << "{C}/sub/../datei.txt" << "geloescht" << "datei.txt=78"
                                                  << true << false;
        QTest::newRow("Verweis auf Datei draußen") << "{C}/link_datei" << "geloescht"
                                                  << "link_datei@{A}/ziel.txt" << false << false;
        QTest::newRow("Verweis auf Ordner draußen") << "{C}/link_ordner" << "geloescht" << "link_ordner@{A}"
                                                   << false << false;
        QTest::newRow("kaputter Verweis") << "{C}/kaputt" << "geloescht" << "kaputt@{C}/nix" << false << false;
        QTest::newRow("durch Verweis hinaus") << "{C}/link_ordner/ziel.txt" << "nicht" << "" << false << false;
        QTest::newRow("mit .. hinaus") << "{C}/sub/../../{AN}/ziel.txt" << "nicht" << "" << false << false;
        QTest::newRow("draußen") << "{A}/ziel.txt" << "nicht" << "" << false << false;
        QTest::newRow("FIFO") << "{C}/rohr" << "nicht" << "" << false << false;
        QTest::newRow("Unterordner") << "{C}/sub" << "nicht" << "" << false << false;
        QTest::newRow("der Ordner selbst") << "{C}" << "nicht" << "" << false << false;
        QTest::newRow("der Ordner mit Strich") << "{C}/" << "nicht" << "" << false << false;
        QTest::newRow("relativ") << "datei.txt" << "nicht" << "" << false << false;
        QTest::newRow("schon fort") << "{C}/gibtsnicht" << "fort" << "" << false << false;
        QTest::newRow("Papierkorb verweigert") << "{C}/datei.txt" << "nicht" << "" << false << true;
    }
    void loeschen()
    {
        QFETCH(QString, datei);
        QFETCH(QString, ausgang);
        QFETCH(QString, weg);
        QFETCH(bool, papierkorb);
        QFETCH(bool, scheitern);

        Testumgebung::datei_schreiben(m_cache + QStringLiteral("/datei.txt"), "x");
        Testumgebung::datei_schreiben(m_cache + QStringLiteral("/sub/tief.txt"), "t");
        Testumgebung::datei_schreiben(m_aussen + QStringLiteral("/ziel.txt"), "z");
        QVERIFY(QFile::link(m_aussen + QStringLiteral("/ziel.txt"), m_cache + QStringLiteral("/link_datei")));
        QVERIFY(QFile::link(m_aussen, m_cache + QStringLiteral("/link_ordner")));
        QVERIFY(QFile::link(m_cache + QStringLiteral("/nix"), m_cache + QStringLiteral("/kaputt")));
        QVERIFY(Rohr_anlegen(m_cache + QStringLiteral("/rohr")));
        m_korb->scheitern = scheitern;
        QStringList erwartet = Inventar(m_cache);
        const QStringList aussen = Inventar(m_aussen);
        if (!weg.isEmpty())
            QVERIFY2(erwartet.removeOne(einsetzen(weg)), qPrintable(einsetzen(weg)));

        const QString pfad = einsetzen(datei);
        const Cacheloeschung r = Cache_loeschen(m_cache, {pfad}, QString());
        QVERIFY2(r.abgelehnt.isEmpty(), qPrintable(r.abgelehnt));
        QCOMPARE(r.geloescht, ausgang == QLatin1String("geloescht") ? 1 : 0);
        QCOMPARE(r.nicht_geloescht, ausgang == QLatin1String("nicht") ? QStringList{pfad} : QStringList{});
        QCOMPARE(Inventar(m_cache), erwartet);
        QCOMPARE(Inventar(m_aussen), aussen);
        // A link never goes to the trash: only the link is gone, for good.
        QCOMPARE(m_korb->weggeworfen.size() - (scheitern ? 1 : 0), papierkorb ? 1 : 0);
    }

    void mehrereDateien()
    {
        Testumgebung::datei_schreiben(m_cache + QStringLiteral("/a"), "a");
        Testumgebung::datei_schreiben(m_cache + QStringLiteral("/b"), "b");
        Testumgebung::datei_schreiben(m_aussen + QStringLiteral("/c"), "c");
        const QStringList dateien{m_cache + QStringLiteral("/a"), m_aussen + QStringLiteral("/c"),
                                  m_cache + QStringLiteral("/b"), m_cache + QStringLiteral("/a")};
        const Cacheloeschung r = Cache_loeschen(m_cache + QLatin1Char('/'), dateien, QString());
        QCOMPARE(r.geloescht, 2);
        QCOMPARE(r.nicht_geloescht, QStringList{m_aussen + QStringLiteral("/c")});
        QVERIFY(Inventar(m_cache).isEmpty());
        QCOMPARE(Inventar(m_aussen), QStringList{"c=63"});
    }

    void leeren_data()
    {
        QTest::addColumn<QString>("sammlung");  // "" none open
        QTest::newRow("frei") << "";
        QTest::newRow("Ordner hält die Sammlung") << "{C}/samm/Links.qkd";
    }
    // Emptying the whole folder: regular files to the trash, links unlinked,
    // everything else left where it is.
    void leeren()
    {
        QFETCH(QString, sammlung);
        Testumgebung::datei_schreiben(m_cache + QStringLiteral("/datei.txt"), "x");
        Testumgebung::datei_schreiben(m_cache + QStringLiteral("/.versteckt"), "v");
        Testumgebung::datei_schreiben(m_cache + QStringLiteral("/sub/tief.txt"), "t");
        QDir().mkpath(m_cache + QStringLiteral("/sub/leer"));
        Testumgebung::datei_schreiben(m_aussen + QStringLiteral("/ziel.txt"), "z");
        QVERIFY(QFile::link(m_aussen + QStringLiteral("/ziel.txt"), m_cache + QStringLiteral("/link_datei")));
        QVERIFY(QFile::link(m_aussen, m_cache + QStringLiteral("/sub/link_ordner")));
        QVERIFY(QFile::link(m_cache + QStringLiteral("/nix"), m_cache + QStringLiteral("/kaputt")));
        QVERIFY(Rohr_anlegen(m_cache + QStringLiteral("/rohr")));
        const QString qkd = einsetzen(sammlung);
        if (!qkd.isEmpty())
            Sammlungsbau::anlegen(QFileInfo(qkd).absolutePath(), QFileInfo(qkd).completeBaseName());
        const QStringList vorher = Inventar(m_cache);
        const QStringList aussen = Inventar(m_aussen);

        const Cacheloeschung r = Cache_leeren(m_cache, qkd);
        QCOMPARE(Inventar(m_aussen), aussen);
        if (!qkd.isEmpty()) {
            QVERIFY(r.abgelehnt.contains(QStringLiteral("Linkdatenbank")));
            QCOMPARE(Inventar(m_cache), vorher);
            return;
        }
        QVERIFY2(r.abgelehnt.isEmpty(), qPrintable(r.abgelehnt));
        QCOMPARE(r.geloescht, 6);
        QVERIFY(r.nicht_geloescht.isEmpty());
        QCOMPARE(Inventar(m_cache), (QStringList{"rohr|", "sub/", "sub/leer/"}));
        QCOMPARE(m_korb->weggeworfen.size(), 3);
    }

    void ablehnen_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("sammlung");  // "" none open; relative: below {TMP}
        QTest::addColumn<QString>("grund");     // part of the reason; "" = deleted

        QTest::newRow("nicht eingestellt") << "" << "" << "kein Ordner eingestellt";
        QTest::newRow("nur Leerzeichen") << "  " << "" << "kein Ordner eingestellt";
        QTest::newRow("Leerzeichen am Ende") << "{C} " << "" << "Leerzeichen";
        QTest::newRow("relativ") << "cache" << "" << "kein vollständiger Pfad";
        QTest::newRow("fehlt") << "{C}/fehlt" << "" << "kein vorhandener Ordner";
        QTest::newRow("Datei statt Ordner") << "{C}/opfer.txt" << "" << "kein vorhandener Ordner";
        QTest::newRow("Wurzel") << "/" << "" << "Stammverzeichnis";
        QTest::newRow("Heimordner") << "{HOME}" << "" << "Stammverzeichnis";
        QTest::newRow("hält den Heimordner") << "{TMP}" << "" << "Stammverzeichnis";
        QTest::newRow("Datenordner der Sammlung") << "{C}" << "{C}/../{CN}.qkd" << "Linkdatenbank";
        QTest::newRow("hält die Sammlung") << "{C}" << "{C}/samm/Links.qkd" << "Linkdatenbank";
        QTest::newRow("in der Sammlung") << "{C}" << "{C}/../{CN}.qkd#Unter" << "Linkdatenbank";
        QTest::newRow("Sammlung anderswo") << "{C}" << "{A}/samm/Links.qkd" << "";
    }
    void ablehnen()
    {
        QFETCH(QString, ordner);
        QFETCH(QString, sammlung);
        QFETCH(QString, grund);

        // The victim lies in the folder asked for wherever that is a folder
        // of the test, else in the cache folder.
        sammlung.replace(QLatin1String("{CN}"), QFileInfo(m_cache).fileName());
        QString zielordner = einsetzen(ordner);
        QString qkd = einsetzen(sammlung);
        if (qkd.endsWith(QLatin1String("#Unter"))) {
            qkd.chop(6);
            zielordner = m_cache + QStringLiteral("/Unter");
        }
        if (!qkd.isEmpty()) {
            const QFileInfo f(qkd);
            Sammlungsbau::anlegen(f.absolutePath(), f.completeBaseName());
            qkd = QFileInfo(qkd).absoluteFilePath();
            QVERIFY(QFile::exists(qkd));
        }
        QDir().mkpath(m_cache + QStringLiteral("/Unter"));
        const QString opfer = Testumgebung::datei_schreiben(m_cache + QStringLiteral("/opfer.txt"), "o");
        const QString unter = Testumgebung::datei_schreiben(m_cache + QStringLiteral("/Unter/opfer.txt"), "u");
        const QString ziel = zielordner == m_cache + QStringLiteral("/Unter") ? unter : opfer;
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(m_umgebung.pfad());
        QDir().mkpath(QStringLiteral("cache"));
        const Cacheloeschung r = Cache_loeschen(zielordner, {ziel}, qkd);
        QDir::setCurrent(vorher);
        if (grund.isEmpty()) {
            QVERIFY2(r.abgelehnt.isEmpty(), qPrintable(r.abgelehnt));
            QCOMPARE(r.geloescht, 1);
            QVERIFY(!QFile::exists(ziel));
            return;
        }
        QVERIFY2(r.abgelehnt.contains(grund), qPrintable(r.abgelehnt));
        QCOMPARE(r.geloescht, 0);
        QVERIFY(r.nicht_geloescht.isEmpty());
        QVERIFY(QFile::exists(ziel));
        QVERIFY(m_korb->weggeworfen.isEmpty());
    }
};

QTEST_MAIN(TstCacheliste)
#include "tst_cacheliste.moc"
