#pragma once
#include "support/Warten.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

// A private X server for the tests of the X11 code: started on first use,
// ended with the object. anzeige() is its ":n", or "" when there is no Xvfb
// (or the test is built without X11: pass mitX11 = false).
class PrivatesX
{
public:
    QByteArray anzeige(bool mitX11)
    {
        if (m_xvfb)
            return m_anzeige;
        m_xvfb = std::make_unique<QProcess>();
        const QString programm = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (programm.isEmpty() || !mitX11)
            return {};
        m_xvfb->setStandardErrorFile(QProcess::nullDevice());
        // -displayfd: the server picks a free display and writes its number
        // to standard output once it accepts connections. -terminate: it
        // ends when its last client leaves, so a crashed test leaves no
        // server behind.
        m_xvfb->start(programm, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                 QStringLiteral("-terminate"), QStringLiteral("-nolisten"),
                                 QStringLiteral("tcp"), QStringLiteral("-screen"),
                                 QStringLiteral("0"), QStringLiteral("320x240x24")});
        if (!m_xvfb->waitForStarted(Wartezeit))
            return {};
        QByteArray ausgabe;
        while (!ausgabe.contains('\n') && m_xvfb->waitForReadyRead(Wartezeit))
            ausgabe += m_xvfb->readAllStandardOutput();
        bool ok = false;
        const int nummer = ausgabe.trimmed().toInt(&ok);
        if (ok)
            m_anzeige = ':' + QByteArray::number(nummer);
        return m_anzeige;
    }

    ~PrivatesX()
    {
        if (m_xvfb && m_xvfb->state() != QProcess::NotRunning) {
            m_xvfb->terminate();
            if (!m_xvfb->waitForFinished(Wartezeit)) {
                m_xvfb->kill();
                m_xvfb->waitForFinished(Wartezeit);
            }
        }
    }

private:
    std::unique_ptr<QProcess> m_xvfb;
    QByteArray m_anzeige;
};

// DISPLAY for one test; the old value (or its absence) comes back.
class Anzeigewert
{
public:
    explicit Anzeigewert(const QByteArray &wert)
        : m_gesetzt(qEnvironmentVariableIsSet("DISPLAY"))
        , m_alt(qgetenv("DISPLAY"))
    {
        if (wert.isEmpty())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", wert);
    }
    ~Anzeigewert()
    {
        if (m_gesetzt)
            qputenv("DISPLAY", m_alt);
        else
            qunsetenv("DISPLAY");
    }
    Anzeigewert(const Anzeigewert &) = delete;
    Anzeigewert &operator=(const Anzeigewert &) = delete;

private:
    bool m_gesetzt;
    QByteArray m_alt;
};
