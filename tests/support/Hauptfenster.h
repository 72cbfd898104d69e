#pragma once
#include "mainwindow/frmmain.h"

#include <QStringList>
#include <memory>

// The main window as the tests open it: at a size that shows tree and list
// side by side, loaded from the given command line (mostly just the
// collection file).
//
// Header-only: only the main window and dialog tests link the main window.
inline std::unique_ptr<frmmain> Hauptfenster_oeffnen(const QStringList &argumente)
{
    auto f = std::make_unique<frmmain>();
    f->resize(900, 600);
    f->Form_Load(argumente);
    return f;
}
