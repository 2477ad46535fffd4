#include "filelists.h"
#include "errors.h"
#include "ole.h"

#include <QAbstractItemView>
#include <QComboBox>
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
    c->setAccessibleName(displayName());
    setWidget(c);
    m_filling = true;
    for (const fs::Volume& v : m_entries)
        c->addItem(v.text);
    c->setCurrentIndex(fs::volumeOf(m_entries, QDir::cleanPath(QDir::currentPath())));
    m_filling = false;
    QObject::connect(c, &QComboBox::currentIndexChanged, c, [this](int) {
        if (!m_filling)
            fire(Change);
    });
    QObject::connect(c->view()->verticalScrollBar(), &QScrollBar::valueChanged, c, [this] { fire(Scroll); });
}

void DriveListBox::applyGeometry()
{
    Control::applyGeometry();
    if (widget())
        widget()->resize(widget()->width(), widget()->sizeHint().height());
}

QString DriveListBox::drive() const { return static_cast<QComboBox*>(widget())->currentText(); }

QString DriveListBox::path() const
{
    const int i = listIndex();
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
    if (index < 0 || index >= listCount())
        raiseError(ErrInvalidProperty);
    static_cast<QComboBox*>(widget())->setCurrentIndex(index);
}

void DriveListBox::setDrive(const QString& drive)
{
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

} // namespace vb
