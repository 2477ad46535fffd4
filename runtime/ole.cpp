#include "ole.h"
#include "controls.h"
#include "errors.h"
#include "oledrag.h"
#include "picture.h"

#include <QApplication>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace vb {

// ---- DataObject ----

namespace {
bool knownFormat(int format) { return format == vbCFText || format == vbCFBitmap || format == vbCFFiles; }

QStringList localFiles(const QMimeData* in)
{
    QStringList files;
    for (const QUrl& u : in->urls())
        if (u.isLocalFile())
            files << u.toLocalFile();
    return files;
}

// Another program's bitmap: Qt's own image type, or the bytes of any image/* type Qt can read.
QImage incomingImage(const QMimeData* in)
{
    if (in->hasImage())
        if (QImage image = qvariant_cast<QImage>(in->imageData()); !image.isNull())
            return image;
    for (const QString& type : in->formats())
        if (type.startsWith(QLatin1String("image/")))
            if (QImage image = QImage::fromData(in->data(type)); !image.isNull())
                return image;
    return {};
}

bool offersImage(const QMimeData* in)
{
    if (in->hasImage())
        return true;
    for (const QString& type : in->formats())
        if (type.startsWith(QLatin1String("image/")))
            return true;
    return false;
}
} // namespace

DataObject::DataObject(const QMimeData* in) : m_incoming(in) {}

void DataObject::Clear()
{
    m_values.clear();
    m_promised.clear();
}

void DataObject::SetData(const QVariant& value, int format)
{
    if (!knownFormat(format))
        raiseError(ErrInvalidFormat);
    if (format == vbCFBitmap && value.canConvert<QImage>() && !value.canConvert<Picture>())
        m_values[format] = QVariant::fromValue(Picture::fromImage(qvariant_cast<QImage>(value)));
    // A number set as text is its text: a colour travels as "14737632", here and to other programs.
    else if (format == vbCFText && value.typeId() == QMetaType::Float)
        m_values[format] = singleText(value.toFloat());
    else if (format == vbCFText && value.isValid())
        m_values[format] = value.toString();
    else
        m_values[format] = value;
    m_promised.insert(format);
}

void DataObject::SetData(int format)
{
    if (!knownFormat(format))
        raiseError(ErrInvalidFormat);
    m_promised.insert(format);
}

bool DataObject::GetFormat(int format) const
{
    if (m_values.count(format) || m_promised.count(format))
        return true;
    if (!m_incoming)
        return false;
    switch (format) {
    case vbCFText: return m_incoming->hasText();
    case vbCFBitmap: return offersImage(m_incoming);
    case vbCFFiles: return m_incoming->hasUrls();
    default: return false;
    }
}

QVariant DataObject::GetData(int format)
{
    if (promised(format) && onDataRequested)
        onDataRequested(format);
    QVariant v = value(format);
    if (!v.isValid())
        raiseError(ErrInvalidFormat);
    return v;
}

QVariant DataObject::value(int format) const
{
    if (auto it = m_values.find(format); it != m_values.end())
        return it->second;
    if (!m_incoming)
        return {};
    switch (format) {
    case vbCFText:
        return m_incoming->hasText() ? QVariant(m_incoming->text()) : QVariant();
    case vbCFBitmap:
        if (!m_incomingPicture.isValid())
            if (const QImage image = incomingImage(m_incoming); !image.isNull())
                m_incomingPicture = QVariant::fromValue(Picture::fromImage(image));
        return m_incomingPicture;
    case vbCFFiles:
        if (QStringList files = localFiles(m_incoming); !files.isEmpty())
            return files;
        return {};
    default:
        return {};
    }
}

std::shared_ptr<DataObject> DataObject::snapshot() const
{
    auto copy = std::make_shared<DataObject>();
    for (int f : formats())
        if (QVariant v = value(f); v.isValid())
            copy->m_values[f] = v;
    return copy;
}

bool DataObject::promised(int format) const { return m_promised.count(format) && !m_values.count(format); }

QStringList DataObject::Files() const { return value(vbCFFiles).toStringList(); }

