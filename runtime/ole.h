#pragma once
// OLE drag and drop: the data object the six OLE events carry, and the entry points the controls
// call. The engine that raises the events lives in oledrag.h; the scripted backend that tests
// drive is oledragscript.h.
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <set>

class QMimeData;
class QWidget;

namespace vb {

class Control;

enum ClipboardFormat : int { vbCFText = 1, vbCFBitmap = 2, vbCFFiles = 15 };
enum OLEDropEffect : int { vbDropEffectNone = 0, vbDropEffectCopy = 1, vbDropEffectMove = 2 };
enum OLEDragOverState : int { vbOLEEnter = 0, vbOLELeave = 1, vbOLEOver = 2 };
enum OLEDragModeValue : int { vbOLEDragManual = 0, vbOLEDragAutomatic = 1 };
enum OLEDropModeValue : int { vbOLEDropNone = 0, vbOLEDropManual = 1, vbOLEDropAutomatic = 2 };

// The data of one drag. Values by format: text a QString, a bitmap a Picture (a QImage given to
// SetData becomes one), a file list a QStringList of local paths. A bitmap from another program
// becomes one Picture, with one Handle, for as long as the data object lives.
class DataObject {
public:
    DataObject() = default;
    // Data offered by another program; read only when a handler asks for it, and only while the
    // QMimeData lives (a handler raised after the drag has gone finds nothing there).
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
    // Offered but not set yet: asking for it raises OLESetData on the source.
    bool promised(int format) const;
    std::set<int> formats() const;
    // The value as it stands, without asking the source; null when there is none.
    QVariant value(int format) const;
    // A copy that keeps every value there is now, for data another program gives only for a moment.
    std::shared_ptr<DataObject> snapshot() const;
    std::function<void(int format)> onDataRequested; // raises OLESetData on the source

private:
    std::map<int, QVariant> m_values;
    std::set<int> m_promised;
    QPointer<const QMimeData> m_incoming;
    mutable QVariant m_incomingPicture;
};

namespace ole {
// Starts an OLE drag with `source` as the source (OLEDrag, and the automatic drag of a text box).
void startDrag(Control* source);
// Makes the control's widget take drops from any program while its OLEDropMode is not 0.
void dropModeChanged(Control* control);
// Called by the input door for every widget (or part of one) it attaches to a control, before its
// own filter, so that the engine sees the mouse after the translation has raised MouseDown.
void attach(QWidget* widget, Control* control);
} // namespace ole

} // namespace vb
