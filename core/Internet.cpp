#include "core/Internet.h"

#include "core/Textcodec.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The dead-link check only asks whether a page answers at all: one block
// of the answer is enough.
constexpr qint64 Blockgroesse = 2048;
// Pages and icons are small; a server that sends without end must not fill
// the memory.
constexpr qint64 Hoechstgroesse = qint64(64) * 1024 * 1024;
constexpr int Abfrageabstand_ms = 50;
constexpr int Vorgabe_zeitlimit_ms = 30000;
// A longer extension is left off the temporary file's name.
constexpr qsizetype Endung_hoechstens = 16;

// Access type 1 asks for a direct connection; everything else takes the
// system's proxy settings. A server on this machine is always reached
// directly: no proxy could reach it anyway.
class Proxywahl : public QNetworkProxyFactory
{
public:
    explicit Proxywahl(long zugriffsart) : m_zugriffsart(zugriffsart) {}

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &anfrage) override
    {
        const QString host = anfrage.peerHostName();
        const QHostAddress adresse(host);
        if (m_zugriffsart == 1 || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
            || adresse.isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(anfrage);
    }

private:
    long m_zugriffsart;
};

struct Ergebnis
{
    QByteArray daten;
    QUrl endUrl;
    QString fehler;
    bool ok = false;
};

bool web_schema(const QUrl &u)
{
    const QString schema = u.scheme().toLower();
    return schema == QLatin1String("http") || schema == QLatin1String("https");
}

// An address as the user or a page gives it: without a scheme it is taken
// for "http://"; only http and https are fetched (a "file:" address must
// never read this machine's files).
QUrl Adresse_parsen(const QString &text)
{
    static const QRegularExpression mitSchema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*://"));
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    if (t.startsWith(QLatin1String("//")))
        t.prepend(QLatin1String("http:"));
    else if (!mitSchema.match(t).hasMatch())
        t.prepend(QLatin1String("http://"));
    const QUrl u(t, QUrl::TolerantMode);
    if (!u.isValid() || !web_schema(u) || u.host().isEmpty())
        return {};
    return u;
}

QString Adresse_ungueltig(const QString &text)
{
    return QStringLiteral("Die Adresse \"%1\" ist keine gültige Internetadresse.").arg(text.trimmed());
}

// One request, run to its end in a local event loop so the window system
// keeps turning. koerper null: GET; otherwise POST with that body.
// hoechstens >= 0: only that many bytes are read, then the request ends.
Ergebnis anfragen(const QUrl &url, const QByteArray *koerper, qint64 hoechstens, long zugriffsart,
                  const Internet::Optionen &o)
{
    Ergebnis e;
    if (o.abgebrochen && o.abgebrochen()) {
        e.fehler = QStringLiteral("Der Vorgang wurde abgebrochen.");
        return e;
    }

    QNetworkAccessManager nam;
    nam.setProxyFactory(new Proxywahl(zugriffsart));
    nam.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkRequest anfrage(url);
    anfrage.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(Internet::Agent));
    anfrage.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    anfrage.setMaximumRedirectsAllowed(10);

    QNetworkReply *antwort = nullptr;
    if (koerper) {
        anfrage.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/x-www-form-urlencoded"));
        antwort = nam.post(anfrage, *koerper);
    } else {
        antwort = nam.get(anfrage);
    }

    QEventLoop schleife;
    bool fertig = false;
    bool genug = false;
    bool zuGross = false;
    bool zeitUeberschritten = false;
    bool abgebrochen = false;
    QByteArray daten;

    QObject::connect(antwort, &QNetworkReply::finished, &schleife, [&] {
        fertig = true;
        schleife.quit();
    });
    QObject::connect(antwort, &QNetworkReply::readyRead, &schleife, [&] {
        if (genug || zuGross)
            return;
        daten += antwort->readAll();
        if (hoechstens >= 0 && daten.size() >= hoechstens) {
            daten.truncate(hoechstens);
            genug = true;
            antwort->abort();
        } else if (daten.size() > Hoechstgroesse) {
            zuGross = true;
            antwort->abort();
        }
    });

    const int limit = o.zeitlimit_ms > 0 ? o.zeitlimit_ms : Vorgabe_zeitlimit_ms;
    QTimer frist;
    frist.setSingleShot(true);
    QObject::connect(&frist, &QTimer::timeout, &schleife, [&] {
        zeitUeberschritten = true;
        antwort->abort();
    });
    frist.start(limit);

    QTimer abfrage;
    if (o.abgebrochen) {
        abfrage.setInterval(Abfrageabstand_ms);
        QObject::connect(&abfrage, &QTimer::timeout, &schleife, [&] {
            if (o.abgebrochen()) {
                abgebrochen = true;
                antwort->abort();
            }
        });
        abfrage.start();
    }

    if (!fertig)
        schleife.exec();
    frist.stop();
    abfrage.stop();

    e.endUrl = antwort->url();
    const int status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!genug && !zuGross && !abgebrochen && !zeitUeberschritten)
        daten += antwort->readAll();

    if (status >= 400) {
        const QString grund =
            antwort->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        e.fehler = grund.isEmpty()
                       ? QStringLiteral("Der Server meldet den Fehler %1.").arg(status)
                       : QStringLiteral("Der Server meldet den Fehler %1 (%2).").arg(status).arg(grund);
    } else if (genug) {
        e.ok = true;
    } else if (abgebrochen) {
        e.fehler = QStringLiteral("Der Vorgang wurde abgebrochen.");
    } else if (zeitUeberschritten) {
        e.fehler = QStringLiteral("Der Server hat nicht innerhalb von %1 Sekunden geantwortet.")
                       .arg(QString::number(limit / 1000.0, 'g', 3));
    } else if (zuGross) {
        e.fehler = QStringLiteral("Die Antwort des Servers ist zu groß.");
    } else if (antwort->error() != QNetworkReply::NoError) {
        e.fehler = QStringLiteral("Die Anfrage an %1 ist fehlgeschlagen: %2")
                       .arg(url.host(), antwort->errorString());
    } else {
        e.ok = true;
    }
    if (e.ok)
        e.daten = daten;
    return e;
}