void DataObject::setFiles(const QStringList& files) { m_values[vbCFFiles] = files; }

std::set<int> DataObject::formats() const
{
    std::set<int> all = m_promised;
    for (auto& [f, v] : m_values)
        all.insert(f);
    for (int f : { int(vbCFText), int(vbCFBitmap), int(vbCFFiles) })
        if (m_incoming && GetFormat(f))
            all.insert(f);
    return all;
}

// ---- the engine ----

OleDragEngine& OleDragEngine::instance()
{
    static OleDragEngine engine;
    return engine;
}

const void* OleDragEngine::outside()
{
    static const char marker = 0;
    return &marker;
}

int OleDragEngine::resolve(int effects, int preferred)
{
    effects &= vbDropEffectCopy | vbDropEffectMove;
    if (preferred && (effects & preferred))
        return preferred;
    if (effects & vbDropEffectMove)
        return vbDropEffectMove;
    return effects & vbDropEffectCopy;
}

Control* OleDragEngine::dropTargetAt(Control* control)
{
    for (QWidget* w = control ? control->widget() : nullptr; w; w = w->parentWidget()) {
        Control* c = controlOfWidget(w);
        if (c && c->widget() == w && c->oleDropMode() != vbOLEDropNone && c->enabled())
            return c;
    }
    return nullptr;
}

bool OleDragEngine::raise(const char* event, Control* control, const std::function<bool()>& call)
{
    QPointer<Control> guard(control);
    ++m_depth;
    const bool ok = call();
    --m_depth;
    if (guard)
        ole::probeEvent(event, guard);
    if (m_depth == 0)
        flushPending();
    return ok;
}

void OleDragEngine::flushPending()
{
    // Each of these may raise a handler of its own; they run one after another, at the outer level.
    // A held drop waits for the steps of its drag that came before it; the end of a drag waits for
    // its drops.
    if (m_flushing)
        return;
    m_flushing = true;
    while (m_depth == 0) {
        if (m_pendingLeave) {
            m_pendingLeave = false;
            leaveCurrent();
        } else if (!m_heldDrops.empty() && m_outsideSteps.empty()) {
            HeldDrop held = std::move(m_heldDrops.front());
            m_heldDrops.pop_front();
            raiseHeld(std::move(held));
        } else if (m_pendingComplete && m_heldDrops.empty()) {
            m_pendingComplete = false;
            finish(m_pendingEffect);
        } else {
            break;
        }
    }
    m_flushing = false;
}

bool OleDragEngine::begin(Control* source)
{
    if (m_dragging || busy() || !source)
        return false;
    auto data = std::make_shared<DataObject>();
    int allowed = vbDropEffectNone;
    m_autoText.clear();
    m_autoStart = -1;
    if (source->oleDragMode() == vbOLEDragAutomatic && source->automaticOleData(*data, allowed)) {
        // What a text box gives away, and where it stood, for a move to take it out afterwards.
        if (auto* box = dynamic_cast<TextBox*>(source)) {
            m_autoText = data->value(vbCFText).toString();
            m_autoStart = box->selStart();
        }
    }
    QPointer<Control> from(source);
    DataObject* raw = data.get();
    data->onDataRequested = [this, from, raw](int format) { requestData(from, *raw, format); };
    m_dragging = true;
    m_source = source;
    m_data = data;
    m_allowed = allowed;
    m_feedbackSent = false;
    const bool ok = raise("OLEStartDrag", source, [&] { return fire(source->OLEStartDrag, *data, allowed); });
    allowed &= vbDropEffectCopy | vbDropEffectMove;
    if (!ok || !from || allowed == vbDropEffectNone) {
        m_dragging = false;
        m_source = nullptr;
        m_data.reset();
        return false;
    }
    m_allowed = allowed;
    return true;
}

void OleDragEngine::requestData(const QPointer<Control>& source, DataObject& data, int format)
{
    // Asked again while the source is still answering: it gets what there is.
    if (!source || m_settingData)
        return;
    m_settingData = true;
    int f = format;
    raise("OLESetData", source, [&] { return fire(source->OLESetData, data, f); });
    m_settingData = false;
}

