#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

// One running instance per user: the first start listens on a local socket,
// a later start knocks and ends. The name includes the user id so that two
// users of one machine do not meet.
class Einzelinstanz : public QObject
{
    Q_OBJECT
public:
    explicit Einzelinstanz(const QString &name = QStringLiteral("Quellmark"),
                           QObject *parent = nullptr);
    ~Einzelinstanz() override;

    // True when another instance answered the knock (it then brings its
    // window to the front); false when this process now is the instance.
    bool andere_Instanz_laeuft();

    QString servername() const { return m_servername; }
    // Where the socket lives: the user's private runtime folder when there
    // is one (nobody else can put a socket of that name there), else the
    // temporary folder.
    QString socketpfad() const { return m_socketpfad; }

signals:
    // Emitted in the running instance when a second start knocked.
    void angeklopft();

private:
    QString m_servername;
    QString m_socketpfad;
    QLocalServer *m_server = nullptr;
};
