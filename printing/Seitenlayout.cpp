#include "printing/Seitenlayout.h"
