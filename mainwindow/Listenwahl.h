#pragma once

class QComboBox;

// A chooser whose entry is picked from its list only: typed characters are
// dropped, in the closed box and in its open list alike, so Qt's search by
// typing never picks an entry behind the user's back. Arrow keys, Page keys,
// F4, Alt+Down, Enter, Escape and Tab keep working, and a blank opens the
// closed list.
void Nur_aus_Liste_waehlen(QComboBox *box);
