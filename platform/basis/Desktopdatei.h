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
// The program (first word) of the Exec= line of the [Desktop Entry] group;
// "" when there is none.
QString Exec_Programm(const QString &desktopdatei);
// The program registered for a MIME type ("text/html",
// "x-scheme-handler/http"): `xdg-mime query default`, then the handler's
// .desktop file. "" when none is registered or the file names no program.
QString Programm_zu_Mimetyp(const QString &typ);
