#include "linkserver.h"

#include "protocol.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

namespace vb::link {

struct LinkServer::Connection {
    QLocalSocket* socket { nullptr };
    FrameReader reader;
    LinkConversation conversation;
    bool open { false };
    bool reading { false };
    bool gone { false };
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
{
    connect(m_server, &QLocalServer::newConnection, this, &LinkServer::acceptConnections);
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
    m_error.clear();
    return ListenResult::Listening;
}

bool LinkServer::isListening() const
{
    return m_server->isListening();
}

void LinkServer::close()
{
    std::vector<quint64> ids;
    for (const auto& [id, c] : m_connections)
        ids.push_back(id);
    for (quint64 id : ids)
        endConnection(id, true);
    if (m_server->isListening())
        m_server->close();
    m_lock.reset();
    m_application.clear();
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
        auto c = std::make_shared<Connection>();
        const quint64 id = m_nextId++;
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
    for (;;) {
        c->reader.append(c->socket->readAll());
        std::optional<Message> m = c->reader.next();
        if (!m)
            break;
        handle(*c, *m);
        if (c->gone)
            break;
    }
    c->reading = false;
    if (!c->gone && c->reader.broken())
        endConnection(id, false);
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
        if (m_source && m_source->openConversation(conv)) {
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
