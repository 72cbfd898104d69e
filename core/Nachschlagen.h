#pragma once
#include "core/Linkeintrag.h"
#include <QByteArray>
#include <QDateTime>

// Index of the first link whose title equals the text exactly, or (nachTitel
// false) whose address equals it without regard to case; -1 when none.
int Link_suchen(const Linkliste_t &liste, const QString &Suchtext, bool nachTitel);
// Index of the first browser whose label (or path) equals the text; -1.
int Browser_suchen(const QList<Browsereintrag> &liste, const QString &Suchtext,
                   bool nachBezeichnung);
// The shortcut's name (without ".url") of "FileGroupDescriptor" drop data;
// "" when there is none.
QString Titel_aus_FileGroupDescriptor(const QByteArray &daten);
// A Windows file time (100 ns since 1601, UTC) as local time, seconds kept.
QDateTime FileTime_in_Datum(quint64 filetime);
inline int Bool_zu_Zahl(bool Wert) { return Wert ? 1 : 0; }
