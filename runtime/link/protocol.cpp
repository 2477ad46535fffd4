/*
 * Turns link messages into length-prefixed frames and back. The factory functions fill only the
 * fields their kind carries. encodeFrame writes a kind byte, the serial, then that kind's fields
 * through a QDataStream pinned to one version, and puts the body's big-endian length in front.
 * FrameReader keeps received bytes: frameSize gives a frame's whole length once its four-byte
 * prefix is in, so a reader can reserve room before the body arrives, and next() takes one frame
 * out and parses it. After the first malformed frame, next() returns nothing more.
 */
#include "protocol.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageReader>
#include <QtEndian>

namespace vb::link {

Message Message::initiate(const QString& topic) { Message m; m.kind = MessageKind::Initiate; m.text = topic; return m; }
Message Message::advise(const QString& item, int mode, LinkFormat format)
{
    Message m; m.kind = MessageKind::Advise; m.text = item; m.code = mode; m.format = format; return m;
}
Message Message::unadvise(const QString& item) { Message m; m.kind = MessageKind::Unadvise; m.text = item; return m; }
Message Message::request(const QString& item, LinkFormat format)
{
    Message m; m.kind = MessageKind::Request; m.text = item; m.format = format; return m;
}
Message Message::poke(const QString& item, const LinkValue& value)
{
    Message m; m.kind = MessageKind::Poke; m.text = item; m.value = value; return m;
}
Message Message::execute(const QString& command) { Message m; m.kind = MessageKind::Execute; m.text = command; return m; }
Message Message::data(const QString& item, const LinkValue& value)
{
    Message m; m.kind = MessageKind::Data; m.text = item; m.value = value; return m;
}
Message Message::notify(const QString& item) { Message m; m.kind = MessageKind::Notify; m.text = item; return m; }
Message Message::error(int code, const QString& text)
{
    Message m; m.kind = MessageKind::Error; m.code = code; m.text = text; return m;
}
Message Message::ack() { Message m; m.kind = MessageKind::Ack; return m; }
Message Message::terminate() { Message m; m.kind = MessageKind::Terminate; return m; }

namespace {

// A byte string as the comment in protocol.h says: its 32-bit length, then the bytes. The
// toolkit's own operator writes an empty array that happens to be null as 0xFFFFFFFF, which a
// client written from the comment would read as a 4 GB length.
void writeBytes(QDataStream& out, const QByteArray& bytes)
{
    // The length is written by hand and writeRawData adds no prefix of its own, so "ab" goes out
    // as 00 00 00 02 61 62.
    out << static_cast<quint32>(bytes.size());
    out.writeRawData(bytes.constData(), int(bytes.size()));
}

void writeValue(QDataStream& out, const LinkValue& v)
{
    out << static_cast<quint8>(v.format);
    switch (v.format) {
    case LinkFormat::Text:
        writeBytes(out, v.text.toUtf8());
        break;
    case LinkFormat::Picture: {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // A null picture goes out as an empty byte string, which readValue turns back into a null
        // picture without marking it bad.
        if (!v.picture.isNull())
            v.picture.save(&buffer, "PNG");
        writeBytes(out, png);
        break;
    }
    case LinkFormat::None:
        // A None value still carries an empty byte string, so every value has the same shape: a
        // format byte, then a byte string.
        writeBytes(out, {});
        break;
    }
}

// Reads what writeBytes wrote. An empty string may also come as 0xFFFFFFFF, as our own programs
// sent it before and as the toolkit's operator still writes it.
QDataStream& readBytes(QDataStream& in, QByteArray& bytes)
{
    quint32 length = 0;
    in >> length;
    bytes.clear();
    // Both 0 and 0xFFFFFFFF give an empty array. A length that could not be read leaves the
    // stream's status set for the caller to see.
    if (in.status() != QDataStream::Ok || length == 0 || length == 0xFFFFFFFFu)
        return in;
    // The length can be no more than what is left of the frame.
    const qint64 left = in.device() ? in.device()->bytesAvailable() : 0;
    // A forged length cannot allocate more than the frame holds. A 20-byte body that claims 1000
    // bytes stops here with ReadPastEnd.
    if (qint64(length) > left) {
        in.setStatus(QDataStream::ReadPastEnd);
        return in;
    }
    bytes.resize(qsizetype(length));
    if (in.readRawData(bytes.data(), int(length)) != int(length))
        in.setStatus(QDataStream::ReadPastEnd);
    return in;
}

bool readValue(QDataStream& in, LinkValue* v, bool* bad)
{
    quint8 format = 0;
    QByteArray bytes;
    in >> format;
    readBytes(in, bytes);
    // The status is checked before the format, so a value cut short fails whatever format it
    // names.
    if (in.status() != QDataStream::Ok)
        return false;
    switch (format) {
    case quint8(LinkFormat::None):
        *v = {};
        return true;
    case quint8(LinkFormat::Text):
        *v = LinkValue::ofText(QString::fromUtf8(bytes));
        return true;
    case quint8(LinkFormat::Picture): {
        // Only PNG is taken, whatever the bytes claim to be.
        QImage image;
        // Bytes that are not PNG set *bad, but the value still counts as read, so the frame parses
        // and the server can answer with an error instead of dropping the connection.
        if (!bytes.isEmpty() && !image.loadFromData(bytes, "PNG"))
            *bad = true;
        *v = LinkValue::ofPicture(image);
        return true;
    }
    default:
        // A format byte this code does not know makes the whole frame malformed.
        return false;
    }
}

} // namespace

QByteArray encodeFrame(const Message& m)
{
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        // next() pins the same version, so both ends agree on how each field is encoded.
        out.setVersion(QDataStream::Qt_6_0);
        // Every body starts with the kind byte and the serial, which together make up the 5 bytes
        // that next() requires at least.
        out << static_cast<quint8>(m.kind) << m.serial;
        switch (m.kind) {
        case MessageKind::Initiate:
        case MessageKind::Unadvise:
        case MessageKind::Execute:
        case MessageKind::Notify:
            writeBytes(out, m.text.toUtf8());
            break;
        case MessageKind::Advise:
            writeBytes(out, m.text.toUtf8());
            out << static_cast<qint32>(m.code) << static_cast<quint8>(m.format);
            break;
        case MessageKind::Request:
            writeBytes(out, m.text.toUtf8());
            out << static_cast<quint8>(m.format);
            break;
        case MessageKind::Poke:
        case MessageKind::Data:
            writeBytes(out, m.text.toUtf8());
            writeValue(out, m.value);
            break;
        case MessageKind::Error:
            out << static_cast<qint32>(m.code);
            writeBytes(out, m.text.toUtf8());
            break;
        case MessageKind::Ack:
        case MessageKind::Terminate:
            break;
        }
    }
    QByteArray frame(4, '\0');
    // The prefix counts only the body, not its own four bytes: a 5-byte body is prefixed 00 00 00
    // 05.
    qToBigEndian<quint32>(static_cast<quint32>(body.size()), frame.data());
    return frame + body;
}

