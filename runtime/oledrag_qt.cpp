// The Qt backend of the OLE drag engine: a drag of ours is a QDrag whose QMimeData serves the data
// object (asking the source through OLESetData for a promised format), so any program on the
// desktop can take it; drags of any program arrive at a control's widget as Qt's drag events.
//
// What this relies on in Qt:
// - QDrag::exec runs its own event loop until the drop (or Esc). Started while no button is held
//   (from a Click), it follows the pointer until the next release, that is, the next click.
// - An in-process drop target receives our own QMimeData object, so it shares the source's data
//   object; another program reads it through retrieveData, during or after the drop.
// - A widget gets drag events only while acceptDrops() is true; a drag over a child that does not
//   take drops goes to the nearest parent that does. QDragEnterEvent is followed at once by a
//   QDragMoveEvent at the same place.
// - While a modal window is open, Qt refuses every drag event to the windows it blocks: the
//   run-time's boxes block the other windows by its own means (runBox), so drags still arrive.
// - Another program hears whether we take its drag only once the step's event has returned.
#include "controls.h"
#include "input.h"
#include "oledrag.h"
#include "picture.h"
#include "platform.h"

#include <QAbstractScrollArea>
#include <QBuffer>
#include <QTimer>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QUrl>

namespace vb {

namespace {

// A bitmap leaves as PNG, which other programs read, and as Qt's own image type.
QStringList mimeTypesOf(int format)
{
    switch (format) {
    case vbCFText: return { QStringLiteral("text/plain") };
    case vbCFBitmap: return { QStringLiteral("image/png"), QStringLiteral("application/x-qt-image") };
    case vbCFFiles: return { QStringLiteral("text/uri-list") };
    default: return {};
    }
}

int formatOf(const QString& mimeType)
{
    if (mimeType == QLatin1String("text/plain") || mimeType.startsWith(QLatin1String("text/plain;")))
        return vbCFText;
    if (mimeType == QLatin1String("application/x-qt-image") || mimeType.startsWith(QLatin1String("image/")))
        return vbCFBitmap;
    if (mimeType == QLatin1String("text/uri-list"))
        return vbCFFiles;
    return 0;
}

int effectOf(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return vbDropEffectCopy;
    case Qt::MoveAction: case Qt::TargetMoveAction: return vbDropEffectMove;
    default: return vbDropEffectNone;
    }
}

int effectsOf(Qt::DropActions actions)
{
    return (actions & Qt::CopyAction ? vbDropEffectCopy : 0) | (actions & Qt::MoveAction ? vbDropEffectMove : 0);
}

Qt::DropAction actionOf(int effect)
{
    return effect == vbDropEffectMove ? Qt::MoveAction : effect == vbDropEffectCopy ? Qt::CopyAction : Qt::IgnoreAction;
}

Qt::DropActions actionsOf(int effects)
{
    Qt::DropActions a;
    if (effects & vbDropEffectCopy)
        a |= Qt::CopyAction;
    if (effects & vbDropEffectMove)
        a |= Qt::MoveAction;
    return a;
}

// The data object of a drag of ours, as Qt and other programs see it.
class OleMimeData : public QMimeData {
public:
    explicit OleMimeData(std::shared_ptr<DataObject> data) : m_data(std::move(data)) {}
    const std::shared_ptr<DataObject>& data() const { return m_data; }

    QStringList formats() const override
    {
        QStringList out;
        for (int f : m_data->formats())
            out << mimeTypesOf(f);
        return out;
    }
    bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override
    {
        const int format = formatOf(mimeType);
        if (!format || !m_data->formats().count(format))
            return {};
        if (m_data->promised(format) && m_data->onDataRequested)
            m_data->onDataRequested(format);
        const QVariant v = m_data->value(format);
        switch (format) {
        case vbCFText:
            return v.isValid() ? QVariant(v.toString()) : QVariant();
        case vbCFBitmap: {
            const QImage image = qvariant_cast<Picture>(v).image();
            if (image.isNull())
                return {};
            if (mimeType != QLatin1String("image/png"))
                return image;
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            return png;
        }
        case vbCFFiles: {
            QList<QVariant> urls;
            for (const QString& f : v.toStringList())
                urls << QUrl::fromLocalFile(f);
            return urls;
        }
        }
        return {};
    }

private:
    std::shared_ptr<DataObject> m_data;
};

QWidget* editOf(TextBox* box) { return box->widget(); }

QPoint mapBetween(QWidget* from, QWidget* to, QPoint at) { return from == to ? at : to->mapFromGlobal(from->mapToGlobal(at)); }

bool insideSelection(TextBox* box, QWidget* part, QPoint at)
{
    if (auto* line = qobject_cast<QLineEdit*>(editOf(box))) {
        if (!line->hasSelectedText())
            return false;
        const int pos = line->cursorPositionAt(mapBetween(part, line, at));
        return pos >= line->selectionStart() && pos < line->selectionStart() + int(line->selectedText().size());
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(editOf(box))) {
        const QTextCursor selection = edit->textCursor();
        if (!selection.hasSelection())
            return false;
        const int pos = edit->cursorForPosition(mapBetween(part, edit->viewport(), at)).position();
        return pos >= selection.selectionStart() && pos < selection.selectionEnd();
    }
    return false;
}

} // namespace

