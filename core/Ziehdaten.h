#pragma once
#include <QString>
#include <QStringList>

class QMimeData;

// What a browser drops when a link is dragged out of it. Linux browsers offer
// "text/x-moz-url" (UTF-16: address, line break, title), "text/uri-list",
// "_NETSCAPE_URL" (address, line break, title) and "text/plain".
struct Gezogener_Link
{
    QString url;    // the first address only, control characters removed
    QString titel;  // "" when the drop names none
};

// The MIME types a drop must offer to be taken as a link.
QStringList Link_Mimetypen();
// True when the drop holds a web address (http, https or ftp with a host, or
// a bare "www." address): text or files dragged from elsewhere are no links.
bool ist_Linkdrop(const QMimeData *daten);
Gezogener_Link Link_aus_Ziehdaten(const QMimeData *daten);