void OleDragEngine::feedback(int effect, const void* target, bool afterDragOver)
{
    if (!m_dragging || !m_source || busy())
        return;
    if (!afterDragOver && m_feedbackSent && effect == m_feedbackEffect && target == m_feedbackTarget)
        return;
    m_feedbackSent = true;
    m_feedbackEffect = effect;
    m_feedbackTarget = target;
    Control* source = m_source;
    int e = effect;
    bool defaultCursors = true;
    raise("OLEGiveFeedback", source, [&] { return fire(source->OLEGiveFeedback, e, defaultCursors); });
}

void OleDragEngine::complete(int effect)
{
    if (!m_dragging)
        return;
    if (busy()) {
        m_pendingComplete = true;
        m_pendingEffect = effect;
        return;
    }
    finish(effect);
}

void OleDragEngine::finish(int effect)
{
    if (!m_dragging)
        return;
    if (m_over && m_overOurs)
        leaveCurrent();
    QPointer<Control> source = m_source;
    m_dragging = false;
    m_source = nullptr;
    m_allowed = 0;
    // A text box that gave its text away by a move loses it, as long as it still holds it there.
    // Text moved within its own box is already where it belongs.
    if (auto* box = dynamic_cast<TextBox*>(source.data()); box && effect == vbDropEffectMove && m_autoStart >= 0
        && !m_droppedOnSource && !box->locked() && box->text().mid(m_autoStart, m_autoText.size()) == m_autoText) {
        QString rest = box->text();
        rest.remove(m_autoStart, m_autoText.size());
        box->setText(rest);
    }
    m_autoStart = -1;
    m_autoText.clear();
    m_droppedOnSource = false;
    if (source) {
        int e = effect;
        raise("OLECompleteDrag", source, [&] { return fire(source->OLECompleteDrag, e); });
    }
}

void OleDragEngine::reset()
{
    m_dragging = false;
    m_source = nullptr;
    m_data.reset();
    m_allowed = 0;
    m_over = nullptr;
    m_overOurs = false;
    m_pendingLeave = m_pendingComplete = false;
    m_heldDrops.clear();
    m_outsideSteps.clear();
    m_autoStart = -1;
    m_droppedOnSource = false;
}

int OleDragEngine::dragOver(Control* target, DataObject& data, int allowed, const DragStep& step)
{
    if (busy())
        return m_lastEffect;
    if (!target) {
        dragLeave();
        return vbDropEffectNone;
    }
    int state = vbOLEOver;
    if (target != m_over) {
        leaveCurrent();
        m_over = target;
        state = vbOLEEnter;
    }
    const bool ours = m_dragging && m_data && &data == m_data.get();
    m_overOurs = ours;
    m_overAt = step.at;
    QPointer<Control> guard(target);
    int effect = allowed;
    if (state == vbOLEEnter)
        m_lastEffect = effect; // the answer to steps that come while this first handler runs
    if (target->oleDropMode() == vbOLEDropAutomatic) {
        effect = automaticOver(target, data, allowed);
    } else {
        const QPointF at = target->eventPosition(step.at);
        raise("OLEDragOver", target, [&] {
            return fire(target->OLEDragOver, data, effect, step.button, step.shift, Single(at.x()), Single(at.y()), state);
        });
    }
    effect &= allowed;
    m_lastEffect = effect;
    if (ours)
        feedback(effect, guard ? static_cast<const void*>(guard.data()) : nullptr, true);
    return effect;
}

void OleDragEngine::dragLeave()
{
    if (busy()) {
        m_pendingLeave = m_over != nullptr;
        return;
    }
    leaveCurrent();
}

void OleDragEngine::leaveCurrent()
{
    QPointer<Control> target = m_over;
    const bool ours = m_overOurs;
    m_over = nullptr;
    m_overOurs = false;
    m_lastEffect = vbDropEffectNone;
    if (!target || target->oleDropMode() != vbOLEDropManual)
        return;
    // Data from another program is gone with the pointer; our own drag still has its data object.
    DataObject none;
    DataObject& data = ours && m_data ? *m_data : none;
    const QPointF at = target->eventPosition(m_overAt);
    int effect = vbDropEffectNone;
    raise("OLEDragOver", target, [&] {
        return fire(target->OLEDragOver, data, effect, 0, 0, Single(at.x()), Single(at.y()), int(vbOLELeave));
    });
}

