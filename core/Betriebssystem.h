#pragma once
#include <cstdint>

// The operating-system code the list views choose their header arrows by:
// 1 Windows 95, 2 98, 3 ME, 4 NT 4, 5 2000 (build 2195), 6 XP (build 2600),
// 0 anything else. Linux is "anything else".
std::uint8_t Betriebssystem_Code(int plattform, int major, int minor, int build);
std::uint8_t Betriebssystem_ermitteln();
