#include "linkserver.h"

#include "protocol.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <sys/stat.h>

namespace vb::link {

namespace {
// What the toolkit buffers of one socket before it leaves the rest in the kernel: a server that
// does not read (a handler's box is open, the frame waits for room) holds no more than this.
constexpr qint64 SocketReadBuffer = 64 * 1024;
} // namespace

struct LinkServer::Connection {
    QLocalSocket* socket { nullptr };
    FrameReader reader;
    LinkConversation conversation;
    bool open { false };
    bool spoke { false };     // it has sent a whole frame: a client, not an idle socket
    bool reading { false };
    bool gone { false };
    qint64 reserved { 0 };    // the size of the frame being read, once there was room for it
    bool waiting { false };   // its next frame waits for room
    int waitedMs { 0 };       // how long the frame being read has waited on its sender
    struct Advise {
        int mode;
        LinkFormat format;
    };
    QHash<QString, Advise> advises;  // by the item as the client spelled it
};

LinkServer::LinkServer(LinkSource* source, QObject* parent)
    : QObject(parent)
    , m_source(source)
    , m_server(new QLocalServer(this))
    , m_peerFilter(isSameUser)
    , m_sweep(new QTimer(this))
    , m_watch(new QTimer(this))
{
    connect(m_server, &QLocalServer::newConnection, this, &LinkServer::acceptConnections);
    connect(m_sweep, &QTimer::timeout, this, &LinkServer::sweepSlowFrames);
    connect(m_watch, &QTimer::timeout, this, &LinkServer::watchListening);
    setLimits(m_limits);
}

void LinkServer::setLimits(const LinkServerLimits& limits)
{
    m_limits = limits;
    m_limits.maxBuffered = std::max<qint64>(m_limits.maxBuffered, 16);
    m_sweep->setInterval(std::clamp(m_limits.frameDeadlineMs / 4, 10, 250));
    m_watch->setInterval(std::max(m_limits.relistenMs, 10));
}

void LinkServer::warn(const QString& what) const
{
    // A plain line, without the toolkit's debug stream: this is said when no descriptor may be left.
    qWarning("%s", qUtf8Printable(QStringLiteral("%1: link server %2: %3").arg(QCoreApplication::applicationName(), m_application, what)));
}

LinkServer::~LinkServer()
{
    // The source may be half destroyed by now (it often owns this server): end the conversations
    // without asking it anything.
    m_source = nullptr;
    close();
}

LinkServer::ListenResult LinkServer::listen(const QString& application)
{
    close();
    const QString dir = linkDirectory(&m_error);
    if (dir.isEmpty())
        return ListenResult::Failed;
    const QString key = applicationKey(application);
    // The lock decides who serves a name; the socket of a server that died is then removed safely.
    auto lock = std::make_unique<QLockFile>(dir + QLatin1Char('/') + key + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError) {
            m_error = QStringLiteral("%1 is already served by another program").arg(application);
            return ListenResult::AlreadyServed;
        }
        m_error = QStringLiteral("cannot lock %1 in %2").arg(application, dir);
        return ListenResult::Failed;
    }
    const QString path = dir + QLatin1Char('/') + key + QStringLiteral(".sock");
    QLocalServer::removeServer(path);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path)) {
        m_error = m_server->errorString();
        return ListenResult::Failed;
    }
    m_lock = std::move(lock);
    m_application = application;
    m_path = path;
    m_relistenFailed = false;
    m_error.clear();
    // The toolkit closes a server whose accept fails (no descriptor left) and removes its socket;
    // while we are meant to serve, the watch listens again.
    m_watch->start();
    return ListenResult::Listening;
}

