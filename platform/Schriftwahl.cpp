/*
 * Offers a font-and-colour dialog: Qt's font dialog is embedded as a plain child widget, with a
 * colour button, a colour swatch and OK/Abbrechen below it. The font and colour come back only
 * when the dialog is accepted. The service is reached through a Dienstplatz that setze_schriftwahl
 * can refill.
 */
#include "platform/Schriftwahl.h"

#include "platform/basis/Dienstplatz.h"

#include <QColorDialog>
#include <QDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Qt's font dialog as a part of ours: it has no buttons of its own, and
// Escape and Enter reach the surrounding dialog instead of closing this part
// alone.
class Schriftteil : public QFontDialog
{
public:
    explicit Schriftteil(QWidget *eltern) : QFontDialog(eltern)
    {
        // Makes the font dialog a child widget inside our layout instead of a window of its own.
        setWindowFlags(Qt::Widget);
        setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    }

protected:
    // Skips QDialog's handling, so Escape does not reject this part; the unhandled key goes on to
    // the surrounding dialog.
    void keyPressEvent(QKeyEvent *e) override { QWidget::keyPressEvent(e); }
    // Nothing may close the embedded part on its own; only the outer dialog ends.
    void done(int) override {}
};

void Farbe_zeigen(QLabel *probe, const QColor &farbe)
{
    QPalette pal = probe->palette();
    pal.setColor(QPalette::Window, farbe);
    probe->setPalette(pal);
    probe->setToolTip(farbe.name());
}

}  // namespace

std::optional<Schriftangabe> QtSchriftwahl::waehlen(QWidget *eltern, const QString &titel,
                                                   const Schriftangabe &vorgabe)
{
    QDialog d(eltern);
    d.setObjectName(QStringLiteral("Schriftwahl"));
    d.setWindowTitle(titel);

    auto *schrift = new Schriftteil(&d);
    schrift->setObjectName(QStringLiteral("Schrift"));
    schrift->setCurrentFont(vorgabe.schrift);

    // With an invalid default the colour starts as black, and the colour dialog only ever stores
    // valid colours, so an accepted answer always carries a valid colour.
    QColor farbe = vorgabe.farbe.isValid() ? vorgabe.farbe : QColor(Qt::black);
    auto *farbknopf = new QPushButton(QStringLiteral("&Farbe..."), &d);
    farbknopf->setObjectName(QStringLiteral("cmdFarbe"));
    farbknopf->setAccessibleName(QStringLiteral("Farbe wählen"));
    // Keeps Enter on OK even while the colour button has the focus.
    farbknopf->setAutoDefault(false);
    auto *farbprobe = new QLabel(&d);
    farbprobe->setObjectName(QStringLiteral("lblFarbe"));
    farbprobe->setAccessibleName(QStringLiteral("Gewählte Farbe"));
    farbprobe->setFixedSize(48, 20);
    farbprobe->setFrameShape(QFrame::Box);
    farbprobe->setAutoFillBackground(true);
    Farbe_zeigen(farbprobe, farbe);
    // Capturing farbe by reference holds because the connection dies with d, which goes before
    // farbe leaves this function.
    QObject::connect(farbknopf, &QPushButton::clicked, &d, [&] {
        const QColor neu = QColorDialog::getColor(farbe, &d, QStringLiteral("Farbe"),
                                                  QColorDialog::DontUseNativeDialog);
        // A cancelled colour dialog gives an invalid colour; the old choice stays.
        if (!neu.isValid())
            return;
        farbe = neu;
        Farbe_zeigen(farbprobe, farbe);
    });

    auto *ok = new QPushButton(QStringLiteral("&OK"), &d);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), &d);
    abbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(abbrechen, &QPushButton::clicked, &d, &QDialog::reject);

    auto *unten = new QHBoxLayout;
    unten->addWidget(farbknopf);
    unten->addWidget(farbprobe);
    unten->addStretch();
    unten->addWidget(ok);
    unten->addWidget(abbrechen);
    auto *lay = new QVBoxLayout(&d);
    lay->addWidget(schrift);
    lay->addLayout(unten);

    // Abbrechen, Escape and closing the window all give no answer.
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // The font is read after exec, while d and its children still exist.
    return Schriftangabe{schrift->currentFont(), farbe};
}

namespace Plattform {

namespace {
Dienstplatz<Schriftwahl, QtSchriftwahl> schriftwahl_platz;
}  // namespace

Schriftwahl &schriftwahl()
{
    return schriftwahl_platz.holen();
}

void setze_schriftwahl(Schriftwahl *s)
{
    schriftwahl_platz.setzen(s);
}

}  // namespace Plattform
