#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The browsers whose session files are read: how their windows are told
// apart (WM_CLASS) and where their profiles live.
struct Browserart
{
    QString familie;       // "Mozilla" or "Chromium"
    QString browser;       // the name shown, "Firefox", "Chromium", ...
    QStringList ordner;    // below the home folder ("~/") or the XDG config folder
    QStringList klassen;   // WM_CLASS parts (lower case) its windows carry
    QStringList endungen;  // what its windows' titles end in after the page title
};

namespace Browserarten {

const QList<Browserart> &alle();

// The kinds a window's class names; every kind when it names none, so an
// unknown class is still judged by its title.
QList<Browserart> zur_Klasse(const QString &instanz, const QString &klasse);

// The window title less a known browser ending (" — Mozilla Firefox",
// " - Chromium", ...); the whole title, simplified, when none ends it;
// empty when the title is the browser's name alone.
QString Seitentitel(const QString &fenstertitel, const QList<Browserart> &arten);

} // namespace Browserarten
