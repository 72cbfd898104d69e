#include "core/Text.h"

QString Text_ersetzen(const QString &Text, const QString &Suchen, const QString &Ersetzen,
                      qint64 Start, qint64 Anzahl, int Vergleich)
{
    if (Suchen.isEmpty() || Anzahl == 0)
        return Text;
    const qint64 laenge = Text.size();
    if (Start > laenge)
        return Text;
    // Anzahl below zero means every occurrence, as "-1" does for the
    // platform's own replace.
    qint64 rest = Anzahl < 0 ? laenge : Anzahl;
    const Qt::CaseSensitivity cs = Vergleich == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;

    // Case-insensitive matching folds one code unit at a time, so a match
    // has the length of Suchen and the text outside it is copied unchanged.
    qsizetype treffer = Text.indexOf(Suchen, Start > 1 ? qsizetype(Start - 1) : 0, cs);
    if (treffer < 0)
        return Text;

    QString ergebnis;
    if (Ersetzen.size() > Suchen.size())
        ergebnis.reserve(Text.size() + (Ersetzen.size() - Suchen.size()) * 4 + 16);
    else
        ergebnis.reserve(Text.size());
    qsizetype gelesen = 0;
    while (treffer >= 0 && rest > 0) {
        ergebnis.append(QStringView(Text).mid(gelesen, treffer - gelesen));
        ergebnis.append(Ersetzen);
        gelesen = treffer + Suchen.size();
        --rest;
        if (rest > 0)
            treffer = Text.indexOf(Suchen, gelesen, cs);
    }
    ergebnis.append(QStringView(Text).mid(gelesen));
    return ergebnis;
}
