#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The one table of the browsers the program knows: how their windows are
// told apart (WM_CLASS), what their titles end in, which programs they run
// as and where their profiles live. The window list, the title rules of the
// hotkey and the session files all read it.
struct Browserart
{
    QString familie;       // "Mozilla" or "Chromium"
    QString browser;       // the name shown, "Firefox", "Chromium", ...
    QStringList ordner;    // below the home folder ("~/") or the XDG config folder; none: no session read
    QStringList klassen;   // WM_CLASS parts (lower case) its windows carry
    QStringList namen;     // its name after " - " in its windows' titles, in the order looked for
    QStringList programme; // the file names of its browser process
    // Its windows show a page without a title by the browser's name alone
    // (Firefox); elsewhere the name alone is a window of the browser's own
    // (a profile picker), not a page.
    bool name_allein_ist_Seite = false;
};

namespace Browserarten {

// Every kind, the Mozilla family's first (Firefox before the older
// browsers whose names its titles may hold).
const QList<Browserart> &alle();

// The kinds of one family ("Mozilla", "Chromium").
QList<Browserart> der_Familie(const QString &familie);

// The kind a window's class names (class first, then instance, each by its
// first word and without regard to case); nothing for another program.
std::optional<Browserart> Art_der_Klasse(const QString &instanz, const QString &klasse);

// The kinds a window's class names; every kind when it names none, so an
// unknown class is still judged by its title.
QList<Browserart> zur_Klasse(const QString &instanz, const QString &klasse);

// The window title less a known browser ending (" — Mozilla Firefox",
// " - Chromium", ...; a hyphen, en or em dash before the name); the whole
// title, simplified, when none ends it; empty when the title is the name
// alone of a browser that shows a page without a title so.
QString Seitentitel(const QString &fenstertitel, const QList<Browserart> &arten);

// The title a window of the browsers lists: the part before the first of
// their names that follows a dash, where none ends the title (Firefox adds
// "Private Browsing", Netscape its version). Nothing when no name follows a
// dash and the title is not such a name alone: no page window.
std::optional<QString> Listentitel(const QString &fenstertitel, const QList<Browserart> &arten);

} // namespace Browserarten
