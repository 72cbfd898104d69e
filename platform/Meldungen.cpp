#include "platform/Meldungen.h"

#include "platform/basis/Dienstplatz.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

struct Knopf
{
    QMessageBox::StandardButton art;
    int antwort;
    const char *text;
    // With its mnemonic: J and N answer a question as in other German
    // dialogs (the box takes the letter alone, too).
    const char *beschriftung = nullptr;
};

// The buttons of a style in the order they are shown.
QList<Knopf> knoepfe(int stil)
{
    const Knopf ok{QMessageBox::Ok, Antwort::OK, "OK"};
    const Knopf abbrechen{QMessageBox::Cancel, Antwort::Abbrechen, "Abbrechen"};
    const Knopf abbruch{QMessageBox::Abort, Antwort::Abbruch, "Abbrechen"};
    const Knopf wiederholen{QMessageBox::Retry, Antwort::Wiederholen, "Wiederholen"};
    const Knopf ignorieren{QMessageBox::Ignore, Antwort::Ignorieren, "Ignorieren"};
    const Knopf ja{QMessageBox::Yes, Antwort::Ja, "Ja", "&Ja"};
    const Knopf nein{QMessageBox::No, Antwort::Nein, "Nein", "&Nein"};
    switch (stil & 7) {
    case 1:
        return {ok, abbrechen};
    case 2:
        return {abbruch, wiederholen, ignorieren};
    case 3:
        return {ja, nein, abbrechen};
    case 4:
        return {ja, nein};
    case 5:
        return {wiederholen, abbrechen};
    default:
        return {ok};
    }
}

// What Esc (or closing the box) answers: Abbrechen where the box has it,
// otherwise Nein, otherwise OK.
int fluchtantwort(int stil)
{
    switch (stil & 7) {
    case 1:
    case 3:
    case 5:
        return Antwort::Abbrechen;
    case 2:
        return Antwort::Abbruch;
    case 4:
        return Antwort::Nein;
    default:
        return Antwort::OK;
    }
}

QMessageBox::Icon symbol(int stil)
{
    switch (stil & 0x70) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QString zeilen(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Room the title bar takes beside the title, in lines of text: the
// window's icon, its buttons and the space between them.
constexpr int Titelleiste_Rand = 6;

Dienstplatz<Meldungsdienst, QtMeldungsdienst> dienst_platz;

} // namespace

int QtMeldungsdienst::zeigen(const QString &text, int stil, const QString &titel, QWidget *eltern)
{
    QMessageBox box(eltern);
    box.setObjectName(QStringLiteral("Meldung"));
    box.setWindowTitle(titel.isEmpty() ? QStringLiteral("Quellmark") : titel);
    box.setIcon(symbol(stil));
    // Titles and addresses from outside go into these texts: never let them
    // be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(zeilen(text));

    const QList<Knopf> liste = knoepfe(stil);
    for (const Knopf &k : liste) {
        QAbstractButton *b = box.addButton(k.art);
        b->setText(QString::fromLatin1(k.beschriftung ? k.beschriftung : k.text));
        b->setObjectName(QStringLiteral("cmd") + QString::fromLatin1(k.text));
        b->setAccessibleName(QString::fromLatin1(k.text));
    }
    // +256 / +512: the second / third button is the default one.
    const int vorgabe = (stil >> 8) & 3;
    box.setDefaultButton(liste.value(vorgabe < liste.size() ? vorgabe : 0).art);
    for (const Knopf &k : liste) {
        if (k.antwort == fluchtantwort(stil))
            box.setEscapeButton(k.art);
    }

    // The box sizes itself to its text and buttons and leaves the title
    // little room: a longer title would be cut off in the title bar, which
    // shows it in bold beside the window's icon and buttons.
    if (auto *raster = qobject_cast<QGridLayout *>(box.layout())) {
        QFont fett = box.font();
        fett.setBold(true);
        const QFontMetrics fm(fett);
        const int breite = fm.horizontalAdvance(box.windowTitle()) + Titelleiste_Rand * fm.height();
        raster->addItem(new QSpacerItem(breite, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                        raster->rowCount(), 0, 1, raster->columnCount());
    }

    // A question asked in the middle of a long job must not show the
    // hourglass over its buttons.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    QApplication::restoreOverrideCursor();
    const QAbstractButton *geklickt = box.clickedButton();
    for (const Knopf &k : liste) {
        if (geklickt && geklickt == box.button(k.art))
            return k.antwort;
    }
    return fluchtantwort(stil);
}

int FakeMeldungsdienst::zeigen(const QString &text, int stil, const QString &titel, QWidget *)
{
    aufrufe.append(Meldungsaufruf{text, stil, titel});
    if (!antworten.isEmpty())
        return antworten.takeFirst();
    return fluchtantwort(stil);
}

namespace Plattform {

Meldungsdienst &meldungen()
{
    return dienst_platz.holen();
}

void setze_meldungen(Meldungsdienst *m)
{
    dienst_platz.setzen(m);
}

} // namespace Plattform

int Meldung(const QString &text, int stil, const QString &titel, QWidget *eltern)
{
    return Plattform::meldungen().zeigen(text, stil, titel, eltern);
}
