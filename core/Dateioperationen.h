#pragma once
#include <QString>
#include <QStringList>

// File, folder and path services. A folder key is an absolute path ending in
// "/" (the separator of this platform; the names keep the program's words).

// Moves a file or a whole folder to the trash. True on success; the path is
// left alone on failure. "", "/" and the home folder are refused.
bool Datei_loeschen(const QString &Pfad, int Fortschritt = 0);
// True when a file or folder of that path exists.
bool Datei_vorhanden(const QString &Pfad);
// The program registered for the file's type ("" when none): xdg-mime and the
// handler's .desktop file.
QString Programm_zu_Datei(const QString &Pfad);
// The text up to and including the last "/"; "/" when there is none.
QString Verzeichnis_aus_Pfad(const QString &Pfad);
// The text after the last "/"; the whole text when there is none.
QString Dateiname_aus_Pfad(const QString &Pfad);
// Path of a special folder by the shell's id (6 favourites, 26 application
// data, 32 cache, 33 cookies); "" when unknown.
QString Spezialordner_Pfad(int CSIDL);
// Creation date ("dd.MM.yyyy") and time ("HH:mm:ss") of a folder; the time of
// its last change where the file system keeps no birth time. False when the
// folder does not exist.
bool Ordner_Erstelldatum(const QString &Pfad, QString &Datum, QString &Zeit);
// Appends "/" unless the path ends with it.
QString Pfad_mit_Backslash(const QString &Pfad);
// Copies a file or a whole folder (with sub-folders) to the path Ziel (the
// copy's own name, not a folder to copy into); missing folders on the way are
// made, an existing file is replaced, an existing folder receives the copied
// entries. Symbolic links are copied as links, never followed. False when
// anything could not be copied, and for a copy onto or into itself.
bool Datei_kopieren(const QString &Quelle, const QString &Ziel);
// The text cut to at most `grenze` bytes in UTF-8, between characters (a
// surrogate pair stays whole).
QString Utf8_gekuerzt(const QString &s, qsizetype grenze);

// Double quote becomes "'", then "/ \ : * < > | ?" are removed; control
// characters become blanks. Never leaves "", "." or ".." (they become "_"),
// nor a name longer than 255 bytes in UTF-8 (cut between characters).
void Dateiname_bereinigen(QString &Name);
// True for names a user or an import may not give a folder or file of a
// collection: "", ".", "..", "Links.dat", "tmpLinks.dat", "Data.ini" (any case).
bool Dateiname_reserviert(const QString &Name);
// Every folder (ending in "/") below Ordner, Ordner included, that holds a
// file whose upper-case name equals Dateiname (or any file for "*"), once per
// matching file. Symbolic links are skipped, never followed.
void Dateien_suchen_rekursiv(const QString &Ordner, const QString &Dateiname, QStringList &Liste);
// The same test in Ordner alone, appending the upper-case file names.
void Dateien_auflisten(const QString &Ordner, const QString &Dateiname, QStringList &Liste);
// Appends Ordner with "/" and every folder below it, depth first; nothing
// when Ordner is no folder. Symbolic links below Ordner are skipped.
void Unterordner_sammeln(QStringList &Liste, const QString &Ordner);
// Liste becomes Wurzel and every folder below it, depth first.
void Ordnerliste_erstellen(const QString &Wurzel, QStringList &Liste);
// Opens a file or folder with the desktop's handler.
bool Datei_oeffnen(const QString &Pfad);
// The file of that name in the folder: the exact name when it exists, else an
// entry whose name matches without regard to case, else the exact name (for
// creating). Ordner ends with "/".
QString Datei_im_Ordner(const QString &Ordner, const QString &Name);
// "Diese Einträge konnten nicht gelöscht werden:" and the paths, one a line
// in the platform's notation, at most 15 and then how many more: what the
// commands that delete in a folder tell the user.
QString Nicht_geloeschte_Eintraege(const QStringList &Pfade);
