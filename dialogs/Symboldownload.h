#pragma once
#include <QString>

class QWidget;

// What the icon download needs of the dialog it runs for (the link dialog
// and the folder dialog).
class Symboldialog
{
public:
    virtual ~Symboldialog() = default;
    virtual QWidget *Fenster() = 0;             // for captions, messages, disabling
    virtual QString Seitenadresse() const = 0;  // txtUrl ("" in the folder dialog)
    virtual QString Symboladresse() const = 0;  // txtIconUrl
    virtual QString Symbolname() const = 0;     // txtIconname
    virtual void Symbolname_fokussieren() = 0;
    virtual void Download_sperren(bool gesperrt) = 0;  // cmdDownload
    // Shows image `bild` of the main image list in icon box `index`.
    virtual void Symbol_zeigen(int index, qint16 bild) = 0;
};

// Downloads an icon for a dialog: from the page's icon (vonSeite) or from
// the address typed in, into Zieldatei + ".ico" (a path inside the icon
// folder). A failed download, or a file that loads as no image, never
// destroys an existing icon. Returns the new image index, or -1.
qint16 Symbol_herunterladen(bool vonSeite, Symboldialog &Dialog, int Index,
                            const QString &Zieldatei);

// What every dialog says, under "Eingabefehler" with the exclamation icon,
// when the icon's file name is missing or is no name ("." or "..").
QString Symbolname_fehlt_Text();
// True when the typed icon file name, less a three-letter extension and the
// characters no file name may hold, leaves no name: nothing, blanks, "." or
// "..". Such a name is refused, not saved under a made-up one.
bool Symbolname_fehlt(const QString &dateiname);
