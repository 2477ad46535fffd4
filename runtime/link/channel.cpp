/*
 * Connects to a per-application local socket, sends framed requests and waits for each answer in a
 * nested event loop that skips user input, and defers everything the server sends on its own. A
 * process-wide hold count and one queue of pending events work together: while any DeliveryHold
 * lives, posted events stay queued, and when the count drops to zero a zero-delay timer delivers
 * them in arrival order, each under a fresh hold. LinkChannel feeds incoming bytes to its frame
 * reader, matches replies by serial, hands other messages to `unsolicited` and reports the end at
 * most once through `ended`.
 */
#include "channel.h"

#include "transport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QLocalSocket>
#include <QTimer>
#include <deque>

namespace vb::link {

namespace {

// Number of live DeliveryHold objects; any value above zero keeps the queue from being delivered.
int g_holds = 0;

struct PendingEvent {
    // A guarded pointer, so an event whose owner was destroyed before delivery is skipped.
    QPointer<QObject> owner;
    std::function<void()> deliver;
};

std::deque<PendingEvent>& pendingEvents()
{
    // A function-local static, so the queue exists on first use whatever the order of static
    // initialisation.
    static std::deque<PendingEvent> queue;
    return queue;
}

// Set while a flush timer is pending, so many posts in one pass schedule a single timer.
bool g_flushPosted = false;

void flushPendingEvents();

void scheduleFlush()
{
    // While held, the release of the last hold reschedules; events posted before the application
    // object exists wait for a later post or release.
    if (g_flushPosted || g_holds > 0 || pendingEvents().empty() || !QCoreApplication::instance())
        return;
    g_flushPosted = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        // Cleared first, because each delivery's hold calls scheduleFlush on release and must be
        // able to post again if events remain.
        g_flushPosted = false;
        flushPendingEvents();
    });
}

void flushPendingEvents()
{
    // The timer can fire inside a waiting call's nested loop; the hold count then stops delivery,
    // and the events wait for that call's release.
    while (g_holds == 0 && !pendingEvents().empty()) {
        // Removed before delivery, so a handler that posts or flushes never sees this entry again.
        PendingEvent e = std::move(pendingEvents().front());
        pendingEvents().pop_front();
        if (!e.owner)
            continue;
        // Events the handler causes are queued behind the rest instead of running inside it.
        DeliveryHold hold;
        e.deliver();
    }
}

} // namespace

DeliveryHold::DeliveryHold() { ++g_holds; }

DeliveryHold::~DeliveryHold()
{
    // Only the last release schedules; nested holds just count down.
    if (--g_holds == 0)
        scheduleFlush();
}

bool DeliveryHold::active() { return g_holds > 0; }

void postLinkEvent(QObject* owner, std::function<void()> deliver)
{
    // Delivery always comes later from the event loop, never from inside this call, even with no
    // hold active.
    pendingEvents().push_back({ owner, std::move(deliver) });
    scheduleFlush();
}

