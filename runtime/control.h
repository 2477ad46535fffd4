#pragma once
// The base of every control: its name, its place in its container's units, the properties all
// controls share, and the one Qt widget it owns.
#include "errors.h"
#include "events.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include <QWidget>

namespace vb {

class Picture;

namespace link {
class LinkClient;
struct LinkValue;
}

class Form;
class Control;
class DataObject;

// Drag and drop constants.
enum DragModeValue : int { vbManual = 0, vbAutomatic = 1 };
enum DragState : int { vbEnter = 0, vbLeave = 1, vbOver = 2 };
enum DragAction : int { vbCancel_ = 0, vbBeginDrag = 1, vbEndDrag = 2 };

// Something that holds controls: the form, a frame, a picture box. It owns the scale in which
// its children are placed.
class Container {
public:
    virtual ~Container() = default;
    virtual QWidget* surface() const = 0;
    virtual Form* form() = 0;
    // Container units to pixels of the surface, and pixel distances back to units.
    virtual double pixelsX(double units) const = 0;
    virtual double pixelsY(double units) const = 0;
    virtual double unitsX(double pixels) const = 0;
    virtual double unitsY(double pixels) const = 0;
    virtual double originX() const { return 0; }
    virtual double originY() const { return 0; }

    const std::vector<Control*>& children() const { return m_children; }
    void relayoutChildren();

private:
    friend class Control;
    std::vector<Control*> m_children;
};

class Control : public QObject, public Events<> {
public:
    Control(Container* container, QString name, int index = -1);
    ~Control() override;

    QString name() const { return m_name; }
    int index() const { return m_index; }
    // "Command10", or "Command20(0)" for an element of a control array.
    QString displayName() const;
    QWidget* widget() const { return m_widget; }
    Container* container() const { return m_container; }
    virtual Form* form() const;

