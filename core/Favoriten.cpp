#include "core/Favoriten.h"

QList<Favorit> Favoriten_einlesen(const QString &, const std::function<bool()> &)
{
    return {};
}

Exportbericht Favoriten_exportieren(const QString &, const QString &, const QString &,
                                    const std::function<bool()> &,
                                    const std::function<void(int, int)> &)
{
    return {};
}
