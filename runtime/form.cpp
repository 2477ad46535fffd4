#include "form.h"
#include "classicdrag.h"
#include "controls.h"
#include "input.h"
#include "platform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QPainter>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

namespace vb {

// The form's window: it reports resizes and the title bar's close to its form.
class FormWindow : public QWidget {
public:
    explicit FormWindow(Form* form) : m_form(form) {}

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        m_form->resized();
    }
    // What the form's drawing methods drew, beneath the controls.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_form->paintDrawing(painter);
    }
    void closeEvent(QCloseEvent* e) override
    {
        if (programEnded() || m_form->requestClose(0))
            e->accept();
        else
            e->ignore();
    }

private:
    Form* m_form;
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

Form::Form(QString name)
    : Control(nullptr, std::move(name))
    , FormDrawing(this, this)
    , m_drag(std::make_unique<ClassicDrag>(this))
{
    usePlatformFont();
    auto* w = new FormWindow(this);
    w->setObjectName(this->name());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    setWidget(w);
    setBackColor(0x00C0C0C0);
    m_caption = this->name();
    w->setWindowTitle(m_caption);
    updateAccessibleName();
}

Form::~Form()
{
    m_focus = nullptr;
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

void Form::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    fire(Load);
}

void Form::Show()
{
    load();
    if (programEnded())
        return;
    if (!m_shownOnce && m_startUpPosition == 2)
        centreOnScreen();
    // The window opens with the focus on its first tab stop.
    if (!m_shownOnce && !m_focus)
        if (Control* first = firstTabStop())
            first->widget()->setFocus(Qt::OtherFocusReason);
    m_shownOnce = true;
    widget()->show();
}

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
    if (m_loaded)
        fire(Resize);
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

bool Form::requestClose(int unloadMode)
{
    int cancel = 0;
    fire(QueryUnload, cancel, unloadMode);
    if (cancel)
        return false;
    fire(Unload, cancel);
    if (cancel)
        return false;
    m_loaded = false;
    return true;
}

} // namespace vb
