/*
 * Three list controls over the real file system. DriveListBox wraps a non-editable combo box over
 * a snapshot of fs::volumes() taken at construction. DirListBox and FileListBox rebuild their rows
 * from the fs helpers on every relist. DirListBox keeps its widget rows as ancestors followed by
 * subfolders, and it converts between the platform's ListIndex (-1 is Path) and widget rows by the
 * offset m_ancestors. Assigned paths go through fs::folderPath, which raises error 76 before any
 * state changes. All three offer automatic OLE drag data as text that can only be copied.
 */
#include "filelists.h"
#include "combobox.h"
#include "errors.h"
#include "ole.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <QDir>
#include <QScrollBar>

namespace vb {

// ---- DriveListBox ----

DriveListBox::DriveListBox(Container* container, const QString& name, int index)
    : Control(container, name, index)
    , m_entries(fs::volumes()->list())
{
    auto* c = new QComboBox;
    c->setEditable(false);
    markComboForAccessibility(c);
    setWidget(c);
    m_filling = true;
    for (const fs::Volume& v : m_entries)
        c->addItem(v.text);
    // The starting entry is the one whose root is the longest holding the working folder. With
    // entries "/" and "/home/u" and a working folder of "/home/u/src", index 1 is chosen.
    c->setCurrentIndex(fs::volumeOf(m_entries, QDir::cleanPath(QDir::currentPath())));
    m_filling = false;
    QObject::connect(c, &QComboBox::currentIndexChanged, c, [this](int) {
        if (!m_filling)
            fire(Change);
    });
    // Scroll comes from the popup view's vertical scroll bar, so it is raised only while the list
    // is open.
    QObject::connect(c->view()->verticalScrollBar(), &QScrollBar::valueChanged, c, [this] { fire(Scroll); });
}

void DriveListBox::applyGeometry()
{
    Control::applyGeometry();
    // The width follows the geometry, but the height is reset to the combo box's own size hint.
    if (widget())
        widget()->resize(widget()->width(), widget()->sizeHint().height());
}

QString DriveListBox::drive() const { return static_cast<QComboBox*>(widget())->currentText(); }

QString DriveListBox::path() const
{
    const int i = listIndex();
    // With no current entry (-1), the path is "".
    return i >= 0 ? m_entries[size_t(i)].path : QString();
}

int DriveListBox::listCount() const { return int(m_entries.size()); }

QString DriveListBox::list(int index) const
{
    return index >= 0 && index < listCount() ? m_entries[size_t(index)].text : QString();
}

int DriveListBox::listIndex() const { return static_cast<QComboBox*>(widget())->currentIndex(); }

void DriveListBox::setListIndex(int index)
{
    // The range check raises 380 before the widget is touched. A valid index that differs from the
    // current one makes the combo box emit currentIndexChanged, which raises Change.
    if (index < 0 || index >= listCount())
        raiseError(ErrInvalidProperty);
    static_cast<QComboBox*>(widget())->setCurrentIndex(index);
}

void DriveListBox::setDrive(const QString& drive)
{
    // An exact match on either the shown text or the root path is tried first. Otherwise the text
    // must name a readable folder (folderPath raises 76), and the drive holding it is chosen:
    // "/home/u/src" selects the "/home/u" entry.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].text == drive || m_entries[i].path == drive) {
            setListIndex(int(i));
            return;
        }
    }
    const int i = fs::volumeOf(m_entries, fs::folderPath(drive));
    if (i < 0)
        raiseError(ErrPathNotFound);
    setListIndex(i);
}

bool DriveListBox::pressStartsAutomaticDrag(QWidget*, QPoint) const { return true; }

bool DriveListBox::automaticOleData(DataObject& data, int& allowedEffects)
{
    // The path as text only: no file list, so no file can be moved by the drop.
    data.SetData(path(), vbCFText);
    allowedEffects = vbDropEffectCopy;
    return true;
}

void DriveListBox::oleDragPressReleased(QWidget*, QPoint)
{
    // The press that might have become a drag opens the list, as a plain press does.
    static_cast<QComboBox*>(widget())->showPopup();
}

// ---- DirListBox ----

DirListBox::DirListBox(Container* container, const QString& name, int index)
    : ListControl(container, name, index)
    , m_path(fs::currentFolder())
{
    // The second press of a double click on an entry opens it (a press on another entry selects).
    QObject::connect(listWidget(), &QAbstractItemView::doubleClicked, listWidget(),
                     [this](const QModelIndex& at) { open(at.row()); });
    relist();
}

