#pragma once
#include <QString>

class QWidget;

// Lets the user pick a folder of the file system, for the favourites import
// and export. The dialog opens at Startpfad (with or without a closing "/")
// with Titel as its prompt. Returns the chosen folder without a closing "/"
// ("/" for the root), or "" when the user cancelled.
QString Ordner_waehlen(const QString &Startpfad, const QString &Titel, QWidget *eltern = nullptr);

// Pfad less its last character when that is the separator "/", else Pfad
// as it is ("" stays "").
QString Backslash_entfernen(const QString &Pfad);
