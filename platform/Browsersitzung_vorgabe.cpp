// Until the session-file readers are in place the program's browser
// session answers nothing: the hotkey and the windows list behave as they
// did without it.
#include "platform/Browsersitzung.h"

#include "platform/basis/Dienstplatz.h"

namespace {

class Ohne_Browsersitzung : public Browsersitzung
{
public:
    std::optional<Browserseite> Seite(const Oberfenster &) override { return std::nullopt; }
    QList<Sitzungsfenster> Fenster_ohne_X11(const QList<Oberfenster> &) override { return {}; }
};

Dienstplatz<Browsersitzung, Ohne_Browsersitzung> browsersitzung_platz;

} // namespace

namespace Plattform {

Browsersitzung &browsersitzung()
{
    return browsersitzung_platz.holen();
}

void setze_browsersitzung(std::unique_ptr<Browsersitzung> b)
{
    browsersitzung_platz.setzen(std::move(b));
}

} // namespace Plattform