quint32 FrameReader::frameSize() const
{
    if (m_buffer.size() < 4)
        return 0;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    // 0 means the prefix has not fully arrived. A length above the cap is reported as the largest
    // frame, so a caller never reserves more than that; next() rejects such a frame anyway.
    return length > MaxFrameBody ? MaxFrameBody + 4 : length + 4;
}

std::optional<Message> FrameReader::next()
{
    if (m_broken || m_buffer.size() < 4)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    // This is judged from the prefix alone, so an oversized or too-short frame breaks the reader
    // without waiting for its body.
    if (length > MaxFrameBody || length < 5) {
        m_broken = true;
        return std::nullopt;
    }
    if (quint32(m_buffer.size()) < 4 + length)
        return std::nullopt;
    const QByteArray body = m_buffer.mid(4, length);
    // The frame leaves the buffer before it is parsed, and any bytes of the following frame stay
    // buffered.
    m_buffer.remove(0, 4 + length);

    QDataStream in(body);
    in.setVersion(QDataStream::Qt_6_0);
    Message m;
    quint8 kind = 0;
    in >> kind >> m.serial;
    QByteArray text;
    qint32 code = 0;
    quint8 format = 0;
    bool ok = true;
    switch (kind) {
    case quint8(MessageKind::Initiate):
    case quint8(MessageKind::Unadvise):
    case quint8(MessageKind::Execute):
    case quint8(MessageKind::Notify):
        readBytes(in, text);
        break;
    case quint8(MessageKind::Advise):
        readBytes(in, text) >> code >> format;
        // Format bytes beyond Picture are refused here because they are cast to LinkFormat below.
        ok = format <= quint8(LinkFormat::Picture);
        break;
    case quint8(MessageKind::Request):
        readBytes(in, text) >> format;
        ok = format <= quint8(LinkFormat::Picture);
        break;
    case quint8(MessageKind::Poke):
    case quint8(MessageKind::Data):
        readBytes(in, text);
        ok = readValue(in, &m.value, &m.badValue);
        break;
    case quint8(MessageKind::Error):
        in >> code;
        readBytes(in, text);
        break;
    case quint8(MessageKind::Ack):
    case quint8(MessageKind::Terminate):
        break;
    default:
        ok = false;
    }
    // Trailing bytes count as malformed too.
    if (!ok || in.status() != QDataStream::Ok || !in.atEnd()) {
        m_broken = true;
        return std::nullopt;
    }
    // The fields are set only after the whole body has parsed.
    m.kind = static_cast<MessageKind>(kind);
    m.text = QString::fromUtf8(text);
    m.code = code;
    m.format = static_cast<LinkFormat>(format);
    return m;
}

} // namespace vb::link
