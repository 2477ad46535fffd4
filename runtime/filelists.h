#pragma once
// The file-system lists: the drive list, the folder list and the file list. They show the real
// file system, read only; a path or pattern they refuse is the platform's run-time error.
#include "control.h"
#include "filesystem.h"

namespace vb {

// A drop-down of the drives (fs::volumes()). A press only opens it: no mouse events, no Click.
// Choosing another entry, by the mouse or by keys on the closed list, raises Change; the open
// list raises no key events, only Scroll.
class DriveListBox : public Control {
public:
    DriveListBox(Container* container, const QString& name, int index = -1);

    // The current entry as the list shows it ("/home/u [ホーム]").
    QString drive() const;
    // An entry's text, or a path on one of the drives; raises Change when the entry changes.
    void setDrive(const QString& drive);
    // The folder of the current entry.
    QString path() const;
    int listCount() const;
    QString list(int index) const;
    int listIndex() const;
    void setListIndex(int index);

    bool takesFocus() const override { return true; }
    bool hasDblClick() const override { return false; }
    bool raisesMouseEvents() const override { return false; }
    bool widgetHandlesMouse() const override { return true; }
    bool pressStartsAutomaticDrag(QWidget* part, QPoint at) const override;
    bool automaticOleData(DataObject& data, int& allowedEffects) override;
    // The press opens the list, so it is held back until it turns out not to be a drag.
    bool holdsPressForOleDrag() const override { return true; }
    void oleDragPressReleased(QWidget* part, QPoint at) override;
    // One line high, whatever Height says.
    void applyGeometry() override;

private:
    std::vector<fs::Volume> m_entries;
    bool m_filling = false;
};

} // namespace vb