int OleDragEngine::drop(Control* target, DataObject& data, int allowed, const DragStep& step)
{
    if (busy()) {
        // The handler that holds a message box open is not re-entered: the drop is taken now and
        // raised once it has returned.
        if (!target) {
            m_pendingLeave = m_over != nullptr;
            return vbDropEffectNone;
        }
        m_pendingLeave = m_over != nullptr && m_over != target;
        return holdDrop(target, data, allowed, step);
    }
    if (!target) {
        leaveCurrent();
        return vbDropEffectNone;
    }
    if (target != m_over)
        leaveCurrent();
    return raiseDrop(target, data, allowed, step);
}

int OleDragEngine::holdDrop(Control* target, DataObject& data, int allowed, const DragStep& step)
{
    HeldDrop held;
    held.target = target;
    held.ours = m_dragging && m_data && &data == m_data.get();
    held.data = held.ours ? m_data : data.snapshot();
    held.allowed = allowed;
    held.step = step;
    int answer = target->oleDropMode() == vbOLEDropAutomatic ? automaticOver(target, *held.data, allowed) : allowed;
    // Another program hears the answer before the drop's handler has run, so nobody can vouch yet
    // for what it will take: a copy at most (the data was copied here), so that a source that moves
    // keeps what it has. A drag of ours ends later, with what the handler really did.
    if (!held.ours)
        answer &= vbDropEffectCopy;
    m_heldDrops.push_back(std::move(held));
    return answer;
}

// ---- another program's drag ----

int OleDragEngine::overFromOutside(Control* target, std::shared_ptr<DataObject> data, int allowed, const DragStep& step)
{
    // While a handler runs, a step is answered and not raised, as any step that comes then.
    if (busy())
        return m_lastEffect & allowed;
    // What the target's handlers said last, or, before its first handler has run, its drop mode.
    int answer = m_lastEffect;
    if (target != m_over)
        answer = target->oleDropMode() == vbOLEDropAutomatic ? automaticOver(target, *data, allowed) : allowed;
    m_outsideSteps.push_back({ target, std::move(data), allowed, step });
    scheduleOutsideSteps();
    return answer & allowed;
}

void OleDragEngine::leaveFromOutside(Control* target)
{
    if (busy()) {
        dragLeave();
        return;
    }
    m_outsideSteps.push_back({ target, nullptr, 0, {} });
    scheduleOutsideSteps();
}

int OleDragEngine::dropFromOutside(Control* target, DataObject& data, int allowed, const DragStep& step)
{
    // A release right after the last move finds that move's handler not yet run: the steps go
    // first, now, so that the drop's own handler runs within the drop and the other program hears
    // what it really did (a drop that goes wrong must not tell a source that moves to delete).
    if (!busy() && !m_outsideSteps.empty()) {
        QPointer<Control> guard(target);
        runOutsideSteps();
        if (!guard)
            return vbDropEffectNone;
    }
    return drop(target, data, allowed, step);
}

void OleDragEngine::scheduleOutsideSteps()
{
    if (m_outsideScheduled)
        return;
    m_outsideScheduled = true;
    QTimer::singleShot(0, qApp, [] { OleDragEngine::instance().runOutsideSteps(); });
}

void OleDragEngine::runOutsideSteps()
{
    // A step whose handler opens a box lets the event loop run meanwhile; the steps that were
    // waiting behind it are raised once it has returned.
    m_outsideScheduled = false;
    while (!m_outsideSteps.empty()) {
        OutsideStep s = std::move(m_outsideSteps.front());
        m_outsideSteps.pop_front();
        if (!s.data) {
            if (m_over == s.target || busy())
                dragLeave();
        } else if (s.target && s.target->oleDropMode() != vbOLEDropNone) {
            dragOver(s.target, *s.data, s.allowed, s.step);
        }
    }
    if (!busy())
        flushPending();
}

