#include "mainwindow/Ordnerdialog.h"

#include "platform/Dateidialoge.h"

QString Backslash_entfernen(const QString &Pfad)
{
    return Pfad.endsWith(QLatin1Char('/')) ? Pfad.chopped(1) : Pfad;
}

QString Ordner_waehlen(const QString &Startpfad, const QString &Titel, QWidget *eltern)
{
    // The root keeps its "/": without it the dialog would not know where to open.
    const QString start = Startpfad == QLatin1String("/") ? Startpfad : Backslash_entfernen(Startpfad);
    QString ordner = Plattform::dateidialoge().ordner_waehlen(eltern, Titel, start);
    while (ordner.size() > 1 && ordner.endsWith(QLatin1Char('/')))
        ordner.chop(1);
    return ordner;
}
