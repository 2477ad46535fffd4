#pragma once
// pickwatch: the events of the ListBox on List10, List20(0) and List20(1), the last one with check
// boxes. The OLE mode's drags carry a list's BackColor.
#include "listbox.h"
#include "studycore.h"

namespace pickwatch {

class Form1 : public lesson::StudyCore {
public:
    Form1();

    vb::ListBox List10;
    vb::ControlArray<vb::ListBox> List20;

    void ResetLesson() override;

protected:
    // The colour goes out as a Long, which readers of text see in decimal ("14737632").
    void putPayload(int who, vb::DataObject& data) override;
    // A dropped text that reads as a colour (0 to &H00FFFFFF&) becomes the list's BackColor.
    void takePayload(int who, vb::DataObject& data) override;
    void afterSet() override;

private:
    vb::ListBox& list(int who) { return who == 0 ? List10 : List20(who - 1); }
};

} // namespace pickwatch
