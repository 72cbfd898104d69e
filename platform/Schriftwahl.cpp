#include "platform/Schriftwahl.h"

#include <QFontDialog>

#include <memory>

std::optional<Schriftangabe> QtSchriftwahl::waehlen(QWidget *eltern, const QString &titel,
                                                   const Schriftangabe &vorgabe)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, vorgabe.schrift, eltern, titel);
    if (!ok)
        return std::nullopt;
    return Schriftangabe{f, vorgabe.farbe};
}

namespace Plattform {

namespace {
std::unique_ptr<Schriftwahl> &schriftwahl_platz()
{
    static std::unique_ptr<Schriftwahl> s;
    return s;
}
}  // namespace

Schriftwahl &schriftwahl()
{
    auto &s = schriftwahl_platz();
    if (!s)
        s = std::make_unique<QtSchriftwahl>();
    return *s;
}

void setze_schriftwahl(Schriftwahl *s)
{
    schriftwahl_platz().reset(s);
}

}  // namespace Plattform
