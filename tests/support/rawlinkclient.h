#pragma once
// A client that speaks the link protocol by hand, as another program written from protocol.h
// would: it sends what a test says, when the test says it, and can go away at any moment.
#include "protocol.h"
#include "transport.h"

#include <QLocalSocket>
#include <QTest>
#include <optional>

namespace testing {

struct RawLinkClient {
    QLocalSocket socket;
    vb::link::FrameReader reader;
    quint32 serial { 0 };

    // Connects to the server of `application` in the link directory.
    bool connect(const QString& application)
    {
        socket.connectToServer(vb::link::linkDirectory() + QLatin1Char('/') + vb::link::applicationKey(application)
                               + QStringLiteral(".sock"));
        return socket.waitForConnected(2000);
    }
    void send(vb::link::Message m)
    {
        m.serial = ++serial;
        socket.write(vb::link::encodeFrame(m));
        socket.flush();
    }
    // The next message from the server, or nothing within `ms`.
    std::optional<vb::link::Message> answer(int ms = 5000)
    {
        std::optional<vb::link::Message> m;
        (void)QTest::qWaitFor([&] {
            reader.append(socket.readAll());
            m = reader.next();
            return m.has_value();
        }, ms);
        return m;
    }
    // Opens a conversation on `topic`: true when the server acknowledged it.
    bool open(const QString& topic)
    {
        send(vb::link::Message::initiate(topic));
        const std::optional<vb::link::Message> m = answer();
        return m && m->kind == vb::link::MessageKind::Ack;
    }
};

} // namespace testing
