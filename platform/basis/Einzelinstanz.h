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

signals:
    // Emitted in the running instance when a second start knocked.
    void angeklopft();

private:
    QString m_servername;
    QLocalServer *m_server = nullptr;
};