// Attributes of one tag from just after its name; *ende gets the position
// after the closing ">" (or the end of the text). Names are lower case;
// values may stand in double or single quotes or in none.
QHash<QString, QString> Attribute_lesen(const QString &html, qsizetype pos, qsizetype *ende)
{
    QHash<QString, QString> attribute;
    const qsizetype n = html.size();
    const auto leer = [&](qsizetype i) { return i < n && html.at(i).isSpace(); };
    while (pos < n) {
        while (pos < n && (html.at(pos).isSpace() || html.at(pos) == QLatin1Char('/')))
            ++pos;
        if (pos >= n || html.at(pos) == QLatin1Char('>'))
            break;
        const qsizetype nameAnfang = pos;
        while (pos < n && !html.at(pos).isSpace() && html.at(pos) != QLatin1Char('=')
               && html.at(pos) != QLatin1Char('>') && html.at(pos) != QLatin1Char('/'))
            ++pos;
        const QString name = html.mid(nameAnfang, pos - nameAnfang).toLower();
        while (leer(pos))
            ++pos;
        QString wert;
        if (pos < n && html.at(pos) == QLatin1Char('=')) {
            ++pos;
            while (leer(pos))
                ++pos;
            if (pos < n && (html.at(pos) == QLatin1Char('"') || html.at(pos) == QLatin1Char('\''))) {
                const QChar zeichen = html.at(pos);
                const qsizetype schluss = html.indexOf(zeichen, pos + 1);
                const qsizetype bis = schluss < 0 ? n : schluss;
                wert = html.mid(pos + 1, bis - pos - 1);
                pos = schluss < 0 ? n : schluss + 1;
            } else {
                const qsizetype wertAnfang = pos;
                while (pos < n && !html.at(pos).isSpace() && html.at(pos) != QLatin1Char('>'))
                    ++pos;
                wert = html.mid(wertAnfang, pos - wertAnfang);
            }
        }
        if (!name.isEmpty() && !attribute.contains(name))
            attribute.insert(name, wert);
    }
    if (ende)
        *ende = pos < n ? pos + 1 : n;
    return attribute;
}

// The icon address a page names: the first link tag with rel "shortcut
// icon", else the first with rel "icon" (what pages of today write). Other
// rels that merely end in "icon" ("apple-touch-icon") are not the page icon.
QString Symbolverweis_finden(const QString &html)
{
    static const QRegularExpression leerraum(QStringLiteral("\\s+"));
    QString bevorzugt;
    QString sonst;
    qsizetype pos = 0;
    while ((pos = html.indexOf(QLatin1String("<link"), pos, Qt::CaseInsensitive)) >= 0) {
        const qsizetype nach = pos + 5;
        if (nach < html.size() && !html.at(nach).isSpace() && html.at(nach) != QLatin1Char('/')
            && html.at(nach) != QLatin1Char('>')) {
            pos = nach;  // "<linkage>" and the like
            continue;
        }
        qsizetype ende = nach;
        const QHash<QString, QString> attribute = Attribute_lesen(html, nach, &ende);
        pos = ende;
        const QStringList rel =
            attribute.value(QStringLiteral("rel")).toLower().split(leerraum, Qt::SkipEmptyParts);
        if (!rel.contains(QLatin1String("icon")))
            continue;
        QString href = attribute.value(QStringLiteral("href")).trimmed();
        href.replace(QLatin1String("&amp;"), QLatin1String("&"), Qt::CaseInsensitive);
        if (href.isEmpty())
            continue;
        if (rel.contains(QLatin1String("shortcut"))) {
            bevorzugt = href;
            break;
        }
        if (sonst.isEmpty())
            sonst = href;
    }
    return bevorzugt.isEmpty() ? sonst : bevorzugt;
}

}  // namespace