void waitWithoutInput(int ms)
{
    QEventLoop loop;
    // Negative waits are clamped to zero, which quits the loop on its first pass.
    QTimer::singleShot(std::max(ms, 0), &loop, &QEventLoop::quit);
    // Timers and socket traffic keep running, so other channels still read; keys and clicks are
    // not processed meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

LinkChannel::LinkChannel(QLocalSocket* socket)
    : m_socket(socket)
{
    // The channel owns the socket from here, so deleting the channel deletes it.
    m_socket->setParent(this);
    connect(m_socket, &QLocalSocket::readyRead, this, &LinkChannel::readIncoming);
    connect(m_socket, &QLocalSocket::disconnected, this, &LinkChannel::connectionGone);
}

LinkChannel::~LinkChannel()
{
    close();
}

std::unique_ptr<LinkChannel> LinkChannel::open(const QString& application, int waitMs, QString* why)
{
    QString dirError;
    const QString dir = linkDirectory(&dirError);
    if (dir.isEmpty()) {
        *why = dirError;
        return nullptr;
    }
    const QString path = dir + QLatin1Char('/') + applicationKey(application) + QStringLiteral(".sock");
    QDeadlineTimer deadline(std::max(waitMs, 0));
    for (;;) {
        auto* socket = new QLocalSocket;
        socket->connectToServer(path);
        // The connection may complete at once; otherwise each attempt waits up to 200 ms.
        if (socket->state() != QLocalSocket::ConnectedState)
            socket->waitForConnected(200);
        if (socket->state() == QLocalSocket::ConnectedState) {
            PeerCredentials peer;
            if (!peerCredentials(socket->socketDescriptor(), &peer) || !isSameUser(peer)) {
                delete socket;
                *why = QStringLiteral("%1 は別のユーザーのプログラムです").arg(application);
                return nullptr;
            }
            return std::unique_ptr<LinkChannel>(new LinkChannel(socket));
        }
        *why = QStringLiteral("プログラムが起動していません");
        delete socket;
        // With waitMs 0 exactly one attempt is made; otherwise attempts repeat until the deadline
        // passes.
        if (waitMs <= 0 || deadline.hasExpired())
            return nullptr;
        // Held so that link events from other channels do not run inside this pause.
        DeliveryHold hold;
        waitWithoutInput(static_cast<int>(std::min<qint64>(50, deadline.remainingTime())));
    }
}

LinkChannel::CallResult LinkChannel::call(Message m, int timeoutMs)
{
    if (!isConnected())
        return { Outcome::Lost, {} };
    // Zero marks server-sent messages, so when the counter wraps around to zero it is skipped.
    m.serial = ++m_lastSerial;
    if (m.serial == 0)
        m.serial = ++m_lastSerial;
    m_socket->write(encodeFrame(m));
    m_socket->flush();

    DeliveryHold hold;
    // Something run by the nested loop may destroy this channel; the guard catches that before any
    // member is touched again.
    QPointer<LinkChannel> self(this);
    // readIncoming keeps only the frame with this serial and quits the loop through m_loop.
    m_waitingFor = m.serial;
    m_reply.reset();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    m_loop = &loop;
    // The answer may already be in the socket's buffer.
    readIncoming();
    if (!m_reply && isConnected()) {
        // The timer bounds the wait; a reply or the connection going away ends it sooner by
        // quitting the loop.
        timer.start(std::max(timeoutMs, 0));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!self)
        return { Outcome::Lost, {} };
    m_loop = nullptr;
    m_waitingFor = 0;
    if (m_reply) {
        CallResult r { Outcome::Reply, std::move(*m_reply) };
        m_reply.reset();
        return r;
    }
    // Without a reply, a still-connected socket means the time ran out; otherwise the connection
    // went away.
    return { isConnected() ? Outcome::Timeout : Outcome::Lost, {} };
}

void LinkChannel::close()
{
    if (m_closed)
        return;
    m_closed = true;
    // Closing from this side therefore never calls `ended`.
    m_endReported = true;
    if (m_socket->state() == QLocalSocket::ConnectedState) {
        m_socket->write(encodeFrame(Message::terminate()));
        m_socket->flush();
    }
    m_socket->abort();
    // Releases a call waiting in its nested loop, which then returns Lost.
    if (m_loop)
        m_loop->quit();
}

bool LinkChannel::isConnected() const
{
    return !m_closed && m_socket->state() == QLocalSocket::ConnectedState;
}

void LinkChannel::readIncoming()
{
    if (m_closed)
        return;
    // The reader yields only whole frames; a partial frame waits for the next readyRead.
    m_reader.append(m_socket->readAll());
    while (auto m = m_reader.next()) {
        // Frames after a Terminate are not read.
        if (m->kind == MessageKind::Terminate) {
            connectionGone();
            return;
        }
        if (m->serial != 0) {
            if (m->serial == m_waitingFor && !m_reply) {
                m_reply = std::move(*m);
                if (m_loop)
                    m_loop->quit();
            }
            continue;  // a late answer to a call that timed out
        }
        if (unsolicited)
            unsolicited(*m);
    }
    // A malformed stream cannot be resynchronised, so the conversation ends.
    if (m_reader.broken())
        connectionGone();
}

void LinkChannel::connectionGone()
{
    if (m_closed)
        return;
    m_closed = true;
    m_socket->abort();
    if (m_loop)
        m_loop->quit();
    // `ended` runs at most once, and never after close().
    if (!m_endReported) {
        m_endReported = true;
        if (ended)
            ended();
    }
}

} // namespace vb::link
