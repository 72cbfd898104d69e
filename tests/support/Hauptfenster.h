#pragma once
#include "mainwindow/Ordnerladen.h"
#include "mainwindow/frmmain.h"
#include "support/Warten.h"

#include <QTest>
#include <QTreeWidget>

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

// The same, shown on screen and exposed (drags and clicks need real
// geometry); null when the window never got exposed.
inline std::unique_ptr<frmmain> Hauptfenster_zeigen(const QStringList &argumente)
{
    auto f = Hauptfenster_oeffnen(argumente);
    f->show();
    if (!QTest::qWaitForWindowExposed(f.get(), Wartezeit))
        return nullptr;
    return f;
}

// The node of a folder key in the main tree, or null.
inline QTreeWidgetItem *Ordnerknoten(frmmain &f, const QString &key)
{
    for (QTreeWidgetItemIterator it(f.tvTreeView); *it; ++it)
        if ((*it)->data(0, Knotenrolle::Schluessel).toString() == key)
            return *it;
    return nullptr;
}

// Selects a folder of the main tree as a click would; false when the tree
// has no node of that key.
inline bool Ordner_anklicken(frmmain &f, const QString &key)
{
    QTreeWidgetItem *k = Ordnerknoten(f, key);
    if (k)
        f.tvTreeView->setCurrentItem(k);
    return k != nullptr;
}
