#include "form.h"
#include "accessibility.h"
#include "classicdrag.h"
#include "controls.h"
#include "designstate.h"
#include "input.h"
#include "platform.h"

#include "formdrawing.h"
#include "formlink.h"
#include "handlers.h"
#include "paint.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

namespace vb {

// The form's window: it reports resizes, exposure, activation by the user and the title bar's
// close to its form, and paints the form's drawing beneath the controls.
class FormWindow : public QWidget {
public:
    explicit FormWindow(Form* form) : m_form(form) {}

    void watchExposure()
    {
        if (QWindow* handle = windowHandle(); handle && handle != m_watched) {
            handle->installEventFilter(this);
            m_watched = handle;
        }
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        m_form->resized();
    }
    // What the form's drawing methods drew, beneath the controls.
    void closeEvent(QCloseEvent* e) override
    {
        if (programEnded() || !m_form->loaded() || m_form->unload(0))
            e->accept();
        else
            e->ignore();
    }
    void paintEvent(QPaintEvent* e) override
    {
        QWidget::paintEvent(e);
        QPainter p(this);
        m_form->paintDrawing(p);
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate)
            m_form->userActivated();
        return QWidget::event(e);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_watched && e->type() == QEvent::Expose && m_watched->isExposed()) {
            // The exposed region is what tells a window's own exposure from a child's repaint
            // (which reaches paintEvent too); Qt marks it as a hint only.
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            m_form->exposed(static_cast<QExposeEvent*>(e)->region());
            QT_WARNING_POP
        }
        return false;
    }

private:
    Form* m_form;
    QPointer<QWindow> m_watched;
};

namespace {
QScreen* screen() { return QGuiApplication::primaryScreen(); }
} // namespace

double Screen::twipsPerPixelX()
{
    QScreen* s = screen();
    double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}
double Screen::twipsPerPixelY()
{
    QScreen* s = screen();
    double dpi = s ? s->logicalDotsPerInchY() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}
double Screen::width()
{
    QScreen* s = screen();
    return (s ? s->size().width() : 1024) * twipsPerPixelX();
}
double Screen::height()
{
    QScreen* s = screen();
    return (s ? s->size().height() : 768) * twipsPerPixelY();
}

namespace {
int g_mousePointer = 0;
}
int Screen::mousePointer() { return g_mousePointer; }
void Screen::setMousePointer(int pointer)
{
    if (g_mousePointer != 0)
        QGuiApplication::restoreOverrideCursor();
    g_mousePointer = pointer;
    if (pointer == 11)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (pointer != 0)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}

Control* Screen::activeControl()
{
    QWidget* w = QGuiApplication::focusObject() ? qobject_cast<QWidget*>(QGuiApplication::focusObject()) : nullptr;
    if (!w)
        return nullptr;
    if (Control* c = controlOfWidget(w)) {
        if (Form* f = c->form())
            return f->activeControl() ? f->activeControl() : c;
        return c;
    }
    return nullptr;
}

