/*
 * Keeps a second start of the sheet program from running beside the first, using a local socket in
 * the link directory whose file name comes from the application name. The running program builds a
 * FrontDoor, which listens there; each accepted connection from the same user calls the knocked
 * callback and is dropped unread. A second start calls knock instead, which only needs a
 * connection to succeed.
 */
#include "frontdoor.h"

#include "transport.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace sheet {

namespace {

QString doorPath(const QString& application)
{
    const QString dir = vb::link::linkDirectory();
    // An empty link directory yields an empty path, which leaves the constructor not listening and
    // makes knock fail at once.
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + vb::link::applicationKey(application) + QStringLiteral(".front");
}

} // namespace

FrontDoor::FrontDoor(const QString& application, QObject* parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    const QString path = doorPath(application);
    if (path.isEmpty())
        return;
    // Removes a leftover socket file so listen can bind; the constructor's precondition keeps this
    // from taking the door from a live instance.
    QLocalServer::removeServer(path);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->listen(path);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) {
            vb::link::PeerCredentials peer;
            const bool ours = vb::link::peerCredentials(s->socketDescriptor(), &peer) && vb::link::isSameUser(peer);
            // The connection carries no data: reaching the door is the whole message.
            s->abort();
            s->deleteLater();
            if (ours && knocked)
                knocked();
        }
    });
}

bool FrontDoor::isOpen() const
{
    return m_server->isListening();
}

bool FrontDoor::knock(const QString& application, int waitMs)
{
    const QString path = doorPath(application);
    if (path.isEmpty())
        return false;
    // The running program may have taken its name a moment ago and not yet opened its door.
    QDeadlineTimer deadline(waitMs);
    // do-while makes at least one try even when waitMs is 0 or already spent.
    do {
        QLocalSocket s;
        s.connectToServer(path);
        if (s.waitForConnected(200)) {
            s.disconnectFromServer();
            return true;
        }
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

} // namespace sheet
