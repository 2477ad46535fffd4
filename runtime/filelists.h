#pragma once
// The file-system lists: the drive list, the folder list and the file list. They show the real
// file system, read only; a path or pattern they refuse is the platform's run-time error.
#include "control.h"
#include "filesystem.h"
#include "listbox.h"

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

// The folders from `/` down to Path, then Path's subfolders. ListIndex -1 is Path itself, -2, -3...
// its ancestors upwards, 0 to ListCount-1 its subfolders; List(i) is the entry's full path.
// Selecting an entry raises Click (no DblClick: the second press of a double click opens the
// entry, as Enter does); opening it or assigning Path re-lists and raises Change.
class DirListBox : public ListControl {
public:
    DirListBox(Container* container, const QString& name, int index = -1);

    QString path() const { return m_path.shown; }
    // Raises error 76 for a path that names no readable folder; otherwise Change, inside.
    void setPath(const QString& path);
    int listCount() const { return int(m_entries.size()) - m_ancestors; }
    QString list(int index) const;
    int listIndex() const;
    void setListIndex(int index);

    bool hasDblClick() const override { return false; }
    bool automaticOleData(DataObject& data, int& allowedEffects) override;

protected:
    bool keyTaken(int key, Qt::KeyboardModifiers modifiers) override;

private:
    void relist();
    // The user opened the entry in widget row `row`, through its own bytes: a folder gone or
    // unreadable by now is error 76.
    void open(int row);
    // Path becomes `folder` (a readable folder): re-lists and raises Change.
    void enter(const fs::Entry& folder);
    fs::Entry m_path;
    std::vector<fs::Entry> m_entries; // the ancestors (the last is Path), then the subfolders; full paths
    int m_ancestors = 0;
};

// The regular files of Path that match Pattern. Each accepted assignment of Path or Pattern, of
// the same value too, re-lists (ListIndex -1) and raises PathChange or PatternChange inside it.
class FileListBox : public ListControl {
public:
    FileListBox(Container* container, const QString& name, int index = -1);

    QString path() const { return m_path.shown; }
    // Raises error 76 for a path that names no readable folder.
    void setPath(const QString& path);
    QString pattern() const { return m_pattern; }
    // Raises error 380 for a pattern with "/", "\" or a control character.
    void setPattern(const QString& pattern);
    // The selected file's name; "" with none.
    QString fileName() const;
    // The file's name; "" outside the list.
    QString list(int index) const;

    bool automaticOleData(DataObject& data, int& allowedEffects) override;

private:
    void relist();
    fs::Entry m_path;
    QStringList m_names;
    QString m_pattern { QStringLiteral("*.*") };
};

} // namespace vb
