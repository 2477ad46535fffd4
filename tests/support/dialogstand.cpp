/*
 * Records each file-dialog request and answers from a queue; the constructor installs the recorder
 * and the destructor reinstalls whatever was installed before.
 */
#include "dialogstand.h"

namespace testing {

std::optional<QString> FileDialogRecorder::open(const vb::FileDialogRequest& request)
{
    shown.push_back(request);
    if (answers.empty())
        return std::nullopt;
    std::optional<QString> answer = answers.front();
    answers.pop_front();
    return answer;
}

DialogStand::DialogStand()
    : m_dialogs(std::make_shared<FileDialogRecorder>())
    , m_previous(vb::setFileDialogs(m_dialogs))
{
}

DialogStand::~DialogStand() { vb::setFileDialogs(m_previous); }

} // namespace testing
