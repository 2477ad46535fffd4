#pragma once
// A stand-in for the file-open dialog: records what each dialog was asked to show and answers from
// a queue, a file name or Cancel (Cancel when the queue is empty).
#include "commondialog.h"

#include <deque>
#include <optional>
#include <vector>

namespace testing {

class FileDialogRecorder : public vb::FileDialogs {
public:
    std::optional<QString> open(const vb::FileDialogRequest& request) override;
    std::vector<vb::FileDialogRequest> shown;
    std::deque<std::optional<QString>> answers;
};

// Installs a file-dialog recorder for the lifetime of the object.
class DialogStand {
public:
    DialogStand();
    ~DialogStand();
    FileDialogRecorder& dialogs() { return *m_dialogs; }

private:
    std::shared_ptr<FileDialogRecorder> m_dialogs;
    std::shared_ptr<vb::FileDialogs> m_previous;
};

} // namespace testing
