#include "core/Druckliste.h"
