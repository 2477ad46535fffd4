#pragma once
// embedwatch: the events of the OLE container on OLE10, OLE20(0) and OLE20(1), each holding a
// picture document; Set grows OLE10 or embeds a new chart in it.
#include "olecontainer.h"
#include "studycore.h"

namespace embedwatch {

class Form1 : public lesson::StudyCore {
public:
    Form1();

    vb::OleContainer OLE10;
    vb::ControlArray<vb::OleContainer> OLE20;

    void ResetLesson() override;

    long step1() const { return m_step1; }
    long step2() const { return m_step2; }
    // The text of the last box of a Resize or ObjectMove handler.
    QString messageText() const { return m_message; }

protected:
    // No OLE mode: nothing travels.
    void putPayload(int, vb::DataObject&) override {}
    void takePayload(int, vb::DataObject&) override {}

private:
    vb::OleContainer& container(int who);
    void placeHome();
    void enlarge();
    void enlargedItemClick(int item, const QStringList& usageCaptions);
    void growOnClick();
    void set();
    void objectMoved(int who);
    void resized(int who);
    void updated(int who, int code);
    void showBox(const QString& kind, int who);

    // Growth steps of OLE10; wider than the platform's Integer, so they never overflow.
    long m_step1 = 0;
    long m_step2 = 0;
    QString m_message;
};

} // namespace embedwatch
