#pragma once
#include <QString>

// Replaces occurrences of Suchen by Ersetzen in Text, at most Anzahl of them,
// searching from character position Start (1-based); Vergleich 0 compares
// exactly, any other value without regard to case (characters outside the
// matches keep their case). The text before Start is kept; Start below 1
// counts as 1; Anzahl below 0 means every occurrence. Matches never overlap
// and a replacement is not searched again. Linear in the length of the text.
QString Text_ersetzen(const QString &Text, const QString &Suchen, const QString &Ersetzen,
                      qint64 Start = 1, qint64 Anzahl = 2147483647, int Vergleich = 0);

// Exchanges two strings without copying their characters.
inline void Strings_tauschen(QString &A, QString &B) noexcept { A.swap(B); }
