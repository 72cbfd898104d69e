#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// Every network request of the program. Requests block the caller but keep
// the window system turning; each has a time limit and can be cancelled.
// Addresses are parsed with QUrl (http and https, ports).
namespace Internet {

inline constexpr const char *Agent = "Quellmark";

struct Optionen
{
    int zeitlimit_ms = 30000;
    // Asked every few milliseconds while a request runs; true cancels it.
    std::function<bool()> abgebrochen;
};

// Body of a GET, exactly as received; empty on any failure (also an HTTP
// error status). *fehler gets a German reason when given.
QByteArray holen(const QString &url, const Optionen &o = {}, QString *fehler = nullptr,
                 QString *endUrl = nullptr);
}  // namespace Internet

// The body of a GET as text (UTF-8 when valid, else Windows-1252).
QString Url_lesen(const QString &Url, long Zugriffsart = 0);
// Downloads into a file: the bytes are kept exactly (nothing converted,
// nothing appended) and go to a temporary file first; the target is replaced
// only when the download succeeded and `pruefen` (when given) accepts the
// temporary file. An existing file with Ueberschreiben false is kept (false).
bool Url_herunterladen(const QString &Url, const QString &Datei, bool Ueberschreiben,
                       const std::function<bool(const QString &temp)> &pruefen = {},
                       const Internet::Optionen &o = {}, QString *fehler = nullptr);
// A form POST; the answer text (all of it, or the first 2048 bytes only).
QString Post_Anfrage(const QString &Url, bool nurErsterBlock, const QString &Daten,
                     long Zugriffsart = 0, int Port = 80, const QString &Benutzer = {},
                     const QString &Kennwort = {}, const Internet::Optionen &o = {});
// The address of a page's icon, "" when none is found. A server address
// alone gives server + "/favicon.ico" without a request. Relative addresses
// are resolved with QUrl::resolved against the page's final address.
QString Symbol_Url_ermitteln(const QString &SeitenUrl, bool &nurServer,
                             const Internet::Optionen &o = {});
// A base path and a relative address with leading "../" parts joined.
QString relative_Url_aufloesen(const QString &BasisUrl, const QString &RelativUrl);