    // Place and size, in the container's units, kept exactly as written.
    double left() const { return m_left; }
    double top() const { return m_top; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void move(double left, double top, double width, double height);
    // The platform's Move method, late-bound on any control: Left, then what is given of Top, Width
    // and Height. A size that really changes raises Resize once.
    virtual void Move(double left, std::optional<double> top = {}, std::optional<double> width = {},
                      std::optional<double> height = {});
    // Repaints the control at once.
    virtual void Refresh();
    // A Paint marked for this control is due (see paint.h): raises it.
    virtual void paintDue() { fire(Paint); }

    QString tag() const { return m_tag; }
    void setTag(const QString& v) { m_tag = v; }
    bool enabled() const { return m_enabled; }
    virtual void setEnabled(bool v);
    bool visible() const { return m_visible; }
    void setVisible(bool v);
    uint32_t backColor() const { return m_backColor; }
    void setBackColor(uint32_t v);
    uint32_t foreColor() const { return m_foreColor; }
    void setForeColor(uint32_t v);
    bool causesValidation() const { return m_causesValidation; }
    void setCausesValidation(bool v) { m_causesValidation = v; }
    bool tabStop() const { return m_tabStop; }
    void setTabStop(bool v) { m_tabStop = v; }
    // The control's place in its form's tab order, from 0: every control of a form holds one,
    // unique in the form, numbered as the controls are created. Assigning one moves the control
    // there and renumbers the others; a number past the end puts it last.
    int tabIndex() const;
    void setTabIndex(int index);

    int dragMode() const { return m_dragMode; }
    void setDragMode(int v) { m_dragMode = v; }
    // Classic drag begun, ended or cancelled in code. Begun inside a mouse handler it starts where
    // that event's pointer is; ended, it drops where the drag's pointer last was.
    void Drag(int action = vbBeginDrag);
    // The picture that follows the pointer in a classic drag of this control instead of its
    // outline; the empty picture gives the outline.
    const Picture& dragIcon() const;
    void setDragIcon(const Picture& icon);

    int oleDragMode() const { return m_oleDragMode; }
    void setOLEDragMode(int v) { m_oleDragMode = v; }
    int oleDropMode() const { return m_oleDropMode; }
    virtual void setOLEDropMode(int v);
    // Starts an OLE drag with this control as the source.
    void OLEDrag();

    // A destination link (labels, text boxes, picture boxes). Assigning a non-zero LinkMode opens
    // the conversation before it returns; a failed link operation raises the platform's error.
    virtual QString linkTopic() const;
    virtual void setLinkTopic(const QString& topic);
    QString linkItem() const;
    void setLinkItem(const QString& item);
    virtual int linkMode() const;
    virtual void setLinkMode(int mode);
    int linkTimeout() const;
    void setLinkTimeout(int tenths);
    void LinkExecute(const QString& command);
    void LinkPoke();
    void LinkRequest();
    void LinkSend();

    // Gives this control the focus, as the platform does (Validate first where it applies).
    bool SetFocus();

    // What the input translation needs to know of the control's class.
    virtual bool takesFocus() const { return false; }
    virtual bool hasDblClick() const { return true; }
    // A drive list or a combo box raises no mouse events: a press only gives it the focus (and
    // opens its list).
    virtual bool raisesMouseEvents() const { return true; }
    // A command button's Click comes before its MouseUp; every other control's after it.
    virtual bool clickBeforeMouseUp() const { return false; }
    // A text box or a combo box takes the mouse itself (caret, selection, its list); other
    // widgets get only what the translation gives them.
    virtual bool widgetHandlesMouse() const { return false; }
    // A user's click: raises Click, or what the class does instead (an option button's Value).
    virtual void userClick();
    // An automatic OLE drag (OLEDragMode 1): whether a press at `at` (pixels of `part`, the widget
    // or one of its parts) may start one (on a list's item, on a text box's or combo's selection);
    // the data the control gives by itself when it starts (false: none; a control that shows a
    // picture gives it). A control that holds the press back
    // from its widget until the drag starts hears of a press released where it began.
    virtual bool pressStartsAutomaticDrag(QWidget* part, QPoint at) const;
    virtual bool automaticOleData(DataObject& data, int& allowedEffects);
    virtual bool holdsPressForOleDrag() const { return false; }
    virtual void oleDragPressReleased(QWidget* part, QPoint at);
    // The name assistive technology reads: the caption, or the control name where there is none.
    virtual QString accessibleCaption() const { return {}; }
    void updateAccessibleName();
    // Mouse position inside this control in the units its events carry.
    virtual QPointF eventPosition(QPointF pixels) const;
    // Puts the widget where the stored place says, in pixels of the container's surface.
    virtual void applyGeometry();
    // A control that shows a picture (picture box, image): what it shows, for OLE drags and tests.
    virtual const Picture* shownPicture() const { return nullptr; }
    // OLEDropMode 2 on such a control: takes a dropped picture (false when it takes none).
    virtual bool takePicture(const Picture&) { return false; }

protected:
    // Height or Width was given a new value; raises the class's Resize.
    virtual void sizeAssigned();
    // What a link delivers to the control (its Caption, Text or Picture), and what LinkPoke sends.
    virtual void linkDataArrived(const link::LinkValue& value);
    virtual link::LinkValue linkValue() const;
    void setWidget(QWidget* widget);
    virtual void applyColors();
    bool colorsSet() const { return m_colorsSet; }

private:
    friend class Form;
    friend class Container;
    link::LinkClient& linkClient();
    void assignSize(double& size, double v); // Width or Height: checked, and Resize once it changed
    void place(); // applies the stored place, and shows the control once it has an area
    Container* m_container;
    Form* m_tabForm = nullptr; // the form whose tab order holds this control
    std::unique_ptr<link::LinkClient> m_link;
    QString m_name;
    int m_index;
    QPointer<QWidget> m_widget;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    QString m_tag;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_placed = false;
    uint32_t m_backColor = 0x00C0C0C0;  // the platform's button face, until a control sets its own
    uint32_t m_foreColor = 0x00000000;
    bool m_colorsSet = false;
    bool m_causesValidation = true;
    bool m_tabStop = true;
    int m_dragMode = vbManual;
    std::shared_ptr<const Picture> m_dragIcon;
    int m_oleDragMode = 0;
    int m_oleDropMode = 0;
};

// Connects an element's events to its array's, with the Index first.
void bindArrayEvents(Events<>& element, Events<int>& array, int index);

// Tag of the control-array constructor that builds each element with its own creation data.
struct PerElement {};

// A control array: one object holding the elements; its events carry Index first.
template <typename T>
class ControlArray : public Events<int> {
public:
    template <typename... A>
    ControlArray(Container* container, const QString& name, std::initializer_list<int> indexes, A&&... args)
        : m_name(name)
    {
        for (int i : indexes) {
            m_elements.push_back(std::make_unique<T>(container, name, i, args...));
            bindArrayEvents(*m_elements.back(), *this, i);
        }
    }
    // Elements whose creation data differ (an option button's Style): `make(container, name, index)`
    // builds each one.
    template <typename Make>
    ControlArray(Container* container, const QString& name, std::initializer_list<int> indexes, PerElement, Make make)
        : m_name(name)
    {
        for (int i : indexes) {
            m_elements.push_back(make(container, name, i));
            bindArrayEvents(*m_elements.back(), *this, i);
        }
    }
    T& operator()(int index)
    {
        for (auto& e : m_elements)
            if (e->index() == index)
                return *e;
        raiseError(340, QStringLiteral("コントロール配列の要素 '%1' は存在しません。").arg(index));
    }
    bool contains(int index) const
    {
        for (auto& e : m_elements)
            if (e->index() == index)
                return true;
        return false;
    }
    QString name() const { return m_name; }
    int count() const { return int(m_elements.size()); }
    auto begin() { return m_elements.begin(); }
    auto end() { return m_elements.end(); }

private:
    QString m_name;
    std::vector<std::unique_ptr<T>> m_elements;
};

// The control a widget belongs to, when it belongs to one (its own widget or a part of it).
Control* controlOfWidget(const QObject* widget);
void registerWidgetPart(QWidget* part, Control* control);

} // namespace vb