bool TextBox::pressStartsAutomaticDrag(QWidget* part, QPoint at) const { return insideSelection(const_cast<TextBox*>(this), part, at); }

bool TextBox::automaticOleData(DataObject& data, int& allowedEffects)
{
    // A text box drags its selected text by itself; a locked one can only give a copy.
    data.SetData(selText(), vbCFText);
    allowedEffects = locked() ? vbDropEffectCopy : (vbDropEffectCopy | vbDropEffectMove);
    return true;
}

void TextBox::oleDragPressReleased(QWidget* part, QPoint at)
{
    // A click on the selection without a drag puts the caret there, as the widget would.
    ole::placeCaret(this, mapBetween(part, widget(), at));
}

namespace {

// Watches the widgets of every control: drops while its OLEDropMode is not 0, and a text box's
// press on its selection, which starts the engine's drag (Qt's own text drag never runs).
class Watcher : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        Control* c = input::attachedControl(receiver);
        if (!c)
            return false;
        auto* part = static_cast<QWidget*>(receiver);
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return dragEvent(c, part, static_cast<QDropEvent*>(event));
        case QEvent::DragLeave:
            return dragLeave(c);
        case QEvent::MouseButtonPress:
            return mousePress(c, part, static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            return mouseMove(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            return mouseRelease();
        default:
            return false;
        }
    }

private:
    bool dragEvent(Control* c, QWidget* part, QDropEvent* e)
    {
        if (c->oleDropMode() == vbOLEDropNone || !c->widget())
            return false;
        OleDragEngine& engine = OleDragEngine::instance();
        // Another program waits for our answer to each step of its drag: the engine answers at
        // once and raises the step's handler right after. A drag of ours runs its handlers within
        // the step, as it always has.
        auto* ours = dynamic_cast<const OleMimeData*>(e->mimeData());
        m_fromOutside = !ours;
        std::shared_ptr<DataObject> data = ours ? ours->data() : outside(e->mimeData());
        DragStep step;
        step.at = mapBetween(part, c->widget(), e->position().toPoint());
        step.button = buttonState(e->buttons());
        step.shift = shiftState(e->modifiers());
        step.preferred = effectOf(e->proposedAction());
        const int allowed = effectsOf(e->possibleActions());

        if (e->type() == QEvent::Drop) {
            m_entered = {};
            const int effects = ours ? engine.drop(c, *data, allowed, step) : engine.dropFromOutside(c, *data, allowed, step);
            const int action = OleDragEngine::resolve(effects, step.preferred);
            m_outside.reset();
            if (action) {
                e->setDropAction(actionOf(action));
                e->accept();
            } else {
                e->ignore();
            }
            return true;
        }

        int effect;
        if (e->type() == QEvent::DragMove && m_entered.control == c && m_entered.at == step.at) {
            effect = m_entered.effect; // the move Qt sends right after the enter: nothing has moved
        } else {
            effect = ours ? engine.dragOver(c, *data, allowed, step) : engine.overFromOutside(c, data, allowed, step);
        }
        if (e->type() == QEvent::DragEnter)
            m_entered = { c, step.at, effect };
        else
            m_entered = {};
        const int action = OleDragEngine::resolve(effect, step.preferred);
        e->setDropAction(actionOf(action));
        // An enter is always taken, so that the target keeps hearing the pointer move over it.
        if (action || e->type() == QEvent::DragEnter)
            e->accept();
        else
            e->ignore();
        return true;
    }

    bool dragLeave(Control* c)
    {
        if (c->oleDropMode() == vbOLEDropNone)
            return false;
        m_entered = {};
        OleDragEngine& engine = OleDragEngine::instance();
        if (m_fromOutside)
            engine.leaveFromOutside(c);
        else if (engine.over() == c || engine.busy())
            engine.dragLeave();
        // Another program's drag that leaves every control of ours is over for us; one that moves
        // on to the next control enters it within the same turn of the event loop.
        QTimer::singleShot(0, this, [this, generation = m_generation] {
            if (generation == m_generation && !OleDragEngine::instance().over())
                m_outside.reset();
        });
        return true;
    }

    // The data object of another program's drag, one for the whole drag.
    std::shared_ptr<DataObject> outside(const QMimeData* mime)
    {
        ++m_generation;
        if (!m_outside || m_outsideMime != mime) {
            m_outside = std::make_shared<DataObject>(mime);
            m_outsideMime = mime;
        }
        return m_outside;
    }

