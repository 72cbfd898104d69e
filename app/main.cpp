#include "app/Programmfabrik.h"
#include "mainwindow/frmmain.h"
#include "platform/Bildschirmeinpassung.h"
#include "platform/Eingabetaste.h"
#include "platform/Vordergrund.h"
#include "platform/basis/Einzelinstanz.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quellmark"));
    QApplication::setOrganizationName(QStringLiteral("Quellmark"));
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(QM_VERSION_MAJOR).arg(QM_VERSION_MINOR).arg(QM_VERSION_PATCH));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    // Qt's own dialogs (file dialogs, context menus) speak German too.
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDeutsch);

    // No window or dialog opens larger than the screen or mostly off it.
    Bildschirm::alle_Fenster_einpassen();
    // Return presses the button that has the focus, in every window.
    Tastatur::Eingabetaste_fuer_Knoepfe();

    Einzelinstanz instanz;
    if (instanz.andere_Instanz_laeuft())
        return 0;

    Dialoge::setze_fabrik(new Programmfabrik);

    frmmain fenster;
    // A later start brings this one to the front: while loading that is the
    // start screen or whatever dialog is open, afterwards the main window
    // as it was, maximised or not.
    bool geladen = false;
    Anklopfen_beantworten(instanz, &fenster, [&geladen] { return geladen; });

    QStringList argumente = QApplication::arguments();
    argumente.removeFirst();
    fenster.Form_Load(argumente);
    fenster.show();
    geladen = true;
    return app.exec();
}
