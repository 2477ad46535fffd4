/*
 * Carries out the destination link: each property assignment or method becomes request messages on
 * a LinkChannel, waits for their answers, and turns every failure into a thrown LinkFailure. A
 * conversation opens by parsing the topic, connecting, and sending an initiate that must be
 * acknowledged; advise requests follow before the channel is attached. The attached channel's
 * callbacks queue server events through postLinkEvent, tagged with a generation number that rises
 * whenever the channel is replaced or dropped, so events from an earlier conversation are ignored
 * on arrival. User callbacks run under a DeliveryHold, so link events never run inside them.
 */
#include "linkclient.h"

#include "channel.h"
#include "spreadsheet.h"

#include <QPointer>

namespace vb::link {

namespace {

// Automatic and notify links keep an advise on the server; a manual link only requests.
bool isAdvised(int mode) { return mode == LinkModeAutomatic || mode == LinkModeNotify; }

[[noreturn]] void fail(int number, const QString& message) { throw LinkFailure { number, message }; }

} // namespace

LinkClient::LinkClient(QObject* parent)
    : QObject(parent)
{
}

LinkClient::~LinkClient()
{
    if (m_channel)
        m_channel->close();
}

bool LinkClient::isOpen() const
{
    return m_channel && m_channel->isConnected();
}

LinkClient::Target LinkClient::parseTopic(const QString& linkTopic)
{
    const qsizetype bar = linkTopic.indexOf(QLatin1Char('|'));
    // Both parts must be non-empty: "|x", "x|" and a topic with no bar give an empty target. Only
    // the first bar splits, so "A|B|C" gives application A and topic "B|C".
    if (bar <= 0 || bar == linkTopic.size() - 1)
        return {};
    return { linkTopic.left(bar), linkTopic.mid(bar + 1) };
}

int LinkClient::timeoutMs() const
{
    // Tenths to milliseconds: the default 50 gives 5000 ms, and a negative value uses 65535
    // tenths, 6553500 ms.
    return (m_timeout < 0 ? 65535 : m_timeout) * 100;
}

std::unique_ptr<LinkChannel> LinkClient::openChannel(const QString& linkTopic)
{
    const Target target = parseTopic(linkTopic);
    if (target.application.isEmpty())
        fail(ErrLinkNoApplication,
             QStringLiteral("LinkTopic \"%1\" は \"アプリケーション|トピック\" の形になっていません。").arg(linkTopic));
    // Retries only for a program marked as starting; otherwise a single attempt, so a missing
    // server fails at once.
    const int waitMs = isProgramStarting(target.application) ? timeoutMs() : 0;
    QString why;
    std::unique_ptr<LinkChannel> channel = LinkChannel::open(target.application, waitMs, &why);
    if (!channel)
        fail(ErrLinkNoApplication,
             QStringLiteral("アプリケーション %1 が DDE 通信に応答しません (%2)。").arg(target.application, why));
    const LinkChannel::CallResult r = channel->call(Message::initiate(target.topic), timeoutMs());
    // Any other reply, a timeout or a lost connection all fail with the same number and differ
    // only in the reason; the channel's destructor then closes it.
    if (r.outcome == LinkChannel::Outcome::Reply && r.reply.kind == MessageKind::Ack)
        return channel;
    QString reason;
    if (r.outcome == LinkChannel::Outcome::Reply)
        reason = r.reply.text;
    else if (r.outcome == LinkChannel::Outcome::Timeout)
        reason = QStringLiteral("応答がありません");
    else
        reason = QStringLiteral("通信が切れました");
    fail(ErrLinkNoApplication,
         QStringLiteral("アプリケーション %1 がトピック %2 の DDE 通信に応答しません (%3)。")
             .arg(target.application, target.topic, reason));
}

Message LinkClient::roundTrip(LinkChannel& channel, const Message& m, const char* what)
{
    // Error replies, timeouts and lost connections each map to their own number; any other reply
    // is returned for the caller to check.
    const LinkChannel::CallResult r = channel.call(m, timeoutMs());
    switch (r.outcome) {
    case LinkChannel::Outcome::Reply:
        if (r.reply.kind == MessageKind::Error)
            fail(ErrLinkRefused, QStringLiteral("相手のアプリケーションが %1 を実行しませんでした: %2")
                                     .arg(QLatin1String(what), r.reply.text));
        return r.reply;
    case LinkChannel::Outcome::Timeout:
        fail(ErrLinkTimeout, QStringLiteral("%1 の応答を %2 秒待ちましたが、ありませんでした。")
                                 .arg(QLatin1String(what)).arg(timeoutMs() / 1000.0));
    case LinkChannel::Outcome::Lost:
        break;
    }
    fail(ErrLinkNoConversation, QStringLiteral("%1 の途中で DDE 通信が終了しました。").arg(QLatin1String(what)));
}

void LinkClient::advise(LinkChannel& channel, const QString& item, int mode, LinkValue* first)
{
    const Message reply = roundTrip(channel, Message::advise(item, mode, m_format), "LinkMode");
    // A notify advise or a bad value leaves `first` null, so nothing is delivered afterwards.
    if (reply.kind == MessageKind::Data && !reply.badValue)
        *first = reply.value;
}

void LinkClient::unadvise(LinkChannel& channel, const QString& item)
{
    // The link no longer listens to the item either way; a lost answer changes nothing here.
    channel.call(Message::unadvise(item), timeoutMs());
}

void LinkClient::attach(std::unique_ptr<LinkChannel> channel)
{
    // The callbacks capture this generation, so events queued for a replaced channel are dropped
    // in serverSent and serverEnded.
    const quint64 generation = ++m_generation;
    channel->unsolicited = [this, generation](const Message& m) {
        // Posted rather than called, because the channel reports from inside readIncoming,
        // possibly during a waiting call.
        postLinkEvent(this, [this, generation, m] { serverSent(m, generation); });
    };
    channel->ended = [this, generation] {
        postLinkEvent(this, [this, generation] { serverEnded(generation); });
    };
    m_channel = std::move(channel);
}

void LinkClient::endConversation(bool raiseClose)
{
    if (!m_channel)
        return;
    // Closed before release so no `ended` follows; the generation bump drops anything already
    // queued.
    m_channel->close();
    m_channel.reset();
    ++m_generation;
    if (raiseClose && LinkClose) {
        DeliveryHold hold;
        LinkClose();
    }
}

void LinkClient::deliver(const LinkValue& value)
{
    if (dataArrived) {
        DeliveryHold hold;
        dataArrived(value);
    }
}

void LinkClient::setMode(int mode)
{
    // Checked first, so an out-of-range mode changes nothing.
    if (mode < LinkModeNone || mode > LinkModeNotify)
        fail(ErrLinkInvalidValue, QStringLiteral("LinkMode に %1 は設定できません。").arg(mode));
    if (mode == LinkModeNone) {
        m_mode = LinkModeNone;
        endConversation(true);
        return;
    }
    if (isOpen()) {
        if (mode == m_mode)
            return;
        LinkValue first;
        // Equal modes returned above, so this advises for a newly advised mode, or removes the
        // advise when going to manual.
        if (isAdvised(mode))
            advise(*m_channel, m_item, mode, &first);  // replaces the advise of the old mode
        else if (isAdvised(m_mode))
            unadvise(*m_channel, m_item);
        // Set only after the advise succeeded, so a throw keeps the old mode.
        m_mode = mode;
        if (mode == LinkModeAutomatic && !first.isNull())
            deliver(first);
        return;
    }

    // A conversation the server has ended, whose LinkClose is still on its way, is closed first.
    QPointer<LinkClient> self(this);
    endConversation(true);
    // LinkClose may have destroyed this client.
    if (!self)
        return;
    // A throw from here until attach leaves the mode unchanged and no channel attached.
    std::unique_ptr<LinkChannel> channel = openChannel(m_topic);
    LinkValue first;
    if (isAdvised(mode))
        advise(*channel, m_item, mode, &first);
    attach(std::move(channel));
    m_mode = mode;
    // Raised after attach and the mode change, so the handler sees an open link in its new mode.
    int cancel = 0;
    if (LinkOpen) {
        DeliveryHold hold;
        LinkOpen(cancel);
    }
    if (!self)
        return;
    // A refused open ends silently: no LinkClose, and the mode goes back to 0.
    if (cancel != 0) {
        endConversation(false);
        m_mode = LinkModeNone;
        return;
    }
    // isOpen is checked again because the conversation may have ended during LinkOpen.
    if (mode == LinkModeAutomatic && !first.isNull() && isOpen())
        deliver(first);
}

void LinkClient::setTopic(const QString& topic)
{
    if (topic == m_topic)
        return;
    if (!isOpen()) {
        m_topic = topic;
        return;
    }
    // The new conversation is opened and advised before the old one closes, so a failure leaves
    // the old link and topic in place.
    std::unique_ptr<LinkChannel> channel = openChannel(topic);
    LinkValue first;
    if (isAdvised(m_mode))
        advise(*channel, m_item, m_mode, &first);
    m_channel->close();
    attach(std::move(channel));
    m_topic = topic;
    if (m_mode == LinkModeAutomatic && !first.isNull())
        deliver(first);
}

void LinkClient::setItem(const QString& item)
{
    if (item == m_item)
        return;
    // With no advise on the server there is nothing to move, so only the name changes.
    if (!isOpen() || !isAdvised(m_mode)) {
        m_item = item;
        return;
    }
    LinkValue first;
    // The new item is advised before the old one is dropped, so a refused item throws with the old
    // advise intact.
    advise(*m_channel, item, m_mode, &first);
    unadvise(*m_channel, m_item);
    m_item = item;
    if (m_mode == LinkModeAutomatic && !first.isNull())
        deliver(first);
}

LinkChannel& LinkClient::openConversation(const char* what)
{
    if (!isOpen())
        fail(ErrLinkNoConversation, QStringLiteral("DDE 通信が開いていないので %1 を実行できません。").arg(QLatin1String(what)));
    return *m_channel;
}

void LinkClient::execute(const QString& command)
{
    LinkChannel& channel = openConversation("LinkExecute");
    roundTrip(channel, Message::execute(command), "LinkExecute");
}

void LinkClient::poke(const QString& text)
{
    LinkChannel& channel = openConversation("LinkPoke");
    roundTrip(channel, Message::poke(m_item, LinkValue::ofText(text)), "LinkPoke");
}

void LinkClient::poke(const QImage& picture)
{
    LinkChannel& channel = openConversation("LinkPoke");
    roundTrip(channel, Message::poke(m_item, LinkValue::ofPicture(picture)), "LinkPoke");
}

void LinkClient::send(const QImage& picture)
{
    LinkChannel& channel = openConversation("LinkSend");
    // Sends the same poke message as the picture form of LinkPoke; only the name in failure texts
    // differs.
    roundTrip(channel, Message::poke(m_item, LinkValue::ofPicture(picture)), "LinkSend");
}

void LinkClient::request()
{
    LinkChannel& channel = openConversation("LinkRequest");
    const Message reply = roundTrip(channel, Message::request(m_item, m_format), "LinkRequest");
    // A reply that is not data, or data that fails to decode, counts as refused.
    if (reply.kind != MessageKind::Data || reply.badValue)
        fail(ErrLinkRefused, QStringLiteral("LinkRequest で受け取ったデータを読めません。"));
    deliver(reply.value);
}

void LinkClient::serverSent(const Message& m, quint64 generation)
{
    // Events from an earlier conversation, or queued before endConversation, are ignored.
    if (generation != m_generation)
        return;
    switch (m.kind) {
    case MessageKind::Data:
        if (m_mode != LinkModeAutomatic || m.text != m_item)
            return;
        // A set format must match what arrived; LinkFormat::None accepts any.
        if (m.badValue || (m_format != LinkFormat::None && m.value.format != m_format)) {
            if (LinkError)
                LinkError(LinkErrUpdateFailed);
            return;
        }
        // No hold of its own is needed: the flush running this event already holds delivery.
        if (dataArrived)
            dataArrived(m.value);
        return;
    case MessageKind::Notify:
        if (m_mode == LinkModeNotify && m.text == m_item && LinkNotify)
            LinkNotify();
        return;
    case MessageKind::Error:
        if (LinkError)
            LinkError(m.code);
        return;
    default:
        return;
    }
}

void LinkClient::serverEnded(quint64 generation)
{
    if (generation != m_generation)
        return;
    // The channel has already closed itself; dropping it leaves the client closed with m_mode
    // unchanged, so assigning a non-zero mode opens a new conversation.
    m_channel.reset();
    ++m_generation;
    if (LinkClose)
        LinkClose();
}

} // namespace vb::link
