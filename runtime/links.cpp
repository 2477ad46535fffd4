// The link properties and methods of a control, over the link client of the link library.
#include "control.h"
#include "errors.h"
#include "events.h"
#include "linkclient.h"
#include "platform.h"
#include "spreadsheet.h"

namespace vb {

namespace {
// Runs a link operation; its failure becomes the platform's run-time error.
template <typename F>
auto linkCall(F&& f) -> decltype(f())
{
    // Only LinkFailure is turned into the platform's run-time error, with its number and message;
    // any other exception passes through unchanged.
    try {
        return f();
    } catch (const link::LinkFailure& failure) {
        raiseError(failure.number, failure.message);
    }
}
} // namespace

link::LinkClient& Control::linkClient()
{
    // The client is created on the first use that needs one. The getters below avoid creating it
    // and report defaults: empty topic and item, mode 0, timeout 50.
    if (!m_link) {
        m_link = std::make_unique<link::LinkClient>();
        // The callbacks capture this; the client is owned by the control through m_link, so it
        // cannot outlive them.
        m_link->LinkOpen = [this](int& cancel) { fire(LinkOpen, cancel); };
        m_link->LinkClose = [this] { fire(LinkClose); };
        m_link->LinkError = [this](int err) { fire(LinkError, err); };
        m_link->LinkNotify = [this] { fire(LinkNotify); };
        // Arriving data reaches the control through raiseGuarded, while the four link events use
        // fire.
        m_link->dataArrived = [this](const link::LinkValue& v) { raiseGuarded([&] { linkDataArrived(v); }); };
        // The format is chosen once, when the client is created: Picture stays Picture, and every
        // other format asks for Text.
        m_link->setFormat(linkValue().format == link::LinkFormat::Picture ? link::LinkFormat::Picture : link::LinkFormat::Text);
    }
    return *m_link;
}

QString Control::linkTopic() const { return m_link ? m_link->topic() : QString(); }
QString Control::linkItem() const { return m_link ? m_link->item() : QString(); }
int Control::linkMode() const { return m_link ? m_link->mode() : 0; }
int Control::linkTimeout() const { return m_link ? m_link->timeout() : 50; }

void Control::setLinkTopic(const QString& topic) { linkCall([&] { linkClient().setTopic(topic); }); }
void Control::setLinkItem(const QString& item) { linkCall([&] { linkClient().setItem(item); }); }
void Control::setLinkMode(int mode) { linkCall([&] { linkClient().setMode(mode); }); }
void Control::setLinkTimeout(int tenths) { linkClient().setTimeout(tenths); }
void Control::LinkExecute(const QString& command) { linkCall([&] { linkClient().execute(command); }); }
void Control::LinkRequest() { linkCall([&] { linkClient().request(); }); }

void Control::LinkPoke()
{
    // The value is read before the call; its format decides whether the picture or the text is
    // poked.
    const link::LinkValue v = linkValue();
    linkCall([&] {
        if (v.format == link::LinkFormat::Picture)
            linkClient().poke(v.picture);
        else
            linkClient().poke(v.text);
    });
}

void Control::LinkSend()
{
    const link::LinkValue v = linkValue();
    // LinkSend accepts only a picture value; any other value raises ErrInvalidCall before a client
    // is created.
    if (v.format != link::LinkFormat::Picture)
        raiseError(ErrInvalidCall);
    linkCall([&] { linkClient().send(v.picture); });
}

// Base hooks: arriving data is ignored and the value is empty until a derived control overrides
// them.
void Control::linkDataArrived(const link::LinkValue&) {}
link::LinkValue Control::linkValue() const { return {}; }

// Shell accepts only the spreadsheet command and raises ErrFileNotFound for anything else; the
// second argument is ignored, and the new process id is returned as a double.
double Shell(const QString& command, int)
{
    if (!link::isSpreadsheetCommand(command))
        raiseError(ErrFileNotFound);
    return linkCall([] { return double(link::startSpreadsheet()); });
}

} // namespace vb
