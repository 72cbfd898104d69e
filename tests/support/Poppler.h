#pragma once
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// The poppler tools (poppler-utils) read printed PDF files back; the tests
// that need them skip where they are not installed.
inline bool Poppler_da(const QString &programm = QStringLiteral("pdftotext"))
{
    return !QStandardPaths::findExecutable(programm).isEmpty();
}

// Runs a poppler tool; its standard output, or an empty array when the tool
// is missing or failed.
inline QByteArray Poppler(const QString &programm, const QStringList &argumente)
{
    const QString pfad = QStandardPaths::findExecutable(programm);
    if (pfad.isEmpty())
        return {};
    QProcess p;
    p.start(pfad, argumente);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}
