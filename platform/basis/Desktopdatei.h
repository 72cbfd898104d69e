#pragma once
#include <QString>
#include <QStringList>

// Finding the program the desktop has registered for a MIME type: xdg-mime
// names a desktop-file id, the id names a .desktop file below the XDG data
// folders, and the file's Exec= line names the program. Shared by the
// launcher and the file services above it.

// Runs a program without a shell and returns the first line of its output;
// "" when it cannot be started, fails or takes too long.
QString Programmausgabe(const QString &programm, const QStringList &argumente);
// $XDG_DATA_HOME (or ~/.local/share), then $XDG_DATA_DIRS (or
// /usr/local/share:/usr/share).
QStringList XDG_Datenordner();
// The .desktop file of a desktop-file id ("" when none). "vendor-app.desktop"
// may also be "vendor/app.desktop" below applications/; the first data folder
// that holds the id wins.
QString Desktopdatei_finden(const QString &id);
// The words of an Exec= value: string escapes first, then the quoting of the
// desktop entry format; field codes ("%u") are dropped, "%%" is a "%".
QStringList Exec_Woerter(const QString &wert);
// The same with the address put in where a file or URL field code ("%u",
// "%U", "%f", "%F") stands, as one argument; appended when there is none.
QStringList Exec_Woerter_mit(const QString &wert, const QString &url);
// The whole command of the Exec= line for one address (program first);
// empty when there is none. Wrapped programs (flatpak run ..., env ...)
// keep their words.
QStringList Exec_Befehl(const QString &desktopdatei, const QString &url);
// The .desktop file of the program registered for a MIME type; "".
QString Desktopdatei_zu_Mimetyp(const QString &typ);
// The program (first word) of the Exec= line of the [Desktop Entry] group;
// "" when there is none.
QString Exec_Programm(const QString &desktopdatei);
// The program registered for a MIME type ("text/html",
// "x-scheme-handler/http"): `xdg-mime query default`, then the handler's
// .desktop file. "" when none is registered or the file names no program.
QString Programm_zu_Mimetyp(const QString &typ);