void LinkServer::watchListening()
{
    if (m_path.isEmpty()) {
        m_watch->stop();
        return;
    }
    // The toolkit gives up without a word: it closes the descriptor and removes the socket file,
    // and still calls itself listening.
    struct stat st {};
    const bool socketThere = ::lstat(QFile::encodeName(m_path).constData(), &st) == 0 && S_ISSOCK(st.st_mode);
    if (m_server->socketDescriptor() != -1 && socketThere)
        return;
    if (!m_relistenFailed)
        warn(QStringLiteral("stopped listening (%1); listening again")
                 .arg(socketThere ? m_server->errorString() : QStringLiteral("the socket file is gone")));
    m_server->close();
    // The lock is still ours, so nobody else serves the name: a socket file left there is ours.
    QLocalServer::removeServer(m_path);
    if (m_server->listen(m_path)) {
        if (m_relistenFailed)
            warn(QStringLiteral("listening again"));
        m_relistenFailed = false;
        return;
    }
    if (!m_relistenFailed)
        warn(QStringLiteral("cannot listen yet (%1); trying again").arg(m_server->errorString()));
    m_relistenFailed = true;
}

bool LinkServer::isListening() const
{
    // Also while the watch is listening again after the toolkit gave up.
    return !m_path.isEmpty();
}

void LinkServer::close()
{
    std::vector<quint64> ids;
    for (const auto& [id, c] : m_connections)
        ids.push_back(id);
    for (quint64 id : ids)
        endConnection(id, true);
    m_path.clear();
    m_watch->stop();
    if (m_server->isListening())
        m_server->close();
    m_lock.reset();
    m_application.clear();
}

qint64 LinkServer::bufferedBytes() const
{
    qint64 total = 0;
    for (const auto& [id, c] : m_connections)
        total += c->reader.buffered() + c->socket->bytesAvailable();
    return total;
}

void LinkServer::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        PeerCredentials peer;
        if (!peerCredentials(socket->socketDescriptor(), &peer) || !m_peerFilter || !m_peerFilter(peer)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (int(m_connections.size()) < m_limits.maxConnections) {
            m_crowded = m_refusing = false;
        } else if (!makeRoom()) {
            // Refused at once: more connections must not use up our descriptors (the toolkit
            // stops listening for good when it cannot accept).
            if (!m_refusing)
                warn(QStringLiteral("%1 connections open; refusing new ones").arg(m_connections.size()));
            m_refusing = true;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto c = std::make_shared<Connection>();
        const quint64 id = m_nextId++;
        socket->setReadBufferSize(SocketReadBuffer);
        c->socket = socket;
        c->conversation.id = id;
        c->conversation.peer = peer;
        m_connections.emplace(id, c);
        connect(socket, &QLocalSocket::readyRead, this, [this, id] { readFrom(id); });
        connect(socket, &QLocalSocket::disconnected, this, [this, id] { endConnection(id, false); });
        if (socket->bytesAvailable() > 0)
            readFrom(id);
    }
}

bool LinkServer::makeRoom()
{
    // A program that opens connections and never says anything on them would otherwise keep every
    // client out for as long as it holds them. The newcomer takes the place of the connection that
    // has been silent longest; part of a frame is no word yet. Whoever has finished a frame keeps
    // its place, and so does every conversation. Ids grow with each connection accepted, so the
    // first silent one in the table is the oldest.
    const auto silent = std::find_if(m_connections.begin(), m_connections.end(),
                                     [](const auto& entry) { return !entry.second->spoke; });
    if (silent == m_connections.end())
        return false;
    if (!m_crowded)
        warn(QStringLiteral("%1 connections open; closing the longest silent one for each new one").arg(m_connections.size()));
    m_crowded = true;
    endConnection(silent->first, false);
    return true;
}

