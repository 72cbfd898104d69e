#pragma once
#include "browsers/Fensterfabrik.h"

// The factory the program runs with: every window of every library,
// printing included.
class Programmfabrik : public Fensterfabrik
{
public:
    void Drucken() override;
};