void DirListBox::relist()
{
    // m_entries starts with "/" and each prefix of Path, so the last ancestor is Path itself. For
    // Path "/home/u" this gives "/", "/home" and "/home/u", with m_ancestors 3.
    m_entries = fs::ancestors(m_path.native);
    m_ancestors = int(m_entries.size());
    const std::vector<fs::Entry> down = fs::subfolders(m_path.native);
    m_entries.insert(m_entries.end(), down.begin(), down.end());
    QStringList shown;
    for (int i = 0; i < int(m_entries.size()); ++i) {
        // Ancestors stand one step further in at each level; the subfolders one step below Path.
        const int depth = i < m_ancestors ? i : m_ancestors;
        shown << QString(depth * 2, QLatin1Char(' ')) + fs::rowText(fs::folderName(m_entries[size_t(i)].shown));
    }
    setItems(shown);
    FillScope scope(*this);
    // The current row becomes Path's own row, m_ancestors - 1, which is ListIndex -1.
    listWidget()->setCurrentRow(m_ancestors - 1, QItemSelectionModel::ClearAndSelect);
}

void DirListBox::setPath(const QString& path)
{
    const QString folder = fs::folderPath(path);
    // folderPath raises before m_path changes, and the native bytes are re-encoded from the
    // cleaned text.
    enter({ folder, fs::nativePath(folder) });
}

void DirListBox::enter(const fs::Entry& folder)
{
    // Path is updated and the list rebuilt before Change fires, so the handler sees the new Path
    // and rows.
    m_path = folder;
    relist();
    fire(Change);
}

void DirListBox::open(int row)
{
    // A row outside the list is ignored.
    if (row < 0 || row >= int(m_entries.size()))
        return;
    const fs::Entry target = m_entries[size_t(row)];
    // The check uses the listed native bytes rather than re-encoded text, so a folder whose name
    // is not UTF-8 still opens.
    if (!fs::readableFolder(target.native)) {
        // Gone or unreadable since it was listed: the error box, and the list as the disk has it now.
        guarded([] { raiseError(ErrPathNotFound); });
        relist();
        return;
    }
    // A run-time error raised by the Change handler ends only that handler.
    guarded([&] { enter(target); });
}

QString DirListBox::list(int index) const
{
    // With m_ancestors 3, List(-1) reads row 2 (Path) and List(0) reads row 3, the first
    // subfolder. List(-4) maps to row -1 and returns "".
    const int row = m_ancestors + index;
    return row >= 0 && row < int(m_entries.size()) ? m_entries[size_t(row)].shown : QString();
}

int DirListBox::listIndex() const
{
    const int row = ListControl::listIndex();
    // With no current row this returns -1, the same value as Path's own row.
    return row < 0 ? -1 : row - m_ancestors;
}

void DirListBox::setListIndex(int index)
{
    const int row = m_ancestors + index;
    if (row < 0 || row >= int(m_entries.size()))
        raiseError(ErrInvalidProperty);
    ListControl::setListIndex(row);
}

bool DirListBox::keyTaken(int key, Qt::KeyboardModifiers)
{
    // Only Return and Enter are taken; every other key is left to the default handling.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    const int row = ListControl::listIndex();
    if (row >= 0)
        open(row);
    // Enter is reported as taken even when no row is current.
    return true;
}

bool DirListBox::automaticOleData(DataObject& data, int& allowedEffects)
{
    // The path as text only: no file list, so no file can be moved by the drop.
    data.SetData(list(listIndex()), vbCFText);
    allowedEffects = vbDropEffectCopy;
    return true;
}

// ---- FileListBox ----

FileListBox::FileListBox(Container* container, const QString& name, int index)
    : ListControl(container, name, index)
    , m_path(fs::currentFolder())
{
    relist();
}

void FileListBox::relist()
{
    // m_names holds the shown names in the same order as the rows. The rows differ only in having
    // control characters replaced.
    m_names.clear();
    QStringList rows;
    for (const fs::Entry& file : fs::files(m_path.native, m_pattern)) {
        m_names << file.shown;
        rows << fs::rowText(file.shown);
    }
    setItems(rows);
}

void FileListBox::setPath(const QString& path)
{
    // The folder is checked (error 76) before m_path changes.
    const QString folder = fs::folderPath(path);
    m_path = { folder, fs::nativePath(folder) };
    relist();
    // PathChange fires even when the same path is assigned again.
    fire(PathChange);
}

void FileListBox::setPattern(const QString& pattern)
{
    // A refused pattern raises 380 before m_pattern changes.
    fs::checkPattern(pattern);
    m_pattern = pattern;
    relist();
    fire(PatternChange);
}

// Names come from m_names, not from the row text, so control characters are kept.
QString FileListBox::list(int index) const { return index >= 0 && index < m_names.size() ? m_names[index] : QString(); }

QString FileListBox::fileName() const { return list(listIndex()); }

bool FileListBox::automaticOleData(DataObject& data, int& allowedEffects)
{
    const QString name = fileName();
    // With nothing selected there is no drag data, and false is returned.
    if (name.isEmpty())
        return false;
    // The full path as text only: no file list, so no file can be moved by the drop.
    const QString& folder = m_path.shown;
    // At the root this gives "/name" rather than "//name".
    data.SetData(folder == QLatin1String("/") ? QLatin1Char('/') + name : folder + QLatin1Char('/') + name, vbCFText);
    allowedEffects = vbDropEffectCopy;
    return true;
}

} // namespace vb
