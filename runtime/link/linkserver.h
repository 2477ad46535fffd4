#pragma once
// The source side of link conversations, for any program: the sheet program serves its
// worksheets with it, and a form that is a link source serves its controls.
//
// The program registers under an application name (listen), and answers what clients ask through
// a LinkSource it supplies. Only peers of the same user may connect (checked with SO_PEERCRED on
// every new connection). When an item's data changes, the program calls itemChanged: automatic
// links receive the new data at once, notify links are told.
#include "linktypes.h"
#include "protocol.h"
#include "transport.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <functional>
#include <map>
#include <memory>

class QLocalServer;
class QLockFile;
class QTimer;

namespace vb::link {

struct LinkConversation {
    quint64 id { 0 };
    QString topic;
    PeerCredentials peer;
};

// A source's answer: accepted (with the value, where one is asked for) or refused with a reason
// the client's error message shows.
struct LinkReply {
    bool ok { true };
    QString refusal;
    LinkValue value;

    static LinkReply accept(LinkValue v = {}) { return { true, {}, std::move(v) }; }
    static LinkReply refuse(const QString& why) { return { false, why, {} }; }
};

class LinkSource {
public:
    virtual ~LinkSource() = default;
    // A client opens a conversation on `c.topic`. False refuses it.
    virtual bool openConversation(const LinkConversation& c) = 0;
    // The conversation has ended, from either side.
    virtual void conversationClosed(const LinkConversation& c) { Q_UNUSED(c); }
    // The data of an item, in the form asked for; also asked for every automatic update.
    virtual LinkReply request(const LinkConversation& c, const QString& item, LinkFormat format) = 0;
    // A client links to an item (mode LinkModeAutomatic or LinkModeNotify). Refuse items that do not exist.
    // An accepted automatic link receives the reply's value at once, when it has one. By default
    // the item is accepted when request() accepts it.
    virtual LinkReply advise(const LinkConversation& c, const QString& item, int mode, LinkFormat format)
    {
        Q_UNUSED(mode);
        return request(c, item, format);
    }
    virtual LinkReply poke(const LinkConversation& c, const QString& item, const LinkValue& value) = 0;
    virtual LinkReply execute(const LinkConversation& c, const QString& command) = 0;
};

// The bounds a server keeps, so that careless or hostile clients can neither silence it nor make
// it hold unbounded memory.
struct LinkServerLimits {
    // Connections kept at once. A newcomer beyond them closes the connection that has been silent
    // longest, one on which no whole frame ever arrived; when every connection has spoken, the
    // newcomer is refused at once (closed as soon as it is accepted).
    int maxConnections { 128 };
    // Bytes that the unfinished frames of all connections together may hold. A frame is read only
    // once its whole length fits (the others wait in their sockets), so the frames that are read
    // can always be finished. At least one frame of the largest size.
    qint64 maxBuffered { 2 * qint64(MaxFrameBody + 4) };
    // How long a frame may take to arrive, counted while the server waits on its sender; a slower
    // peer is dropped.
    int frameDeadlineMs { 10000 };
    // How often a server that has stopped listening (the toolkit gives up when accepting fails)
    // tries to listen again.
    int relistenMs { 500 };
};

class LinkServer : public QObject {
    Q_OBJECT
public:
    // `source` answers for this server and must outlive it.
    explicit LinkServer(LinkSource* source, QObject* parent = nullptr);
    ~LinkServer() override;  // ends every conversation, without calling the source

    enum class ListenResult { Listening, AlreadyServed, Failed };
    // Registers under `application` (compared without case). AlreadyServed when a live program
    // serves that name already; Failed when no private link directory or socket can be had.
    ListenResult listen(const QString& application);
    QString errorString() const { return m_error; }
    bool isListening() const;
    const QString& application() const { return m_application; }

    // Ends every conversation (the clients raise LinkClose) and stops listening.
    void close();

    // The data of items in `topic` has changed: advised links whose item `matches` are updated.
    // With a `format`, only the links that take data in that form are.
    void itemChanged(const QString& topic, const std::function<bool(const QString& item)>& matches,
                     LinkFormat format = LinkFormat::None);
    void itemChanged(const QString& topic, const QString& item, LinkFormat format = LinkFormat::None);

    // While `held` answers true, what clients send waits (it is read once it answers false): a
    // source whose answers run code of the program keeps them out of that code's own runs.
    void setHold(std::function<bool()> held) { m_hold = std::move(held); }

    // Which peers may connect. By default: the same user.
    void setPeerFilter(std::function<bool(const PeerCredentials&)> accept) { m_peerFilter = std::move(accept); }

    QList<LinkConversation> conversations() const;

    // The bounds; tests shrink them.
    const LinkServerLimits& limits() const { return m_limits; }
    void setLimits(const LinkServerLimits& limits);
    // Connections kept now, whether a conversation is open on them or not.
    int connectionCount() const { return int(m_connections.size()); }
    // Bytes received and not yet handled, over every connection.
    qint64 bufferedBytes() const;

private:
    struct Connection;
    void acceptConnections();
    bool makeRoom();
    void readFrom(quint64 id);
    void handle(Connection& c, const struct Message& m);
    void reply(Connection& c, struct Message m, quint32 serial);
    void endConnection(quint64 id, bool sendTerminate);
    void releaseFrame(Connection& c);
    void resumeWaiting();
    void sweepSlowFrames();
    void watchListening();
    void warn(const QString& what) const;

    LinkSource* m_source;
    QLocalServer* m_server;
    std::unique_ptr<QLockFile> m_lock;
    QString m_application;
    QString m_error;
    std::function<bool(const PeerCredentials&)> m_peerFilter;
    std::function<bool()> m_hold;
    std::map<quint64, std::shared_ptr<Connection>> m_connections;
    quint64 m_nextId { 1 };
    LinkServerLimits m_limits;
    qint64 m_reserved { 0 };       // the sizes of the frames being read now
    // At the connection cap, closing silent connections for newcomers, refusing them: each said
    // once per spell at the cap.
    bool m_crowded { false };
    bool m_refusing { false };
    QString m_path;                // the socket listened on, while serving
    bool m_relistenFailed { false };
    QTimer* m_sweep;
    QTimer* m_watch;
};

} // namespace vb::link
