#pragma once
// dropwatch: the events of the ComboBox in its three styles, on Combo10 (a drop-down combo),
// Combo20(0) (a simple combo) and Combo20(1) (a drop-down list). The OLE mode's drags carry a
// combo's Text.
#include "studycore.h"

namespace dropwatch {

class Form1 : public lesson::StudyCore {
public:
    Form1();

    vb::ComboBox Combo10;
    vb::ControlArray<vb::ComboBox> Combo20;

    void ResetLesson() override;

protected:
    void putPayload(int who, vb::DataObject& data) override;
    // A drop without text leaves the combo's Text as it is.
    void takePayload(int who, vb::DataObject& data) override;
    void beforeSet() override;

private:
    vb::ComboBox& combo(int who) { return who == 0 ? Combo10 : Combo20(who - 1); }
    // A dropped text into the combo's field: false when the field could hold only part of it.
    bool takeText(int who, vb::DataObject& data);
    void showBox(const QString& key);
};

} // namespace dropwatch
