#include "dialogs/Standarddialoge.h"
#include "mainwindow/frmmain.h"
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

    Einzelinstanz instanz;
    if (instanz.andere_Instanz_laeuft())
        return 0;

    Dialoge::setze_fabrik(new Standarddialoge);

    frmmain fenster;
    bool geladen = false;
    QObject::connect(&instanz, &Einzelinstanz::angeklopft, &fenster, [&fenster, &geladen] {
        // While loading (start screen, first-start dialog) the window is not
        // there yet; afterwards it comes back as it was, maximised or not.
        if (!geladen)
            return;
        fenster.setWindowState(fenster.windowState() & ~Qt::WindowMinimized);
        fenster.show();
        fenster.raise();
        fenster.activateWindow();
    });

    QStringList argumente = QApplication::arguments();
    argumente.removeFirst();
    fenster.Form_Load(argumente);
    fenster.show();
    geladen = true;
    return app.exec();
}
