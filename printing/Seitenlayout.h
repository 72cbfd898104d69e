#pragma once
#include "core/Druckliste.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;

// The listing laid out on pages: inside the page's margins, long lines
// wrapped (a URL may break anywhere), a new page where one is full, a
// heading never left alone at the foot of a page, and the page number at
// the foot. Printing, the PDF file and the preview all draw with it, so the
// preview is page 1 exactly as it prints.

struct Druckergebnis
{
    bool ok = false;
    bool abgebrochen = false;
    int seiten = 0;
    int uebersprungen = 0;  // folder files that could not be read
    QString fehler;         // German, for the user, when !ok && !abgebrochen
};

// Called after every page with the pages done and the listing's progress
// (0 to 1); false cancels.
using Druckfortschritt = std::function<bool(int seiten, double fortschritt)>;

// Prints every page onto a printer or a PDF writer whose page layout is set.
Druckergebnis Listing_drucken(QPagedPaintDevice &geraet, Druckquelle &quelle,
                              const QFont &schrift, const QColor &farbe,
                              const Druckfortschritt &weiter = {});

// The same into a PDF file that is written completely or not at all: an
// existing file stays as it was when printing fails or is cancelled.
Druckergebnis Listing_als_PDF(const QString &datei, const QPageLayout &seite,
                              Druckquelle &quelle, const QFont &schrift,
                              const QColor &farbe, const Druckfortschritt &weiter = {});

// Page 1 as it will print on a page of this layout, reduced to fit into
// groesse (pixels) in the page's proportions, on white. *faktor gets the
// reduction (preview pixels per page point / device pixels per point).
QImage Vorschau_zeichnen(const QPageLayout &seite, Druckquelle &quelle, const QFont &schrift,
                         const QColor &farbe, const QSize &groesse, double *faktor = nullptr);
