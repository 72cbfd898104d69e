/*
 * Keeps the one installed dialog factory in a function-local static owner; installing another
 * deletes the previous one.
 */
#include "mainwindow/Dialogfabrik.h"

#include <memory>

namespace {
std::unique_ptr<Dialogfabrik> &Fabrik()
{
    static std::unique_ptr<Dialogfabrik> f;
    return f;
}
}  // namespace

Dialogfabrik *Dialoge::fabrik()
{
    return Fabrik().get();
}

void Dialoge::setze_fabrik(Dialogfabrik *f)
{
    Fabrik().reset(f);
}
