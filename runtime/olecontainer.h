#pragma once
// The OLE container: a control that holds one embedded document and shows it as content or as an
// icon. The user activates the document in place (a hatched frame with eight handles around an
// editing view) or in a window of its own; its own events come from there:
// - ObjectMove(Left, Top, Width, Height): the in-place frame was moved or sized (a sized frame
//   raises Resize first), in the container's units; the container stays where the handler leaves it.
// - ResizeNew(HeightNew, WidthNew): Height or Width changed by code (inside the assignment, once
//   per dimension that really changed, none when the size stays), the in-place frame sized, or the
//   own window resized, minimised, maximised or restored (its client size). What arrives while a
//   Resize handler runs is raised once after it returns, never inside it.
// - Updated(Code): 0 after each change of the data, 1 when the window's "保存" stores it,
//   2 when the window closes.
#include "control.h"
#include "documents.h"

#include <QPointer>
#include <optional>

class QMenu;

namespace vb {

enum OLEDisplayType : int { vbOLEDisplayContent = 0, vbOLEDisplayIcon = 1 };
enum OLESizeMode : int { vbOLESizeClip = 0, vbOLESizeStretch = 1, vbOLESizeAutoSize = 2, vbOLESizeZoom = 3 };
enum OLEAutoActivate : int { vbOLEActivateManual = 0, vbOLEActivateGetFocus = 1, vbOLEActivateDoubleclick = 2,
                             vbOLEActivateAuto = 3 };
enum OLEVerb : int { vbOLEPrimary = 0, vbOLEShow = -1, vbOLEOpen = -2, vbOLEHide = -3, vbOLEUIActivate = -4,
                     vbOLEInPlaceActivate = -5 };
enum OLEUpdated : int { vbOLEChanged = 0, vbOLESaved = 1, vbOLEClosed = 2 };

class OleContainer : public Control {
public:
    // `className` not empty: the container comes with a new embedded document of that class.
    OleContainer(Container* container, const QString& name, int index = -1, const QString& className = {});
    ~OleContainer() override;

    // The class of the object (or of the next CreateEmbed while there is none).
    QString oleClass() const { return m_class; }
    void setOleClass(const QString& className) { m_class = className; }
    int displayType() const { return m_displayType; }
    void setDisplayType(int type);
    int sizeMode() const { return m_sizeMode; }
    void setSizeMode(int mode);
    int autoActivate() const { return m_autoActivate; }
    void setAutoActivate(int mode);
    bool autoVerbMenu() const { return m_autoVerbMenu; }
    void setAutoVerbMenu(bool on) { m_autoVerbMenu = on; }
    // A clipboard format name the data object knows; any other raises error 380.
    QString format() const { return m_format; }
    void setFormat(const QString& name);

    // SourceDoc "": a new document of the class (Class when empty) in place of the old one; an open
    // editing window of the old one closes first. Raises no event. An unknown class raises a
    // run-time error and keeps the old object.
    void CreateEmbed(const QString& sourceDoc, const QString& className = {});
    // The verbs: 0 (primary) and 1 "編集" edit in place, 2 "開く" and -2 open the own window,
    // -3 ends the in-place activation. A container showing an icon opens for every verb.
    void DoVerb(int verb = vbOLEPrimary);
    static QStringList objectVerbs();

    std::shared_ptr<OleDocument> document() const { return m_document; }
    bool inPlaceActive() const { return m_inPlace; }
    QWidget* inPlaceEditor() const { return m_editor; }
    QWidget* documentWindow() const;
    // What screen readers read after the name: class and display, " 編集中" while active.
    QString description() const;

    bool takesFocus() const override { return true; }
    bool widgetHandlesMouse() const override { return true; }
    void applyGeometry() override;

    // The view's part of the input (see the .cpp): activation on the last release of a double
    // click, the verb menu after a right button's MouseUp.
    void viewDoubleClicked();
    void viewReleased(Qt::MouseButton button, QPoint global);
    void layoutEditor();
    void paintView(QPainter& p);

protected:
    void sizeAssigned() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class OleDocumentWindow;
    void embed(std::shared_ptr<OleDocument> document);
    void activateInPlace();
    void deactivate();
    void openWindow();
    void closeWindow(bool raiseClosed);
    void windowClosed();
    void windowSizeChanged();
    void reportWindowSize();
    void raiseResize(Single heightNew, Single widthNew);
    void showVerbMenu(QPoint global);
    void autoSize();
    void updateDescription();
    // The in-place frame: moved or sized with the mouse.
    bool frameMouse(QEvent* event);
    int handleAt(QPoint at) const;
    QRect frameRect(QPoint global) const;

    std::shared_ptr<OleDocument> m_document;
    QString m_class;
    int m_displayType = vbOLEDisplayContent;
    int m_sizeMode = vbOLESizeClip;
    int m_autoActivate = vbOLEActivateDoubleclick;
    bool m_autoVerbMenu = true;
    QString m_format;

    bool m_inPlace = false;
    QPointer<QWidget> m_editor;
    QPointer<QWidget> m_stackedUnder; // the sibling above the container before it was activated
    QPointer<QObject> m_outsideWatch;
    QPointer<QWidget> m_window;
    bool m_activateOnRelease = false;

    struct FrameDrag {
        int handle = -1; // -1 moves the frame, 0..7 the handles clockwise from the top left
        QPoint startGlobal;
        QRect startRect;
        QPointer<QWidget> outline;
    };
    std::optional<FrameDrag> m_frameDrag;

    bool m_inResize = false;
    std::optional<std::pair<Single, Single>> m_pendingResize;
    std::pair<Single, Single> m_windowReported { -1, -1 };
    bool m_windowReportQueued = false;
};

} // namespace vb
