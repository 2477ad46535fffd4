#pragma once
// A study lesson over a control class with a Caption (a command button, an option button, a check
// box, a label): the caption-free core plus the resting captions and the caption as the OLE mode's
// payload.
#include "studycore.h"

namespace lesson {

template <typename T>
class StudyLesson : public StudyCore {
public:
    using StudyCore::StudyCore;

    T& studied(int who) { return static_cast<T&>(control(who)); }

protected:
    void attachStudied(T& single, vb::ControlArray<T>& array)
    {
        StudyCore::attachStudied(single, array, { &single, &array(0), &array(1) });
    }
    void restoreStudiedCaptions()
    {
        for (int who = 0; who < 3; ++who)
            studied(who).setCaption(texts().restingCaptions[size_t(who)]);
    }
    void restoreStudied() override { restoreStudiedCaptions(); }
    // The caption goes out as text; a drop without text leaves the caption as it is.
    void putPayload(int who, vb::DataObject& data) override { data.SetData(studied(who).caption(), vb::vbCFText); }
    void takePayload(int who, vb::DataObject& data) override
    {
        if (data.GetFormat(vb::vbCFText))
            studied(who).setCaption(data.GetData(vb::vbCFText).toString());
    }
};

} // namespace lesson
