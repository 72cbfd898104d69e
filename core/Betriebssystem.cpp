#include "core/Betriebssystem.h"

std::uint8_t Betriebssystem_Code(int plattform, int major, int minor, int build)
{
    // Only exact versions count: a later build of the same version is another
    // system.
    if (plattform == 1) {
        switch (minor) {
        case 0: return 1;
        case 10: return 2;
        case 90: return 3;
        default: return 0;
        }
    }
    if (plattform == 2) {
        if (major == 4)
            return 4;
        if (major == 5) {
            if (build == 2195)
                return 5;
            if (build == 2600)
                return 6;
        }
    }
    return 0;
}

std::uint8_t Betriebssystem_ermitteln()
{
    // No Windows version of any kind: the list views use their own arrows.
    return 0;
}
