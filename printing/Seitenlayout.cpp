#include "printing/Seitenlayout.h"

#include "printing/Zeilensatz.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// The resolution the PDF is written in and the preview is laid out in: the
// same in both, so that the preview breaks its lines where the PDF does.
constexpr int Aufloesung = 1200;

QString PDF_Fehler(const QString &grund)
{
    return QStringLiteral("Die PDF-Datei konnte nicht geschrieben werden: ") + grund;
}

// A page layout that came without a page (a printer that told nothing).
QPageLayout gueltig(const QPageLayout &seite)
{
    if (seite.isValid())
        return seite;
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

}  // namespace

Druckergebnis Listing_drucken(QPagedPaintDevice &geraet, Druckquelle &quelle, const QFont &schrift,
                              const QColor &farbe, const Druckfortschritt &weiter)
{
    Druckergebnis ergebnis;
    QPainter p;
    if (!p.begin(&geraet)) {
        ergebnis.fehler = QStringLiteral("Das Drucken konnte nicht begonnen werden.");
        return ergebnis;
    }
    const QRectF bereich = Textbereich(geraet.pageLayout(), geraet.logicalDpiX(), geraet.logicalDpiY());
    Zeilensatz satz(quelle, schrift, farbe, geraet, bereich);
    int seiten = 0;
    bool fehler = false;
    for (;;) {
        if (seiten > 0 && !geraet.newPage()) {
            fehler = true;
            break;
        }
        satz.Seite_zeichnen(p, ++seiten);
        if (weiter && !weiter(seiten, quelle.fortschritt())) {
            ergebnis.abgebrochen = true;
            break;
        }
        if (!satz.weitere_Seite())
            break;
    }
    QPrinter *drucker = dynamic_cast<QPrinter *>(&geraet);
    if (ergebnis.abgebrochen && drucker)
        drucker->abort();
    const bool beendet = p.end();
    ergebnis.seiten = seiten;
    ergebnis.uebersprungen = quelle.uebersprungen();
    if (ergebnis.abgebrochen)
        return ergebnis;
    if (fehler || !beendet || (drucker && drucker->printerState() == QPrinter::Error)) {
        ergebnis.fehler = QStringLiteral("Der Ausdruck ist fehlgeschlagen.");
        return ergebnis;
    }
    ergebnis.ok = true;
    return ergebnis;
}

Druckergebnis Listing_als_PDF(const QString &datei, const QPageLayout &seite, Druckquelle &quelle,
                              const QFont &schrift, const QColor &farbe, const Druckfortschritt &weiter)
{
    Druckergebnis ergebnis;
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly)) {
        ergebnis.fehler = PDF_Fehler(ziel.errorString());
        return ergebnis;
    }
    {
        QPdfWriter pdf(&ziel);
        pdf.setResolution(Aufloesung);
        pdf.setCreator(QStringLiteral("Quellmark"));
        pdf.setTitle(QFileInfo(datei).completeBaseName());
        if (!pdf.setPageLayout(gueltig(seite))) {
            ziel.cancelWriting();
            ergebnis.fehler = PDF_Fehler(QStringLiteral("Das Seitenformat wird nicht unterstützt."));
            return ergebnis;
        }
        ergebnis = Listing_drucken(pdf, quelle, schrift, farbe, weiter);
    }
    if (ergebnis.abgebrochen || !ergebnis.ok) {
        // Nothing of it reaches the file's name: an earlier file stays.
        ziel.cancelWriting();
        if (!ergebnis.abgebrochen)
            ergebnis.fehler = PDF_Fehler(ziel.error() != QFileDevice::NoError ? ziel.errorString()
                                                                                 : ergebnis.fehler);
        return ergebnis;
    }
    // The painter ends well even when writes failed (a full disk leaves a
    // cut-off file): the file's own state decides.
    if (ziel.error() != QFileDevice::NoError) {
        const QString grund = ziel.errorString();
        ziel.cancelWriting();
        ergebnis.ok = false;
        ergebnis.fehler = PDF_Fehler(grund);
        return ergebnis;
    }
    if (!ziel.commit()) {
        ergebnis.ok = false;
        ergebnis.fehler = PDF_Fehler(ziel.errorString());
    }
    return ergebnis;
}

QImage Vorschau_zeichnen(const QPageLayout &seite, Druckquelle &quelle, const QFont &schrift,
                         const QColor &farbe, const QSize &groesse, double *faktor)
{
    const QPageLayout s = gueltig(seite);
    const QRect voll = s.fullRectPixels(Aufloesung);
    const QRect innen = s.paintRectPixels(Aufloesung);
    if (groesse.width() < 1 || groesse.height() < 1 || voll.isEmpty()) {
        if (faktor)
            *faktor = 0.0;
        return {};
    }
    const double f = std::min(double(groesse.width()) / voll.width(), double(groesse.height()) / voll.height());
    const QSize bildgroesse(std::clamp(int(std::floor(voll.width() * f)), 1, groesse.width()),
                            std::clamp(int(std::floor(voll.height() * f)), 1, groesse.height()));
    QImage bild(bildgroesse, QImage::Format_ARGB32_Premultiplied);
    // The picture claims the PDF's resolution, so that the fonts are
    // measured as on the page; the painter's scale makes it small.
    const int proMeter = int(std::lround(Aufloesung / 0.0254));
    bild.setDotsPerMeterX(proMeter);
    bild.setDotsPerMeterY(proMeter);
    bild.fill(Qt::white);

    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(f, f);
    // Where a printer's painter has its origin: the corner of the margins.
    p.translate(innen.topLeft() - voll.topLeft());
    p.setClipRect(QRect(QPoint(0, 0), innen.size()));
    Zeilensatz satz(quelle, schrift, farbe, bild, Textbereich(s, Aufloesung, Aufloesung));
    satz.Seite_zeichnen(p, 1);
    p.end();
    if (faktor)
        *faktor = f;
    return bild;
}