namespace Internet {

QByteArray holen(const QString &url, const Optionen &o, QString *fehler, QString *endUrl)
{
    const QUrl u = Adresse_parsen(url);
    if (!u.isValid()) {
        if (fehler)
            *fehler = Adresse_ungueltig(url);
        return {};
    }
    const Ergebnis e = anfragen(u, nullptr, -1, 0, o);
    if (fehler)
        *fehler = e.fehler;
    if (endUrl)
        *endUrl = e.endUrl.toString(QUrl::FullyEncoded);
    return e.daten;
}

}  // namespace Internet

QString Url_lesen(const QString &Url, long Zugriffsart)
{
    const QUrl u = Adresse_parsen(Url);
    if (!u.isValid())
        return {};
    return Textcodec::dekodieren(anfragen(u, nullptr, -1, Zugriffsart, {}).daten);
}

bool Url_herunterladen(const QString &Url, const QString &Datei, bool Ueberschreiben,
                       const std::function<bool(const QString &temp)> &pruefen,
                       const Internet::Optionen &o, QString *fehler)
{
    const auto scheitern = [fehler](const QString &grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    if (Datei.trimmed().isEmpty())
        return scheitern(QStringLiteral("Es wurde keine Zieldatei angegeben."));
    const QFileInfo ziel(Datei);
    const QString anzeige = QDir::toNativeSeparators(ziel.absoluteFilePath());
    if (ziel.isDir())
        return scheitern(QStringLiteral("\"%1\" ist ein Ordner.").arg(anzeige));
    // Asked before the request: a file that stays needs no download.
    if (ziel.exists() && !Ueberschreiben)
        return scheitern(QStringLiteral("Die Datei \"%1\" existiert bereits.").arg(anzeige));
    const QDir ordner = ziel.absoluteDir();
    if (!ordner.exists())
        return scheitern(QStringLiteral("Der Ordner \"%1\" existiert nicht.")
                             .arg(QDir::toNativeSeparators(ordner.absolutePath())));

    QString grund;
    const QByteArray daten = Internet::holen(Url, o, &grund);
    if (daten.isEmpty())
        return scheitern(grund.isEmpty() ? QStringLiteral("Der Server hat keine Daten geliefert.")
                                         : grund);

    // The bytes are checked in a file of their own beside the target, with
    // the target's extension so a check that goes by it sees the right one;
    // the leading dot keeps it out of folder listings meanwhile. Its name is
    // short whatever the target is called: a name near the limit of 255
    // bytes leaves no room for anything added to it (QSaveFile adds six
    // characters, so it cannot be used here either).
    const QString suffix = ziel.suffix();
    const QString endung = !suffix.isEmpty() && suffix.toUtf8().size() <= Endung_hoechstens
                               ? QLatin1Char('.') + suffix
                               : QString();
    QTemporaryFile temp(ordner.filePath(QStringLiteral(".qm-XXXXXX") + endung));
    temp.setAutoRemove(true);
    errno = 0;
    if (!temp.open()) {
        const int nummer = errno;
        return scheitern(QStringLiteral("Im Ordner \"%1\" kann keine Datei angelegt werden: %2")
                             .arg(QDir::toNativeSeparators(ordner.absolutePath()),
                                  Schreibfehler_Ursache(nummer, temp.errorString())));
    }
    errno = 0;
    if (temp.write(daten) != daten.size() || !temp.flush() || ::fsync(temp.handle()) != 0) {
        const int nummer = errno;
        return scheitern(QStringLiteral("Die geladene Datei konnte nicht gespeichert werden: %1")
                             .arg(Schreibfehler_Ursache(nummer, temp.errorString())));
    }
    // The file that replaces the old one keeps the old one's permissions; a
    // new one gets those of any new file.
    const QString zielpfad = ziel.absoluteFilePath();
    if (::fchmod(temp.handle(), Rechte_fuer_Ersatz(zielpfad)) != 0) {
        const int nummer = errno;
        return scheitern(QStringLiteral("Die geladene Datei konnte nicht gespeichert werden: %1")
                             .arg(Schreibfehler_Ursache(nummer)));
    }
    temp.close();
    if (pruefen && !pruefen(temp.fileName()))
        return scheitern(QStringLiteral("Die geladene Datei hat nicht das erwartete Format."));

    // The checked file takes the target's place in one step: the old file
    // stays whole until then. Without leave to overwrite, a file that came
    // into being during the download stays: link() never replaces.
    const QByteArray von = QFile::encodeName(temp.fileName());
    const QByteArray nach = QFile::encodeName(zielpfad);
    if (!Ueberschreiben) {
        if (::link(von.constData(), nach.constData()) != 0) {
            int nummer = errno;
            // File systems without hard links: the test just before the
            // rename is the best that is left.
            if ((nummer == EPERM || nummer == EOPNOTSUPP || nummer == ENOSYS)
                && !QFileInfo::exists(zielpfad)) {
                if (std::rename(von.constData(), nach.constData()) == 0) {
                    temp.setAutoRemove(false);
                    return QFileInfo::exists(zielpfad);
                }
                nummer = errno;
            }
            if (nummer == EEXIST)
                return scheitern(QStringLiteral("Die Datei \"%1\" existiert bereits.").arg(anzeige));
            return scheitern(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                                 .arg(anzeige, Schreibfehler_Ursache(nummer)));
        }
        // The temporary name goes with the temporary file.
        return QFileInfo::exists(zielpfad);
    }
    if (std::rename(von.constData(), nach.constData()) != 0) {
        const int nummer = errno;
        return scheitern(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                             .arg(anzeige, Schreibfehler_Ursache(nummer)));
    }
    temp.setAutoRemove(false);
    return QFileInfo::exists(zielpfad);
}

QString Post_Anfrage(const QString &Url, bool nurErsterBlock, const QString &Daten,
                     long Zugriffsart, int Port, const QString &Benutzer, const QString &Kennwort,
                     const Internet::Optionen &o)
{
    QUrl u = Adresse_parsen(Url);
    if (!u.isValid())
        return {};
    // An address that names its own port keeps it; the port argument is
    // for addresses without one.
    if (u.port() < 0 && Port > 0 && Port <= 65535 && Port != 80
        && u.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0)
        u.setPort(Port);
    if (!Benutzer.isEmpty())
        u.setUserName(Benutzer);
    if (!Kennwort.isEmpty())
        u.setPassword(Kennwort);
    const QByteArray koerper = Daten.toUtf8();
    const Ergebnis e = anfragen(u, &koerper, nurErsterBlock ? Blockgroesse : -1, Zugriffsart, o);
    return Textcodec::dekodieren(e.daten);
}

QString Symbol_Url_ermitteln(const QString &SeitenUrl, bool &nurServer,
                             const Internet::Optionen &o)
{
    const QUrl seite = Adresse_parsen(SeitenUrl);
    if (!seite.isValid())
        return {};

    const QString pfad = seite.path();
    if (!nurServer && (pfad.isEmpty() || pfad == QLatin1String("/")) && !seite.hasQuery()) {
        // A server alone: its icon lies at the usual place.
        QUrl symbol = seite;
        symbol.setPath(QStringLiteral("/favicon.ico"));
        symbol.setQuery(QString());
        symbol.setFragment(QString());
        return symbol.toString(QUrl::FullyEncoded);
    }

    const Ergebnis e = anfragen(seite, nullptr, -1, 0, o);
    if (!e.ok || e.daten.isEmpty())
        return {};
    const QString href = Symbolverweis_finden(Textcodec::dekodieren(e.daten));
    if (href.isEmpty())
        return {};
    // Relative to where the page really came from, after any redirect.
    const QUrl basis = e.endUrl.isValid() ? e.endUrl : seite;
    QUrl symbol = basis.resolved(QUrl(href, QUrl::TolerantMode));
    if (!symbol.isValid() || !web_schema(symbol) || symbol.host().isEmpty())
        return {};
    symbol.setFragment(QString());
    return symbol.toString(QUrl::FullyEncoded);
}

QString relative_Url_aufloesen(const QString &BasisUrl, const QString &RelativUrl)
{
    QString basis = BasisUrl;
    if (basis.endsWith(QLatin1Char('/')))
        basis.chop(1);

    const QLatin1String hoch("../");
    int anzahl = 0;
    qsizetype letzte = -1;
    for (qsizetype p = RelativUrl.indexOf(hoch); p >= 0; p = RelativUrl.indexOf(hoch, p + 1)) {
        ++anzahl;
        letzte = p;
    }
    if (anzahl == 0) {
        if (basis.isEmpty())
            return RelativUrl;
        return basis + QLatin1Char('/') + RelativUrl;
    }
    const QString rest = RelativUrl.mid(letzte + hoch.size());
    if (basis.isEmpty())
        return rest;

    // Each "../" climbs one "/" back from the end of the base.
    qsizetype treffer = basis.size();
    for (int i = 0; i < anzahl; ++i) {
        if (treffer <= 0)
            return rest;
        treffer = basis.lastIndexOf(QLatin1Char('/'), treffer - 1);
        if (treffer < 0)
            return rest;
    }
    return basis.left(treffer + 1) + rest;
}
