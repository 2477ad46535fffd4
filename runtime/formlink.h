#pragma once
// A form as a link source: LinkMode 1 registers the program's name (its title) and answers
// conversations on the form's LinkTopic; the items are the names of its labels and text boxes,
// whose Caption or Text they give and take. The form's LinkOpen, LinkExecute, LinkError and
// LinkClose are raised from the event loop, never inside one another, another handler or a link
// call of the program's own.
#include "linkserver.h"

#include <QObject>
#include <memory>

namespace vb {

class Form;
class Control;

class FormLinkSource : public QObject, public link::LinkSource {
public:
    explicit FormLinkSource(Form* form);
    ~FormLinkSource() override;

    int mode() const { return m_mode; }
    // 0 ends every conversation and stops answering; 1 serves (when no other program serves the
    // name already: then this form is silently no source). Other values raise 380.
    void setMode(int mode);
    QString topic() const { return m_topic; }
    void setTopic(const QString& topic) { m_topic = topic; }
    // Serving the program's name now.
    bool serving() const;
    // The form was unloaded: the conversations end and nothing is served until LinkMode is set again.
    void stop();

    bool openConversation(const link::LinkConversation& c) override;
    void conversationClosed(const link::LinkConversation& c) override;
    link::LinkReply request(const link::LinkConversation& c, const QString& item, link::LinkFormat format) override;
    link::LinkReply advise(const link::LinkConversation& c, const QString& item, int mode, link::LinkFormat format) override;
    link::LinkReply poke(const link::LinkConversation& c, const QString& item, const link::LinkValue& value) override;
    link::LinkReply execute(const link::LinkConversation& c, const QString& command) override;

private:
    Control* itemControl(const QString& item) const;
    link::LinkReply failed(int linkErr, const QString& why);

    Form* m_form;
    std::unique_ptr<link::LinkServer> m_server;
    int m_mode = 0;
    QString m_topic;
};

} // namespace vb