int OleDragEngine::raiseDrop(Control* target, DataObject& data, int allowed, const DragStep& step)
{
    m_over = nullptr;
    m_overOurs = false;
    m_droppedOnSource = m_dragging && target == m_source;
    if (target->oleDropMode() == vbOLEDropAutomatic)
        return automaticDrop(target, data, allowed, step);
    int effect = allowed;
    const QPointF at = target->eventPosition(step.at);
    const bool finished = raise("OLEDragDrop", target, [&] {
        return fire(target->OLEDragDrop, data, effect, step.button, step.shift, Single(at.x()), Single(at.y()));
    });
    // A handler that a run-time error abandoned (data it could not read, a bitmap nobody can
    // decode) took nothing we can vouch for: the source is told none, so that it keeps its data.
    return finished ? effect & allowed : vbDropEffectNone;
}

void OleDragEngine::raiseHeld(HeldDrop held)
{
    if (!held.target || held.target->oleDropMode() == vbOLEDropNone) {
        if (m_over == held.target)
            m_over = nullptr;
        return;
    }
    if (m_over && m_over != held.target)
        leaveCurrent();
    const int effect = raiseDrop(held.target, *held.data, held.allowed, held.step);
    // A drag of this program ends with what its target really did with the data.
    if (held.ours && m_pendingComplete)
        m_pendingEffect = resolve(effect, held.step.preferred);
}

// A text box in automatic drop mode takes text by itself, a picture box or an image a bitmap, and
// neither raises an event.
int OleDragEngine::automaticOver(Control* target, DataObject& data, int allowed)
{
    if (target->shownPicture())
        return data.GetFormat(vbCFBitmap) ? allowed : vbDropEffectNone;
    auto* box = dynamic_cast<TextBox*>(target);
    return box && !box->locked() && data.GetFormat(vbCFText) ? allowed : vbDropEffectNone;
}

int OleDragEngine::automaticDrop(Control* target, DataObject& data, int allowed, const DragStep& step)
{
    if (!automaticOver(target, data, allowed))
        return vbDropEffectNone;
    if (target->shownPicture()) {
        Picture picture;
        guarded([&] { picture = qvariant_cast<Picture>(data.GetData(vbCFBitmap)); });
        bool taken = false;
        raiseGuarded([&] { taken = target->takePicture(picture); });
        return taken ? allowed : vbDropEffectNone;
    }
    auto* box = static_cast<TextBox*>(target);
    QString text;
    guarded([&] { text = data.GetData(vbCFText).toString(); });
    ole::placeCaret(box, step.at.toPoint());
    if (m_droppedOnSource && m_autoStart >= 0 && (allowed & vbDropEffectMove)) {
        // A move inside the box the text came from: the text leaves its old place for the new one,
        // and a drop onto the text itself moves nothing.
        const int at = box->selStart();
        const int length = int(m_autoText.size());
        if (at >= m_autoStart && at <= m_autoStart + length)
            return vbDropEffectNone;
        QString moved = box->text();
        moved.remove(m_autoStart, length);
        const int to = at > m_autoStart ? at - length : at;
        moved.insert(to, text);
        box->setText(moved);
        box->setSelStart(to);
        box->setSelLength(int(text.size()));
        m_autoStart = -1; // nothing is left to take away when the drag ends
        return vbDropEffectMove;
    }
    // A text the box holds only in part was not all taken: the source keeps it (a copy at most).
    return box->setSelText(text) ? allowed : allowed & vbDropEffectCopy;
}

// ---- entry points ----

namespace ole {

void startDrag(Control* source)
{
    OleDragEngine& engine = OleDragEngine::instance();
    if (!source || !source->widget() || engine.dragging() || engine.busy())
        return;
    if (!engine.begin(source))
        return;
    if (scripted())
        return; // the script moves the drag on
    runQtDrag(engine);
}

void dropModeChanged(Control* control) { applyDropMode(control); }

void attach(QWidget* widget, Control* control)
{
    watch(widget, control);
    probeAttached();
}

} // namespace ole

} // namespace vb
