#pragma once
// Texts and settings access that the files of the main window share; no
// other part of the program includes this.
#include "core/Programmeinstellungen.h"
#include "platform/basis/Einstellungsspeicher.h"
#include "platform/basis/Plattform.h"

#include <QString>

namespace Fensterintern {

inline const QString StdBrowser = QStringLiteral("mit Std. Browser öffnen");
inline const QString NeuesFenster = QStringLiteral("mit Std. Br. in neuen F. öffnen");
inline const QString KeinPfadTitel = QStringLiteral("Keinen Speicherpfad ausgewählt");
inline const QString Dateifilter = QStringLiteral("Quellmark File(*.qkd)|*.qkd");

inline QString Lesen(const QString &schluessel, const QString &vorgabe)
{
    return Plattform::einstellungen().lesen(QString::fromLatin1(Einstellung::Sektion), schluessel,
                                            vorgabe);
}

inline void Schreiben(const QString &schluessel, const QString &wert)
{
    Plattform::einstellungen().schreiben(QString::fromLatin1(Einstellung::Sektion), schluessel, wert);
}

}  // namespace Fensterintern
