#pragma once
#include <QString>

// A browser's answer to "WWW_GetWindowInfo": the quoted address, a comma,
// the quoted title, and a tail that depends on the browser.
struct Browserantwort
{
    QString url;
    QString titel;
    bool mitTitel = false;  // false: the whole answer is the address, the title stays
};

// Splits an answer by the rules of the browser (dienst "iexplore", "mozilla",
// "netscape", "firefox", "opera"; any other gives an empty title). Never
// reads past the answer.
Browserantwort Browserantwort_zerlegen(const QString &dienst, const QString &antwort);
// The browser a window title names ("iexplore", "firefox", "mozilla",
// "netscape", "opera"), or "" for none. A Chromium-family window (its
// title ends in " - Chromium", " - Google Chrome", ...) gives "iexplore":
// those browsers stand where the program keeps the other browser family.
QString Browser_aus_Fenstertitel(const QString &titel);
