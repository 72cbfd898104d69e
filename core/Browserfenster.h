#pragma once
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Which browser windows the program lists and closes, and what a row shows.
// Two families: the Mozilla browsers, and the Chromium browsers in the place
// the program keeps for the other browser.
enum class Browserfamilie { Keine, Mozilla, Chromium };

// A top-level window as the platform reports it.
struct Browserfenster
{
    unsigned long kennung = 0;
    QString instanz;     // WM_CLASS instance
    QString klasse;      // WM_CLASS class
    QString titel;
    QString adresse;     // the page's address (or the address bar's text) where it is known
};

// A listed window: title without the browser's name, address, target folder.
struct Fensterzeile
{
    unsigned long kennung = 0;
    QString titel;
    QString url;
    QString ordnertext;
};

// The family of a window by its WM_CLASS (class first, then instance;
// without regard to case).
Browserfamilie Familie_von(const QString &instanz, const QString &klasse);

// The title a row shows, or nothing when the window is not listed: the part
// before the family's suffix (" - Mozilla Firefox", " - Netscape",
// " - Mozilla", " - Chromium", ...; an em or en dash counts as " - ").
std::optional<QString> Seitentitel(Browserfamilie familie, const QString &fenstertitel);

// What an address bar's text gives as a row's URL: an http, https, ftp or
// file address as it stands; a bare host with or without a path (the
// browsers hide "https://") with "http://" before it; anything else (a
// search the user is typing, "about:" pages, the browser's own pages)
// nothing.
QString Leistenadresse(const QString &text);

// One row per browser window with a title, in the order given, minimised
// ones too; its URL is Leistenadresse() of the window's address.
QList<Fensterzeile> Fensterzeilen(const QList<Browserfenster> &fenster, const QString &ordnertext);

// Closes every window of the family, minimised ones too: the Chromium family in one
// pass; the Mozilla family pass after pass while a pass still finds one of
// its windows, at most three passes, so a window that refuses to close
// does not hold the program. Returns the passes made.
int Familie_schliessen(Browserfamilie familie, const std::function<QList<Browserfenster>()> &auflisten,
                       const std::function<void(unsigned long)> &schliessen);
