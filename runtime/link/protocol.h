#pragma once
// The messages of a link conversation and how they are framed on the socket.
//
// A frame is a 32-bit big-endian length followed by that many bytes of body. The body starts with
// the message kind (8 bits) and a serial number (32 bits); the fields of the kind follow. Texts
// are UTF-8 byte strings (32-bit length, then the bytes; an empty text has length 0, and a reader
// takes 0xFFFFFFFF for one too, as older senders wrote it); a value is its format (8 bits: 0 none,
// 1 text, 2 picture) and its bytes (UTF-8 text or a PNG image).
//
// A client sends a request with a fresh serial; the server answers with the same serial: Ack,
// Data or Error. Whatever the server sends on its own (Data of an automatic link, Notify,
// Terminate, an Error) carries serial 0. Either side may send Terminate and then close.
#include "linktypes.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace vb::link {

enum class MessageKind : quint8 {
    Initiate = 1,   // text: topic
    Advise = 2,     // item, mode (LinkModeAutomatic or LinkModeNotify), format
    Unadvise = 3,   // item
    Request = 4,    // item, format
    Poke = 5,       // item, value
    Execute = 6,    // text: command
    Data = 7,       // item, value
    Notify = 8,     // item
    Error = 9,      // code, text
    Ack = 10,       // (nothing)
    Terminate = 11, // (nothing)
};

struct Message {
    MessageKind kind { MessageKind::Ack };
    quint32 serial { 0 };
    QString text;        // topic, item or command
    int code { 0 };      // Advise: the mode; Error: the error code
    LinkFormat format { LinkFormat::None };  // Advise, Request: the form wanted
    LinkValue value;     // Poke, Data
    bool badValue { false };  // a picture whose bytes are no PNG image: the receiver reports it

    static Message initiate(const QString& topic);
    static Message advise(const QString& item, int mode, LinkFormat format);
    static Message unadvise(const QString& item);
    static Message request(const QString& item, LinkFormat format);
    static Message poke(const QString& item, const LinkValue& value);
    static Message execute(const QString& command);
    static Message data(const QString& item, const LinkValue& value);
    static Message notify(const QString& item);
    static Message error(int code, const QString& text);
    static Message ack();
    static Message terminate();
};

// Frames larger than this are refused: the other end is confused or hostile.
inline constexpr quint32 MaxFrameBody = 32u * 1024u * 1024u;

QByteArray encodeFrame(const Message& m);

// Collects bytes as they arrive and hands out whole messages.
class FrameReader {
public:
    void append(const QByteArray& bytes) { m_buffer += bytes; }
    // The next whole message, or nothing when more bytes are needed. Sets broken() when the
    // stream cannot be read any further; the connection should then be dropped.
    std::optional<Message> next();
    bool broken() const { return m_broken; }

    // The bytes held now.
    qsizetype buffered() const { return m_buffer.size(); }
    // The size of the frame that starts the buffer (length field included), once its length field
    // is in; 0 before. A reader that asks for no more than frameSize() - buffered() never holds
    // more than one frame.
    quint32 frameSize() const;

private:
    QByteArray m_buffer;
    bool m_broken { false };
};

} // namespace vb::link
