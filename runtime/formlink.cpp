#include "formlink.h"
#include "channel.h"
#include "controls.h"
#include "errors.h"
#include "form.h"
#include "handlers.h"
#include "platform.h"

namespace vb {

namespace {
// LinkErr values a source form's LinkError carries.
enum : int { SourceWrongFormat = 1, SourceAfterModeNone = 6, SourcePokeFailed = 8 };
} // namespace

FormLinkSource::FormLinkSource(Form* form)
    : m_form(form)
{
}

FormLinkSource::~FormLinkSource() = default;

bool FormLinkSource::serving() const { return m_server && m_server->isListening(); }

void FormLinkSource::setMode(int mode)
{
    if (mode != 0 && mode != 1)
        raiseError(ErrInvalidProperty);
    m_mode = mode;
    if (mode == 0) {
        if (m_server)
            m_server->close();
        return;
    }
    if (serving())
        return;
    if (!m_server) {
        m_server = std::make_unique<link::LinkServer>(this);
        // What clients send waits while a handler of the program runs or one of its own link
        // calls waits for an answer.
        m_server->setHold([] { return runningHandlers() > 0 || link::DeliveryHold::active(); });
    }
    // A second copy of the program finds the name served by the first: it is then no source.
    m_server->listen(appTitle());
}

void FormLinkSource::stop()
{
    if (m_server)
        m_server->close();
}

bool FormLinkSource::openConversation(const link::LinkConversation& c)
{
    if (m_mode != 1 || m_topic.isEmpty() || c.topic.compare(m_topic, Qt::CaseInsensitive) != 0 || !m_form->loaded())
        return false;
    int cancel = 0;
    fire(m_form->LinkOpen, cancel);
    return cancel == 0 && !programEnded();
}

void FormLinkSource::conversationClosed(const link::LinkConversation&)
{
    // The end may come at any time (the other program went away): its event waits for a quiet moment.
    afterHandlers(this, [this] { fire(m_form->LinkClose); });
}

link::LinkReply FormLinkSource::failed(int linkErr, const QString& why)
{
    fire(m_form->LinkError, linkErr);
    return link::LinkReply::refuse(why);
}

Control* FormLinkSource::itemControl(const QString& item) const
{
    std::function<Control*(const Container&)> find = [&](const Container& container) -> Control* {
        for (Control* child : container.children()) {
            if (child->displayName().compare(item, Qt::CaseInsensitive) == 0)
                return child;
            if (auto* inner = dynamic_cast<const Container*>(child))
                if (Control* c = find(*inner))
                    return c;
        }
        return nullptr;
    };
    return find(*m_form);
}

link::LinkReply FormLinkSource::request(const link::LinkConversation&, const QString& item, link::LinkFormat format)
{
    if (m_mode != 1)
        return failed(SourceAfterModeNone, QStringLiteral("リンクのソースではなくなりました。"));
    if (format != link::LinkFormat::Text)
        return failed(SourceWrongFormat, QStringLiteral("テキスト以外の形式は渡せません。"));
    Control* c = itemControl(item);
    if (auto* label = dynamic_cast<Label*>(c))
        return link::LinkReply::accept(link::LinkValue::ofText(label->caption()));
    if (auto* text = dynamic_cast<TextBox*>(c))
        return link::LinkReply::accept(link::LinkValue::ofText(text->text()));
    return link::LinkReply::refuse(QStringLiteral("項目 %1 はありません。").arg(item));
}

link::LinkReply FormLinkSource::advise(const link::LinkConversation& c, const QString& item, int, link::LinkFormat format)
{
    return request(c, item, format);
}

link::LinkReply FormLinkSource::poke(const link::LinkConversation&, const QString& item, const link::LinkValue& value)
{
    if (m_mode != 1)
        return failed(SourceAfterModeNone, QStringLiteral("リンクのソースではなくなりました。"));
    Control* c = itemControl(item);
    auto* label = dynamic_cast<Label*>(c);
    auto* text = dynamic_cast<TextBox*>(c);
    if (value.format != link::LinkFormat::Text || (!label && !text))
        return failed(SourcePokeFailed, QStringLiteral("項目 %1 に書き込めません。").arg(item));
    if (label)
        raiseGuarded([&] { label->setCaption(value.text); });
    else
        raiseGuarded([&] { text->setText(value.text); });
    return link::LinkReply::accept();
}

link::LinkReply FormLinkSource::execute(const link::LinkConversation&, const QString& command)
{
    if (m_mode != 1)
        return failed(SourceAfterModeNone, QStringLiteral("リンクのソースではなくなりました。"));
    // Refused unless the handler sets Cancel to 0; the run-time itself carries out no command.
    int cancel = -1;
    fire(m_form->LinkExecute, command, cancel);
    if (cancel != 0 || programEnded())
        return link::LinkReply::refuse(QStringLiteral("コマンド %1 は受け付けられませんでした。").arg(command));
    return link::LinkReply::accept();
}

} // namespace vb
