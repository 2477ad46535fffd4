/*
 * Drives the OLE drag engine from test code instead of Qt's drag loop. A Session sets the flag
 * that scripted() reports; its destructor clears the flag and resets the engine. The free
 * functions step a drag this program started and do nothing when no drag is under way, except
 * cancel, which always sends the leave and completion. OutsideDrag owns a QMimeData, wraps it in
 * one DataObject on first use, and feeds it to the same engine calls for a drag that another
 * program started. stepFor turns each position into a DragStep for the target.
 */
#include "oledragscript.h"
#include "control.h"
#include "oledrag.h"

#include <QBuffer>
#include <QMimeData>
#include <QUrl>

namespace vb {
namespace ole {

namespace {
bool g_scripted = false;

// The point is taken in the pointed control's widget, or at its centre for script::centre. When
// the target is a container rather than that control, the point is mapped through screen
// coordinates into the target's widget.
DragStep stepFor(Control* target, Control* pointed, QPoint at, int button, int shift)
{
    DragStep step;
    QWidget* w = pointed->widget();
    const QPoint inPointed = at == script::centre ? w->rect().center() : at;
    step.at = w == target->widget() ? QPointF(inPointed) : QPointF(target->widget()->mapFromGlobal(w->mapToGlobal(inPointed)));
    step.button = button;
    step.shift = shift;
    // With Ctrl (bit 2 of shift) the step prefers copy, e.g. shift 2 or 3; otherwise it has no
    // preference and the target's answer decides.
    step.preferred = (shift & 2) ? vbDropEffectCopy : vbDropEffectNone;
    return step;
}
} // namespace

bool scripted() { return g_scripted; }

namespace script {

Session::Session() { g_scripted = true; }
Session::~Session()
{
    g_scripted = false;
    OleDragEngine::instance().reset();
}

bool dragging() { return OleDragEngine::instance().dragging(); }
Control* source() { return OleDragEngine::instance().source(); }

void moveOver(Control* control, QPoint at, int button, int shift)
{
    OleDragEngine& engine = OleDragEngine::instance();
    if (!engine.dragging())
        return;
    Control* target = OleDragEngine::dropTargetAt(control);
    // With no target under the pointer, this counts as moving to where nothing takes drops, so the
    // target being left hears it.
    if (!target) {
        moveAway();
        return;
    }
    engine.dragOver(target, *engine.data(), engine.allowed(), stepFor(target, control, at, button, shift));
}

void moveAway()
{
    OleDragEngine& engine = OleDragEngine::instance();
    if (!engine.dragging())
        return;
    engine.dragLeave();
    engine.feedback(vbDropEffectNone, nullptr);
}

void drop(Control* control, QPoint at, int button, int shift)
{
    OleDragEngine& engine = OleDragEngine::instance();
    if (!engine.dragging())
        return;
    Control* target = OleDragEngine::dropTargetAt(control);
    int effect = vbDropEffectNone;
    if (target) {
        const DragStep step = stepFor(target, control, at, button, shift);
        // A target the pointer has not entered first gets its entering OLEDragOver. The dragging
        // check is repeated afterwards because the drag may have ended during that event.
        if (engine.over() != target)
            engine.dragOver(target, *engine.data(), engine.allowed(), step);
        if (engine.dragging())
            effect = OleDragEngine::resolve(engine.drop(target, *engine.data(), engine.allowed(), step), step.preferred);
    } else {
        engine.dragLeave();
    }
    engine.complete(effect);
}

void cancel()
{
    OleDragEngine& engine = OleDragEngine::instance();
    engine.dragLeave();
    engine.complete(vbDropEffectNone);
}

QVariant dropOutside(int effect, int format)
{
    OleDragEngine& engine = OleDragEngine::instance();
    if (!engine.dragging())
        return {};
    engine.dragLeave();
    // The outside marker goes to feedback only when the other program accepts with a nonzero
    // effect.
    engine.feedback(effect, effect ? OleDragEngine::outside() : nullptr);
    std::shared_ptr<DataObject> data = engine.data();
    QVariant taken;
    // Nothing is taken on effect 0 or when the data lacks the format; OLECompleteDrag still runs.
    if (effect && data && data->formats().count(format)) {
        // A promised format is filled through onDataRequested before it is read, so OLESetData
        // runs first.
        if (data->promised(format) && data->onDataRequested)
            data->onDataRequested(format);
        taken = data->value(format);
    }
    engine.complete(effect);
    return taken;
}

OutsideDrag::OutsideDrag(QMimeData* data, int allowed) : m_data(data), m_allowed(allowed) {}
OutsideDrag::~OutsideDrag() = default;
OutsideDrag::OutsideDrag(OutsideDrag&&) noexcept = default;

OutsideDrag OutsideDrag::text(const QString& text)
{
    auto* m = new QMimeData;
    m->setText(text);
    return OutsideDrag(m);
}

OutsideDrag OutsideDrag::noText()
{
    auto* m = new QMimeData;
    m->setData(QStringLiteral("application/x-outside-private"), QByteArray("\x01\x02", 2));
    return OutsideDrag(m);
}

OutsideDrag OutsideDrag::image(const QImage& image)
{
    auto* m = new QMimeData;
    m->setImageData(image);
    return OutsideDrag(m);
}

OutsideDrag OutsideDrag::imageBytes(const QImage& image, const char* format)
{
    auto* m = new QMimeData;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    // The MIME type is image/ plus the lower-cased format name, so "PNG" gives image/png.
    m->setData(QStringLiteral("image/%1").arg(QString::fromLatin1(format).toLower()), bytes);
    return OutsideDrag(m);
}

DataObject& OutsideDrag::object()
{
    // Created lazily and kept for the whole drag, so every event of the drag sees the same
    // DataObject.
    if (!m_object)
        m_object = std::make_unique<DataObject>(m_data.get());
    return *m_object;
}

OutsideDrag OutsideDrag::files(const QStringList& paths)
{
    auto* m = new QMimeData;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    m->setUrls(urls);
    return OutsideDrag(m);
}

void OutsideDrag::moveOver(Control* control, QPoint at, int button, int shift)
{
    OleDragEngine& engine = OleDragEngine::instance();
    Control* target = OleDragEngine::dropTargetAt(control);
    // Unlike script::moveOver, this has no dragging check and calls the engine's dragLeave
    // directly.
    if (!target) {
        engine.dragLeave();
        return;
    }
    engine.dragOver(target, object(), m_allowed, stepFor(target, control, at, button, shift));
}

void OutsideDrag::moveAway() { OleDragEngine::instance().dragLeave(); }

int OutsideDrag::drop(Control* control, QPoint at, int button, int shift)
{
    OleDragEngine& engine = OleDragEngine::instance();
    Control* target = OleDragEngine::dropTargetAt(control);
    if (!target) {
        engine.dragLeave();
        return vbDropEffectNone;
    }
    const DragStep step = stepFor(target, control, at, button, shift);
    DataObject& data = object();
    if (engine.over() != target)
        engine.dragOver(target, data, m_allowed, step);
    // The returned effect is the target's answer resolved against the step's preference; 0 means
    // refused.
    return OleDragEngine::resolve(engine.drop(target, data, m_allowed, step), step.preferred);
}

} // namespace script
} // namespace ole
} // namespace vb