void LinkServer::readFrom(quint64 id)
{
    const auto it = m_connections.find(id);
    if (it == m_connections.end())
        return;
    std::shared_ptr<Connection> c = it->second;
    // A source may run an event loop (a message box in a handler): what arrives meanwhile waits
    // until the message before it has been answered.
    if (c->reading)
        return;
    if (m_hold && m_hold()) {
        QTimer::singleShot(20, this, [this, id] { readFrom(id); });
        return;
    }
    c->reading = true;
    c->waiting = false;
    for (;;) {
        if (std::optional<Message> m = c->reader.next()) {
            c->spoke = true;
            releaseFrame(*c);
            handle(*c, *m);
            if (c->gone)
                break;
            continue;
        }
        if (c->reader.broken())
            break;
        // Read no further than the end of this frame. Its body is read only once all of it fits
        // in what the connections together may hold; until then it waits in the socket.
        qint64 wanted = 4 - c->reader.buffered();
        if (const quint32 size = c->reader.frameSize(); size > 0) {
            if (c->reserved == 0) {
                if (m_reserved + size > m_limits.maxBuffered) {
                    c->waiting = true;
                    break;
                }
                c->reserved = size;
                m_reserved += size;
                c->waitedMs = 0;
            }
            wanted = qint64(size) - c->reader.buffered();
        }
        const QByteArray bytes = c->socket->read(wanted);
        if (bytes.isEmpty())
            break;
        c->reader.append(bytes);
    }
    c->reading = false;
    if (c->gone)
        return;
    if (c->reader.broken())
        endConnection(id, false);
    else if (c->reader.buffered() > 0 && !m_sweep->isActive())
        m_sweep->start();
}

void LinkServer::releaseFrame(Connection& c)
{
    c.waitedMs = 0;
    if (c.reserved == 0)
        return;
    m_reserved -= c.reserved;
    c.reserved = 0;
    resumeWaiting();
}

void LinkServer::resumeWaiting()
{
    // Frames that waited for room are read from the event loop, one connection after another.
    for (const auto& [id, c] : m_connections)
        if (c->waiting) {
            c->waiting = false;
            QTimer::singleShot(0, this, [this, id = id] { readFrom(id); });
        }
}

void LinkServer::sweepSlowFrames()
{
    // Time counts only while the server waits on the sender: not while it holds what clients send
    // (a box of the program is open), nor while bytes wait unread or the frame waits for room.
    if (m_hold && m_hold())
        return;
    const int step = m_sweep->interval();
    std::vector<quint64> slow;
    bool unfinished = false;
    for (const auto& [id, c] : m_connections) {
        if (c->reader.buffered() == 0 || c->reading || c->waiting)
            continue;
        unfinished = true;
        if (c->socket->bytesAvailable() > 0)
            continue;
        c->waitedMs += step;
        if (c->waitedMs > m_limits.frameDeadlineMs)
            slow.push_back(id);
    }
    for (quint64 id : slow) {
        warn(QStringLiteral("dropped a client that sent a frame too slowly"));
        endConnection(id, false);
    }
    if (!unfinished)
        m_sweep->stop();
}

void LinkServer::reply(Connection& c, Message m, quint32 serial)
{
    m.serial = serial;
    c.socket->write(encodeFrame(m));
    c.socket->flush();
}