namespace {
// Every form object of the program, in creation order, and the one that is active.
std::vector<Form*>& allForms()
{
    static std::vector<Form*> forms;
    return forms;
}
QPointer<Form> g_activeForm;
// The windows the run-time asked the window system to activate, oldest first: the activations
// that come back for them are echoes of the run-time's own moves, not the user's.
struct ActivationRequest {
    QPointer<Form> form;
    QDeadlineTimer expires;
};
std::vector<ActivationRequest>& activationRequests()
{
    static std::vector<ActivationRequest> requests;
    return requests;
}

void requestActivation(Form* f)
{
    activationRequests().push_back({ f, QDeadlineTimer(1000) });
    f->widget()->activateWindow();
}

// True when an activation of `f` answers one of the run-time's requests (which it then consumes,
// with the older ones the window system skipped), or arrives while requests are outstanding.
bool echoOfRequest(Form* f)
{
    auto& requests = activationRequests();
    std::erase_if(requests, [](const ActivationRequest& r) { return !r.form || r.expires.hasExpired(); });
    if (requests.empty())
        return false;
    const auto answered = std::find_if(requests.begin(), requests.end(), [f](const ActivationRequest& r) { return r.form == f; });
    if (answered != requests.end())
        requests.erase(requests.begin(), answered + 1);
    return true;
}

// The platform's user-interface font: a 9-point Japanese Gothic. IPAGothic has the metrics of the
// platform's Gothic faces, so that captions laid out for it (an event item's "MouseDown" in 1200
// twips) fit as they did there.
void usePlatformFont()
{
    static const bool done = [] {
        QFont font(QStringLiteral("IPAGothic"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSize(9);
        QApplication::setFont(font);
        return true;
    }();
    (void)done;
}
} // namespace

QWidget* messageBoxOwner()
{
    if (g_activeForm && g_activeForm->widget() && g_activeForm->widget()->isVisible())
        return g_activeForm->widget();
    return QApplication::activeWindow();
}

Form::Form(QString name)
    : Control(nullptr, std::move(name))
    , FormDrawing(this, this)
    , m_drag(std::make_unique<ClassicDrag>(this))
    , m_linkSource(std::make_unique<FormLinkSource>(this))
{
    usePlatformFont();
    // To assistive technology a form is a window, named by its caption.
    giveAccessibleRole([](const QObject* w) { return dynamic_cast<const FormWindow*>(w) ? QAccessible::Window : QAccessible::NoRole; });
    auto* w = new FormWindow(this);
    w->setObjectName(this->name());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    setWidget(w);
    setBackColor(0x00C0C0C0);
    m_caption = this->name();
    w->setWindowTitle(m_caption);
    updateAccessibleName();
    allForms().push_back(this);
}

Form::~Form()
{
    m_focus = nullptr;
    m_linkSource.reset();
    std::erase(allForms(), this);
    for (Control* c : m_tabOrder)
        c->m_tabForm = nullptr;
}

namespace {
// Could take the focus now or once the window shows: enabled, and not hidden, up to the form.
bool reachable(const Control* c, const QWidget* window)
{
    const QWidget* w = c->widget();
    return w && c->takesFocus() && c->enabled() && w->isEnabled() && w->isVisibleTo(window);
}
bool sameGroup(const Control* a, const Control* b)
{
    return dynamic_cast<const OptionButton*>(a) && dynamic_cast<const OptionButton*>(b) && a->container() == b->container();
}
} // namespace

bool Form::isTabStop(const Control* c) const
{
    if (!reachable(c, widget()) || !c->tabStop())
        return false;
    auto* option = dynamic_cast<const OptionButton*>(c);
    if (!option)
        return true;
    // One stop per group: its selected button, or its first where none is selected.
    const Control* first = nullptr;
    for (const Control* other : m_tabOrder) {
        if (!sameGroup(option, other))
            continue;
        if (static_cast<const OptionButton*>(other)->value())
            return other == c;
        if (!first && reachable(other, widget()))
            first = other;
    }
    return first == c;
}

Control* Form::nextTabStop(const Control* from, bool forward) const
{
    const int n = int(m_tabOrder.size());
    const auto at = std::find(m_tabOrder.begin(), m_tabOrder.end(), from);
    const int start = at != m_tabOrder.end() ? int(at - m_tabOrder.begin()) : forward ? -1 : n;
    for (int step = 1; step <= n; ++step) {
        Control* c = m_tabOrder[size_t(((start + (forward ? step : -step)) % n + n) % n)];
        if (c == from)
            return nullptr;
        if (isTabStop(c))
            return c;
    }
    return nullptr;
}

Control* Form::nextInOptionGroup(const Control* from, bool forward) const
{
    std::vector<Control*> group;
    for (Control* c : m_tabOrder)
        if (sameGroup(from, c) && (c == from || reachable(c, widget())))
            group.push_back(c);
    const auto at = std::find(group.begin(), group.end(), from);
    if (group.size() < 2 || at == group.end())
        return nullptr;
    const int n = int(group.size());
    return group[size_t(((at - group.begin()) + (forward ? 1 : -1) + n) % n)];
}

Form* Form::activeForm() { return g_activeForm.data(); }

void Form::load()
{
    if (m_loaded)
        return;
    if (!m_initialized) {
        m_design = std::make_unique<DesignState>(DesignState::of(*this));
        m_initialized = true;
        fire(Initialize);
        if (programEnded())
            return;
    } else if (m_unloadedOnce) {
        m_design->restore(*this);
    }
    m_loaded = true;
    fire(Load);
}

void Form::Show()
{
    load();
    if (programEnded() || !m_loaded)
        return;
    QWidget* w = widget();
    if (w->isVisible()) {
        w->raise();
        requestActivation(this);
        activate();
        return;
    }
    if (!m_shownOnce && m_startUpPosition == 2)
        centreOnScreen();
    // The window opens with the focus on its first tab stop.
    if (!m_shownOnce && !m_focus)
        if (Control* first = firstTabStop())
            first->widget()->setFocus(Qt::OtherFocusReason);
    m_shownOnce = true;
    // Sizes set while hidden arrive as one resize during the show: that is the show's Resize.
    m_showing = true;
    m_resizedInShow = false;
    w->show();
    m_showing = false;
    static_cast<FormWindow*>(w)->watchExposure();
    if (!m_resizedInShow)
        raiseOnce(m_resizeState, Resize);
    m_lastSize = w->size();
    requestActivation(this);
    activate();
    m_ownExposure = QDeadlineTimer(1000);
    schedulePaint();
}

bool Form::unload(int unloadMode)
{
    if (!m_loaded)
        return true;
    int cancel = 0;
    fire(QueryUnload, cancel, unloadMode);
    if (cancel || programEnded())
        return false;
    fire(Unload, cancel);
    if (cancel || programEnded())
        return false;
    m_loaded = false;
    m_unloadedOnce = true;
    m_linkSource->stop();
    FormDrawing::Cls();
    m_drag->cancel();
    widget()->hide();
    const bool wasActive = g_activeForm == this;
    if (wasActive)
        g_activeForm = nullptr;
    Form* next = nullptr;
    for (Form* f : allForms())
        if (f->m_loaded && f->widget()->isVisible())
            next = f;
    if (next) {
        if (wasActive)
            next->activate();
        return true;
    }
    bool anyLoaded = false;
    for (Form* f : allForms())
        anyLoaded = anyLoaded || f->m_loaded;
    if (!anyLoaded)
        endNormally();
    return true;
}

void Form::endNormally()
{
    // The last form is gone: each form object is released, raising its Terminate, and the
    // program ends as the platform ends it when nothing is left to run.
    const std::vector<Form*> forms = allForms();
    for (Form* f : forms) {
        if (!f->m_initialized || f->m_terminated)
            continue;
        f->m_terminated = true;
        fire(f->Terminate);
        if (programEnded())
            return;
    }
    endProgram();
}

void Form::SetFocus()
{
    if (!m_loaded)
        raiseError(ErrInvalidCall);
    QWidget* w = widget();
    if (w->isVisible()) {
        w->raise();
        requestActivation(this);
    }
    activate();
}

void Form::activate()
{
    if (g_activeForm == this || !m_loaded)
        return;
    QPointer<Form> previous = g_activeForm;
    g_activeForm = this;
    if (previous && previous->m_loaded)
        fire(previous->Deactivate);
    if (g_activeForm == this)
        raiseOnce(m_activateState, Activate);
}

void Form::userActivated()
{
    // The window system gives this window the activation: a click into it, its title bar, a key.
    // While one of our message boxes is open it is the box's doing, not the user's.
    if (openBox() || !m_loaded || !widget()->isVisible())
        return;
    if (echoOfRequest(this))
        return;
    activate();
}

void Form::raiseOnce(Reentry& state, const std::function<void()>& handler)
{
    if (state.running) {
        state.pending = true;
        return;
    }
    state.running = true;
    fire(handler);
    state.running = false;
    if (state.pending) {
        state.pending = false;
        afterHandlers(this, [this, &state, &handler] { raiseOnce(state, handler); });
    }
}

void Form::Move(double left, std::optional<double> top, std::optional<double> width, std::optional<double> height)
{
    setWindowLeft(left);
    if (top)
        setWindowTop(*top);
    if (width)
        setWindowWidth(*width);
    if (height)
        setWindowHeight(*height);
}

void Form::Refresh()
{
    widget()->repaint();
    if (!m_loaded || autoRedraw())
        return;
    paint::now(this);
}

void Form::schedulePaint()
{
    if (m_loaded)
        paint::mark(this);
}

void Form::paintDue()
{
    if (!m_loaded || autoRedraw() || !widget()->isVisible())
        return;
    raiseOnce(m_paintState, Paint);
}

void Form::exposed(const QRegion& region)
{
    if (!m_shownOnce || !widget()->isVisible())
        return;
    // What the window system reports of a show or a resize, a moment after it, is that change's own
    // and asks for no Paint of its own: a show has its Paint on the way (an X server reports the
    // whole window twice: once mapped, once drawn), and so has a growth (see resized()).
    if (!m_ownExposure.hasExpired())
        return;
    // Device pixels to the window's pixels.
    const qreal ratio = widget()->devicePixelRatioF();
    QRegion local;
    for (const QRect& r : region)
        local += QRect(QPointF(r.topLeft() / ratio).toPoint(), QSizeF(r.size() / ratio).toSize());
    if (region.isEmpty())
        local = widget()->rect();
    const QRegion global = local.translated(widget()->mapToGlobal(QPoint(0, 0)));
    if (!(global - paint::recentlyClosedOwnWindows()).isEmpty())
        schedulePaint();
}


QString Form::linkTopic() const { return m_linkSource->topic(); }
void Form::setLinkTopic(const QString& topic) { m_linkSource->setTopic(topic); }
int Form::linkMode() const { return m_linkSource->mode(); }
void Form::setLinkMode(int mode) { m_linkSource->setMode(mode); }

void Form::setCaption(const QString& caption)
{
    m_caption = caption;
    widget()->setWindowTitle(caption);
    updateAccessibleName();
}

void Form::setMaxButton(bool on)
{
    widget()->setWindowFlag(Qt::WindowMaximizeButtonHint, on);
}

QSize Form::frameMargins() const
{
    QWidget* w = widget();
    if (w->isVisible()) {
        QRect outer = w->frameGeometry();
        QRect inner = w->geometry();
        if (outer != inner)
            return { outer.width() - inner.width(), outer.height() - inner.height() };
    }
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return { 0, 0 };
    return { 8, 31 }; // a usual title bar and border, until the window manager tells
}

void Form::setWindowWidth(double twips)
{
    int outer = int(twips / Screen::twipsPerPixelX() + 0.5);
    widget()->resize(std::max(1, outer - frameMargins().width()), widget()->height());
}

void Form::setWindowHeight(double twips)
{
    int outer = int(twips / Screen::twipsPerPixelY() + 0.5);
    widget()->resize(widget()->width(), std::max(1, outer - frameMargins().height()));
}

double Form::windowWidth() const { return (widget()->width() + frameMargins().width()) * Screen::twipsPerPixelX(); }
double Form::windowHeight() const { return (widget()->height() + frameMargins().height()) * Screen::twipsPerPixelY(); }

void Form::setWindowLeft(double twips)
{
    m_startUpPosition = 0;
    widget()->move(int(twips / Screen::twipsPerPixelX()), widget()->y());
}

void Form::setWindowTop(double twips)
{
    m_startUpPosition = 0;
    widget()->move(widget()->x(), int(twips / Screen::twipsPerPixelY()));
}

void Form::centreOnScreen()
{
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return;
    QRect area = s->geometry();
    QSize outer = widget()->size() + frameMargins();
    widget()->move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

void Form::Scale(double x1, double y1, double x2, double y2)
{
    m_scaleLeft = x1;
    m_scaleTop = y1;
    m_scaleWidth = x2 - x1;
    m_scaleHeight = y2 - y1;
    m_userScale = true;
    relayoutChildren();
}

void Form::setScaleWidth(double width)
{
    if (width == 0)
        raiseError(ErrInvalidProperty);
    if (!m_userScale)
        m_scaleHeight = widget()->height() * Screen::twipsPerPixelY();
    m_scaleWidth = width;
    m_userScale = true;
    relayoutChildren();
}

void Form::setScaleHeight(double height)
{
    if (height == 0)
        raiseError(ErrInvalidProperty);
    if (!m_userScale)
        m_scaleWidth = widget()->width() * Screen::twipsPerPixelX();
    m_scaleHeight = height;
    m_userScale = true;
    relayoutChildren();
}

double Form::pixelsX(double units) const
{
    if (!m_userScale || m_scaleWidth == 0)
        return units / Screen::twipsPerPixelX();
    return units * widget()->width() / m_scaleWidth;
}
double Form::pixelsY(double units) const
{
    if (!m_userScale || m_scaleHeight == 0)
        return units / Screen::twipsPerPixelY();
    return units * widget()->height() / m_scaleHeight;
}
double Form::unitsX(double pixels) const
{
    if (!m_userScale || widget()->width() == 0)
        return pixels * Screen::twipsPerPixelX();
    return pixels * m_scaleWidth / widget()->width();
}
double Form::unitsY(double pixels) const
{
    if (!m_userScale || widget()->height() == 0)
        return pixels * Screen::twipsPerPixelY();
    return pixels * m_scaleHeight / widget()->height();
}

QPointF Form::eventPosition(QPointF px) const
{
    return { m_scaleLeft + unitsX(px.x()), m_scaleTop + unitsY(px.y()) };
}

void Form::resized()
{
    // The user scale stretches with the client area: controls keep their places in its units.
    relayoutChildren();
    if (!m_loaded)
        return;
    const QSize size = widget()->size();
    if (m_showing) {
        m_resizedInShow = true;
        raiseOnce(m_resizeState, Resize);
        return;
    }
    if (!widget()->isVisible() || size == m_lastSize)
        return;
    const bool grew = size.width() > m_lastSize.width() || size.height() > m_lastSize.height();
    // The exposure the window system reports for a resize, a moment later, asks for nothing more:
    // what stayed in view it repaints itself (no uncovering, no Paint), and what the form grew by
    // has its one Paint from here. It may come after that Paint has run, so it cannot merge with it.
    m_ownExposure = QDeadlineTimer(1000);
    m_lastSize = size;
    raiseOnce(m_resizeState, Resize);
    if (grew)
        schedulePaint();
}

void Form::applyColors()
{
    QWidget* w = widget();
    QPalette p = w->palette();
    p.setColor(QPalette::Window, toQColor(backColor()));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

bool Form::transferFocus(Control* target)
{
    if (!target || m_focus == target || m_movingFocus)
        return true;
    Control* old = m_focus;
    if (old && target->causesValidation()) {
        bool cancel = false;
        fire(old->Validate, cancel);
        if (cancel)
            return false;
    }
    m_movingFocus = true;
    m_focus = target;
    if (target->widget())
        target->widget()->setFocus(Qt::OtherFocusReason);
    m_movingFocus = false;
    if (old)
        fire(old->LostFocus);
    fire(target->GotFocus);
    return true;
}

void Form::syncFocusFromToolkit(Control* target)
{
    if (m_movingFocus || m_focus == target)
        return;
    Control* old = m_focus;
    m_focus = target;
    if (old)
        fire(old->LostFocus);
    fire(target->GotFocus);
}

bool Form::requestClose(int unloadMode) { return unload(unloadMode); }

} // namespace vb
