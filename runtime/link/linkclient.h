#pragma once
// One destination link, as a Label, TextBox or PictureBox owns it: the platform's LinkTopic,
// LinkItem, LinkMode and LinkTimeout, the methods LinkExecute, LinkPoke, LinkRequest and LinkSend,
// and the link events as callables the owning control assigns.
//
// The rules, kept here once:
// - Assigning a non-zero mode while no conversation is open opens one before the assignment
//   returns: the server is asked for the topic, an automatic or notify link is advised on the
//   item, then LinkOpen is raised (Cancel non-zero ends the conversation again, silently, and the
//   mode stays 0), then an automatic link receives the item's data (dataArrived).
// - Assigning 0 ends the conversation and raises LinkClose.
// - Assigning another non-zero mode keeps the conversation and only changes the advise.
// - Assigning the topic or the item while a conversation is open moves the link there without
//   LinkOpen or LinkClose; an automatic link receives the new item's data.
// - A failed assignment changes nothing and throws LinkFailure: 282 when no program answers the
//   topic, 285 when the item is refused, 286 when the answer does not come within LinkTimeout.
// - Methods throw LinkFailure 293 without an open conversation, 285 when refused, 286 on timeout.
// - When the server ends the conversation, LinkClose is raised and the mode keeps its value; a
//   method then fails with 293, and assigning a non-zero mode opens a new conversation.
// - A program that Shell has just started is waited for, up to LinkTimeout, when the conversation
//   opens (see noteProgramStarting).
// - Link events never run inside a link call or inside one another; those that arrive meanwhile
//   are delivered from the event loop afterwards, in order.
#include "linktypes.h"

#include <QObject>
#include <functional>
#include <memory>

namespace vb::link {

class LinkChannel;
struct Message;

class LinkClient : public QObject {
    Q_OBJECT
public:
    explicit LinkClient(QObject* parent = nullptr);
    ~LinkClient() override;  // ends an open conversation without raising LinkClose

    // Events. Cancel starts at 0; setting it non-zero refuses the conversation.
    std::function<void(int& cancel)> LinkOpen;
    std::function<void()> LinkClose;
    std::function<void(int linkErr)> LinkError;
    std::function<void()> LinkNotify;
    // Data for the owner: from an automatic link, and from LinkRequest. The owner sets its
    // Caption, Text or Picture (and so raises its Change).
    std::function<void(const LinkValue&)> dataArrived;

    // LinkTopic: "Application|Topic".
    const QString& topic() const { return m_topic; }
    void setTopic(const QString& topic);
    // LinkItem, such as "R1C1".
    const QString& item() const { return m_item; }
    void setItem(const QString& item);
    // LinkMode: LinkModeNone, LinkModeAutomatic, LinkModeManual, LinkModeNotify.
    int mode() const { return m_mode; }
    void setMode(int mode);
    // LinkTimeout in tenths of a second; a negative value waits as long as the platform allows.
    int timeout() const { return m_timeout; }
    void setTimeout(int tenths) { m_timeout = tenths; }
    // What the owner takes in: text (labels, text boxes) or a picture (picture boxes).
    LinkFormat format() const { return m_format; }
    void setFormat(LinkFormat f) { m_format = f; }

    bool isOpen() const;

    void execute(const QString& command);   // LinkExecute
    void poke(const QString& text);         // LinkPoke of a caption or text
    void poke(const QImage& picture);       // LinkPoke of a picture box
    void request();                         // LinkRequest: the item's data arrives via dataArrived
    void send(const QImage& picture);       // LinkSend: the picture goes to the item

private:
    struct Target {
        QString application;
        QString topic;
    };
    static Target parseTopic(const QString& linkTopic);
    int timeoutMs() const;
    std::unique_ptr<LinkChannel> openChannel(const QString& linkTopic);
    // Advises `item` in `mode` on `channel`; the automatic link's first data lands in `first`.
    void advise(LinkChannel& channel, const QString& item, int mode, LinkValue* first);
    void unadvise(LinkChannel& channel, const QString& item);
    void attach(std::unique_ptr<LinkChannel> channel);
    void endConversation(bool raiseClose);
    Message roundTrip(LinkChannel& channel, const Message& m, const char* what);
    LinkChannel& openConversation(const char* what);
    void deliver(const LinkValue& value);
    void serverSent(const Message& m, quint64 generation);
    void serverEnded(quint64 generation);

    QString m_topic;
    QString m_item;
    int m_mode { LinkModeNone };
    int m_timeout { 50 };
    LinkFormat m_format { LinkFormat::Text };
    std::unique_ptr<LinkChannel> m_channel;
    quint64 m_generation { 0 };
};

} // namespace vb::link