void LinkServer::handle(Connection& c, const Message& m)
{
    enum : int { ErrorNoConversation = 1, ErrorBadRequest = 2, ErrorRefused = 3 };
    LinkConversation& conv = c.conversation;
    if (m.kind == MessageKind::Terminate) {
        endConnection(conv.id, false);
        return;
    }
    if (m.kind == MessageKind::Initiate) {
        if (c.open) {
            reply(c, Message::error(ErrorBadRequest, QStringLiteral("DDE 通信はすでに開始されています")), m.serial);
            return;
        }
        conv.topic = m.text;
        const bool accepted = m_source && m_source->openConversation(conv);
        if (c.gone) {
            // The client left while the source decided (a handler's box was open): nobody is
            // left to answer, and a conversation the source took has ended already.
            if (accepted && m_source)
                m_source->conversationClosed(conv);
            return;
        }
        if (accepted) {
            c.open = true;
            reply(c, Message::ack(), m.serial);
        } else {
            reply(c, Message::error(ErrorRefused, QStringLiteral("トピック %1 はありません").arg(m.text)), m.serial);
            c.socket->disconnectFromServer();
        }
        return;
    }
    if (!c.open) {
        reply(c, Message::error(ErrorNoConversation, QStringLiteral("DDE 通信が開始されていません")), m.serial);
        return;
    }
    auto answer = [&](const LinkReply& r, const Message& onSuccess) {
        reply(c, r.ok ? onSuccess : Message::error(ErrorRefused, r.refusal), m.serial);
    };
    switch (m.kind) {
    case MessageKind::Advise: {
        if (m.code != LinkModeAutomatic && m.code != LinkModeNotify) {
            reply(c, Message::error(ErrorBadRequest, QStringLiteral("そのリンクモードはありません")), m.serial);
            return;
        }
        const LinkReply r = m_source->advise(conv, m.text, m.code, m.format);
        if (c.gone)
            return;
        if (r.ok)
            c.advises.insert(m.text, { m.code, m.format });
        const bool withData = m.code == LinkModeAutomatic && !r.value.isNull();
        answer(r, withData ? Message::data(m.text, r.value) : Message::ack());
        return;
    }
    case MessageKind::Unadvise:
        c.advises.remove(m.text);
        reply(c, Message::ack(), m.serial);
        return;
    case MessageKind::Request: {
        const LinkReply r = m_source->request(conv, m.text, m.format);
        if (!c.gone)
            answer(r, Message::data(m.text, r.value));
        return;
    }
    case MessageKind::Poke: {
        if (m.badValue) {
            reply(c, Message::error(ErrorBadRequest, QStringLiteral("図が PNG 形式ではありません")), m.serial);
            return;
        }
        const LinkReply r = m_source->poke(conv, m.text, m.value);
        if (!c.gone)
            answer(r, Message::ack());
        return;
    }
    case MessageKind::Execute: {
        const LinkReply r = m_source->execute(conv, m.text);
        if (!c.gone)
            answer(r, Message::ack());
        return;
    }
    default:
        // Answers and server messages have no business arriving here.
        reply(c, Message::error(ErrorBadRequest, QStringLiteral("予期しないメッセージです")), m.serial);
        return;
    }
}

void LinkServer::endConnection(quint64 id, bool sendTerminate)
{
    const auto it = m_connections.find(id);
    if (it == m_connections.end())
        return;
    std::shared_ptr<Connection> c = it->second;
    m_connections.erase(it);
    c->gone = true;
    releaseFrame(*c);
    QLocalSocket* socket = c->socket;
    socket->disconnect(this);
    if (sendTerminate && socket->state() == QLocalSocket::ConnectedState) {
        socket->write(encodeFrame(Message::terminate()));
        socket->flush();
    }
    socket->disconnectFromServer();
    socket->deleteLater();
    if (c->open && m_source)
        m_source->conversationClosed(c->conversation);
}

void LinkServer::itemChanged(const QString& topic, const std::function<bool(const QString&)>& matches, LinkFormat format)
{
    // Collect first: a source's request() may run code that ends conversations.
    struct Update { quint64 id; QString item; Connection::Advise advise; LinkConversation conv; };
    std::vector<Update> updates;
    for (const auto& [id, c] : m_connections) {
        if (!c->open || c->conversation.topic.compare(topic, Qt::CaseInsensitive) != 0)
            continue;
        for (auto a = c->advises.cbegin(); a != c->advises.cend(); ++a)
            if ((format == LinkFormat::None || a.value().format == format) && matches(a.key()))
                updates.push_back({ id, a.key(), a.value(), c->conversation });
    }
    for (const Update& u : updates) {
        Message m;
        if (u.advise.mode == LinkModeNotify) {
            m = Message::notify(u.item);
        } else {
            const LinkReply r = m_source->request(u.conv, u.item, u.advise.format);
            if (!r.ok || r.value.isNull())
                continue;  // nothing in the form this link takes
            m = Message::data(u.item, r.value);
        }
        const auto it = m_connections.find(u.id);
        if (it == m_connections.end())
            continue;
        it->second->socket->write(encodeFrame(m));
        it->second->socket->flush();
    }
}

void LinkServer::itemChanged(const QString& topic, const QString& item, LinkFormat format)
{
    itemChanged(topic, [&item](const QString& advised) { return advised.compare(item, Qt::CaseInsensitive) == 0; }, format);
}

QList<LinkConversation> LinkServer::conversations() const
{
    QList<LinkConversation> list;
    for (const auto& [id, c] : m_connections)
        if (c->open)
            list.push_back(c->conversation);
    return list;
}

} // namespace vb::link
