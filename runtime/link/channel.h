#pragma once
// The client end of one conversation: a connected socket, calls that wait for their answer, and
// the messages the server sends on its own.
#include "protocol.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QEventLoop;
class QLocalSocket;

namespace vb::link {

// Link events (what a server sends on its own, and the end of a conversation) are never delivered
// inside a link call that is waiting for its answer, nor inside another link event's handler:
// while a hold is active they are kept, and delivered from the event loop, in the order they
// arrived, once the last hold is released.
class DeliveryHold {
public:
    DeliveryHold();
    ~DeliveryHold();
    DeliveryHold(const DeliveryHold&) = delete;
    DeliveryHold& operator=(const DeliveryHold&) = delete;
    static bool active();
};

// Queues a link event for `owner`; dropped when the owner is gone by delivery time.
void postLinkEvent(QObject* owner, std::function<void()> deliver);

// Waits `ms` milliseconds, running the event loop without user input.
void waitWithoutInput(int ms);

class LinkChannel : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Reply, Timeout, Lost };
    struct CallResult {
        Outcome outcome { Outcome::Lost };
        Message reply;
    };

    ~LinkChannel() override;

    // Connects to the server of `application`. With `waitMs` > 0, keeps trying for that long
    // (the server may still be starting); otherwise tries once. Null on failure, with `why`.
    static std::unique_ptr<LinkChannel> open(const QString& application, int waitMs, QString* why);

    // Sends a request and waits up to `timeoutMs` for its answer.
    CallResult call(Message m, int timeoutMs);

    // Ends the conversation from this side: Terminate, then close. No callbacks follow.
    void close();
    bool isConnected() const;

    // Messages the server sends on its own (serial 0), other than Terminate.
    std::function<void(const Message&)> unsolicited;
    // The server ended the conversation (Terminate, or the connection went away). Called once.
    std::function<void()> ended;

private:
    explicit LinkChannel(QLocalSocket* socket);
    void readIncoming();
    void connectionGone();

    QLocalSocket* m_socket;
    FrameReader m_reader;
    quint32 m_lastSerial { 0 };
    quint32 m_waitingFor { 0 };
    std::optional<Message> m_reply;
    QEventLoop* m_loop { nullptr };
    bool m_closed { false };
    bool m_endReported { false };
};

} // namespace vb::link