    bool mousePress(Control* c, QWidget* part, QMouseEvent* e)
    {
        m_pending = {};
        if (e->button() != Qt::LeftButton || (e->modifiers() & Qt::ShiftModifier) || !c->enabled())
            return false;
        const QPoint at = e->position().toPoint();
        if (!c->pressStartsAutomaticDrag(part, at))
            return false;
        if (c->oleDragMode() == vbOLEDragAutomatic) {
            // A list's press does its usual work (it selects); a text box's keeps its selection.
            const bool hold = c->holdsPressForOleDrag();
            m_pending = { c, part, e->globalPosition().toPoint(), at, hold };
            return hold;
        }
        // Qt's own text drag would start from here: the press starts a new selection instead.
        if (auto* edit = qobject_cast<QPlainTextEdit*>(c->widget())) {
            QTextCursor cursor = edit->textCursor();
            cursor.clearSelection();
            edit->setTextCursor(cursor);
        }
        return false;
    }

    bool mouseMove(QMouseEvent* e)
    {
        if (!m_pending.control)
            return false;
        if (!(e->buttons() & Qt::LeftButton)) {
            m_pending = {};
            return false;
        }
        if ((e->globalPosition().toPoint() - m_pending.global).manhattanLength() < QApplication::startDragDistance())
            return true;
        QPointer<Control> source = m_pending.control;
        m_pending = {};
        ole::startDrag(source);
        return true;
    }

    bool mouseRelease()
    {
        if (!m_pending.control)
            return false;
        // A held press without a drag does what the control does with a plain click there.
        const bool held = m_pending.held;
        if (held && m_pending.part)
            m_pending.control->oleDragPressReleased(m_pending.part, m_pending.local);
        m_pending = {};
        return held;
    }

    struct Entered {
        QPointer<Control> control;
        QPointF at;
        int effect = 0;
    } m_entered;
    struct Pending {
        QPointer<Control> control;
        QPointer<QWidget> part;
        QPoint global;
        QPoint local; // pixels of `part`
        bool held = false;
    } m_pending;
    std::shared_ptr<DataObject> m_outside;
    const QMimeData* m_outsideMime = nullptr;
    bool m_fromOutside = false;
    quint64 m_generation = 0;
};

Watcher& watcher()
{
    static Watcher* w = new Watcher; // lives as long as the program
    return *w;
}

// A control that drags its picture by itself: the press stays the control's (MouseDown, and Click
// when the pointer stays), and a move past the drag distance with the button held starts the drag.
class PictureDragStarter : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        Control* c = input::attachedControl(receiver);
        if (!c)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            m_pressed = {};
            if (c->oleDragMode() == vbOLEDragAutomatic && e->button() == Qt::LeftButton && c->enabled())
                m_pressed = c;
            m_at = e->globalPosition().toPoint();
            return false;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (!m_pressed || !(e->buttons() & Qt::LeftButton)) {
                m_pressed = {};
                return false;
            }
            if ((e->globalPosition().toPoint() - m_at).manhattanLength() < QApplication::startDragDistance())
                return false;
            QPointer<Control> source = m_pressed;
            m_pressed = {};
            ole::startDrag(source);
            return true;
        }
        case QEvent::MouseButtonRelease:
            m_pressed = {};
            return false;
        default:
            return false;
        }
    }

private:
    QPointer<Control> m_pressed;
    QPoint m_at;
};

} // namespace

namespace ole {

void watch(QWidget* widget, Control* control)
{
    widget->installEventFilter(&watcher());
    widget->setAcceptDrops(control->oleDropMode() != vbOLEDropNone);
}

void watchPictureDrag(QWidget* widget)
{
    static PictureDragStarter* starter = new PictureDragStarter; // lives as long as the program
    widget->installEventFilter(starter);
}

void applyDropMode(Control* control)
{
    const bool on = control->oleDropMode() != vbOLEDropNone;
    for (QWidget* w : input::attachedWidgets(control))
        w->setAcceptDrops(on);
}

void placeCaret(TextBox* box, QPoint at)
{
    if (auto* line = qobject_cast<QLineEdit*>(box->widget()))
        line->setCursorPosition(line->cursorPositionAt(at));
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(box->widget()))
        edit->setTextCursor(edit->cursorForPosition(edit->viewport()->mapFrom(edit, at)));
}

void runQtDrag(OleDragEngine& engine)
{
    Control* source = engine.source();
    auto* drag = new QDrag(source->widget());
    drag->setMimeData(new OleMimeData(engine.data()));
    // A target of this program answers through the engine itself; elsewhere Qt tells the action.
    QObject::connect(drag, &QDrag::actionChanged, drag, [&engine](Qt::DropAction action) {
        if (!engine.over()) {
            const int effect = effectOf(action);
            engine.feedback(effect, effect ? OleDragEngine::outside() : nullptr);
        }
    });
    const int allowed = engine.allowed();
    const DragLoopScope loop;
    const Qt::DropAction result
        = drag->exec(actionsOf(allowed), allowed & vbDropEffectMove ? Qt::MoveAction : Qt::CopyAction);
    engine.complete(effectOf(result));
}

} // namespace ole

} // namespace vb
