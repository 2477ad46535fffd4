#pragma once
// OLE drag and drop: the data object the six OLE events carry, and the engine that raises them.
#include <QImage>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <set>

class QMimeData;

namespace vb {

class Control;

enum ClipboardFormat : int { vbCFText = 1, vbCFBitmap = 2, vbCFFiles = 15 };
enum OLEDropEffect : int { vbDropEffectNone = 0, vbDropEffectCopy = 1, vbDropEffectMove = 2 };
enum OLEDragOverState : int { vbOLEEnter = 0, vbOLELeave = 1, vbOLEOver = 2 };

class DataObject {
public:
    DataObject() = default;
    // Data that came from outside (a drop from another program).
    explicit DataObject(const QMimeData* incoming);

    void Clear();
    void SetData(const QVariant& value, int format);
    // A promise: the format is offered, its data comes from OLESetData when a target asks.
    void SetData(int format);
    bool GetFormat(int format) const;
    // Raises a run-time error when the format is not there.
    QVariant GetData(int format);
    QStringList Files() const;
    void setFiles(const QStringList& files);

    // Engine side
    bool promised(int format) const { return m_promised.count(format) && !m_values.count(format); }
    std::set<int> formats() const;
    QMimeData* toMimeData() const;
    std::function<void(int format)> onDataRequested; // raises OLESetData on the source

private:
    std::map<int, QVariant> m_values;
    std::set<int> m_promised;
};

namespace ole {
void startDrag(Control* source);
void dropModeChanged(Control* control);
} // namespace ole

} // namespace vb
