#pragma once
#include "support/Mithoerer.h"
#include "support/Warten.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>

#include <optional>

// Gives `knopf` the focus and clicks it; the modal dialog the click opens
// (a folder picker, an icon chooser) is closed as soon as it runs. False
// when the button never got the focus or no dialog ran. The caller then
// checks where the focus went once the picker had gone.
[[nodiscard]] inline bool Knopf_klicken_und_Wahl_abbrechen(QAbstractButton *knopf)
{
    if (!knopf)
        return false;
    knopf->setFocus();
    if (!QTest::qWaitFor([knopf] { return QApplication::focusWidget() == knopf; }, Wartezeit))
        return false;
    bool lief = false;
    QTimer::singleShot(0, qApp, [&lief] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            lief = true;
            d->reject();
        }
    });
    knopf->click();
    return lief;
}

// What a screen reader is to have heard while the picker came and went.
enum class Fokusmeldungen {
    egal,       // only where the focus ends up counts
    nur_Knopf,  // every focus report names the button, none a neighbour
};

// In the shown `fenster`, once it is active, clicks the button named
// `knopfname`, closes the picker it opens and checks that the focus is back
// on that button afterwards, and with `nur_Knopf` that the focus was
// reported for nothing but the button meanwhile. Reports failure as a
// QtTest check does.
inline void Fokus_nach_abgebrochener_Wahl(QWidget *fenster, const QString &knopfname, Fokusmeldungen meldungen)
{
    QVERIFY(QTest::qWaitForWindowActive(fenster, Wartezeit));
    auto *b = fenster->findChild<QPushButton *>(knopfname);
    QVERIFY(b);
    std::optional<Mithoerer> hoerer;
    std::optional<Fokuswechsel_melden> melden;
    if (meldungen == Fokusmeldungen::nur_Knopf) {
        hoerer.emplace();
        melden.emplace();
    }
    QVERIFY(Knopf_klicken_und_Wahl_abbrechen(b));
    // What gets the focus when the window manager gives the window back its
    // activation.
    QM_TRY_COMPARE(fenster->focusWidget(), b);
    if (meldungen == Fokusmeldungen::nur_Knopf) {
        const QList<QWidget *> gehoert = Fokuswechsel_melden::gemeldet(fenster);
        QVERIFY(!gehoert.isEmpty());
        QCOMPARE(gehoert, QList<QWidget *>(gehoert.size(), b));
    }
}
