#include "core/Druckeinstellungen.h"
