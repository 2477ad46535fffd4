/*
 * Hosts an embedded document in a control: OleView draws it through paintView and passes
 * double-clicks and releases to the OleContainer, which creates and replaces the document, maps
 * verbs to actions and raises Updated, ResizeNew and ObjectMove. Activation in place raises the
 * view above its siblings, lays a document editor inside a hatched frame band, and installs an
 * OutsideWatch that calls deactivate when the user clicks, tabs or presses Esc elsewhere. Opening
 * instead shows an OleDocumentWindow with its own editor, whose size changes are coalesced and
 * reported as ResizeNew in form units. While in place, the container's own event filter takes the
 * view's mouse to drag the frame, and the view's keys. Dragging the frame only reports the new
 * extent through events; it does not move the control itself.
 */
#include "olecontainer.h"
#include "accessibility.h"
#include "form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vb {

namespace {

constexpr int FrameBand = 7;  // width of the hatched in-place frame, pixels
// Side of each square handle, in pixels; equal to FrameBand, so the handles sit inside the hatched
// band.
constexpr int HandleSize = 7;
constexpr int ErrNoObject = 31004;
constexpr int ErrCannotActivate = 31027;
constexpr int ErrCannotEmbed = 31032;

// The container's face: it draws the document and hands the mouse to the container once the
// input translation has raised the container's events.
class OleView : public QWidget {
public:
    explicit OleView(OleContainer* c)
        : m_container(c)
    {
        // paintView fills the whole rect white before drawing, so Qt need not erase the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_container->paintView(p);
    }
    // Keeps the in-place editor inset by FrameBand whenever the view changes size.
    void resizeEvent(QResizeEvent*) override { m_container->layoutEditor(); }
    // Accepted, so presses and moves do not propagate on to the parent widget.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    // Only arms the activation; it happens on the following release, in viewReleased.
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            m_container->viewDoubleClicked();
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The global position is where the verb menu pops up on a right click.
        m_container->viewReleased(e->button(), e->globalPosition().toPoint());
        e->accept();
    }

private:
    OleContainer* m_container;
};

// Ends an in-place activation when the user clicks or moves the focus elsewhere in the program,
// or presses Esc in the document.
class OutsideWatch : public QObject {
public:
    // Watches the whole application through an event filter, plus focus changes within the view's
    // window; focus moving into another top-level window does not end the activation.
    OutsideWatch(QWidget* view, std::function<void()> end)
        : m_view(view)
        , m_end(std::move(end))
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && m_view && now->window() == m_view->window() && !inside(now))
                m_end();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !m_view)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A press in a QMenu is spared so that menus the document pops up do not end its own
            // activation; returning false still delivers the click.
            if (!inside(w) && !qobject_cast<QMenu*>(w))
                m_end();
            return false;
        case QEvent::KeyPress:
            // Esc inside the document ends the activation, unless it cancels a cell being edited.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && inside(w) && !qobject_cast<QLineEdit*>(w)) {
                m_end();
                // Esc is consumed here only when it ends the activation.
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    bool inside(QWidget* w) const { return w == m_view || m_view->isAncestorOf(w); }
    // A QPointer, so once the view is gone every filter call and focus change is ignored.
    QPointer<QWidget> m_view;
    std::function<void()> m_end;
};

// The eight handles of the in-place frame, clockwise from the top left.
std::array<QRect, 8> handleRects(QSize size)
{
    // Example for a 100x50 view: x is {0, 47, 93} and y is {0, 22, 43}, so handle 3 (right middle)
    // is at (93, 22).
    const int x[3] = { 0, size.width() / 2 - HandleSize / 2, size.width() - HandleSize };
    const int y[3] = { 0, size.height() / 2 - HandleSize / 2, size.height() - HandleSize };
    // Column and row of each handle in the x and y tables; the index order matches the cases of
    // frameRect.
    static constexpr int col[8] = { 0, 1, 2, 2, 2, 1, 0, 0 };
    static constexpr int row[8] = { 0, 0, 0, 1, 2, 2, 2, 1 };
    std::array<QRect, 8> rects;
    for (size_t h = 0; h < 8; ++h)
        rects[h] = QRect(x[col[h]], y[row[h]], HandleSize, HandleSize);
    return rects;
}

// The only names setFormat accepts.
const QStringList& knownFormats()
{
    static const QStringList formats { QStringLiteral("CF_TEXT"), QStringLiteral("CF_BITMAP"),
                                       QStringLiteral("CF_METAFILEPICT"), QStringLiteral("CF_DIB") };
    return formats;
}

} // namespace

// The document in a window of its own: "保存" above the editing view.
class OleDocumentWindow : public QWidget {
public:
    OleDocumentWindow(OleContainer* c, QWidget* parent)
        : QWidget(parent, Qt::Window)
        , m_container(c)
    {
        setObjectName(QStringLiteral("documentWindow"));
        // Titled with the document's kind name and the container's display name.
        setWindowTitle(QStringLiteral("%1 - %2").arg(c->document()->kindName(), c->displayName()));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        auto* save = new QPushButton(QStringLiteral("保存"), this);
        save->setObjectName(QStringLiteral("saveButton"));
        // Without focus, a click on the button leaves the focus in the editor.
        save->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(save, 0, Qt::AlignLeft);
        // A second editor, separate from the one used in place.
        m_editor = c->document()->createEditor(this);
        layout->addWidget(m_editor, 1);
        connect(save, &QPushButton::clicked, this, [this] {
            // A QPointer: once the container is gone, the button does nothing.
            if (m_container)
                fire(m_container->Updated, int(vbOLESaved));
        });
        const QSize natural = c->document()->naturalSize();
        // Room for the natural document size plus the margins and the button, never below the
        // layout's size hint nor 240 pixels wide.
        resize(QSize(natural.width() + 8, natural.height() + save->sizeHint().height() + 16).expandedTo(sizeHint()).expandedTo(QSize(240, 0)));
    }
    QWidget* editor() const { return m_editor; }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        e->accept();
        if (m_container)
            m_container->closeWindow(true);
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (m_container)
            m_container->windowSizeChanged();
    }
    void changeEvent(QEvent* e) override
    {
        // Minimizing and restoring change the reported size too, so they are passed on like
        // resizes.
        if (e->type() == QEvent::WindowStateChange && m_container)
            m_container->windowSizeChanged();
        QWidget::changeEvent(e);
    }

private:
    QPointer<OleContainer> m_container;
    QWidget* m_editor;
};

OleContainer::OleContainer(Container* container, const QString& name, int index, const QString& className)
    : Control(container, name, index)
    , m_class(className)
{
    // To assistive technology a container is what it holds: a chart, or else a picture.
    giveAccessibleRole([](const QObject* w) {
        // Only the container's own view gets a role from this callback.
        if (!dynamic_cast<const OleView*>(w))
            return QAccessible::NoRole;
        auto* c = dynamic_cast<OleContainer*>(controlOfWidget(w));
        // A document whose class name is MSGRAPH is presented as a chart.
        const bool chart = c && c->document() && c->document()->className() == QLatin1String("MSGRAPH");
        return chart ? QAccessible::Chart : QAccessible::Graphic;
    });
    auto* view = new OleView(this);
    view->setAccessibleName(displayName());
    setWidget(view);
    // Installed after the input translation's filter, so it runs first: while the document is
    // active in place its mouse and keys go to the document and its frame.
    view->installEventFilter(this);
    // An empty class name leaves the container with no document; an unknown one raises
    // ErrCannotEmbed.
    if (!className.isEmpty()) {
        auto doc = createDocument(className);
        if (!doc)
            raiseError(ErrCannotEmbed, QStringLiteral("クラス '%1' の埋め込みオブジェクトを作成できません。").arg(className));
        embed(std::move(doc));
    }
    updateDescription();
}

OleContainer::~OleContainer()
{
    // The document is shared and may outlive the container, so its change callback must not call
    // back into it.
    if (m_document)
        m_document->changed = nullptr;
    // Everything the container created is deleted now, not later, since its callbacks point at
    // this object.
    delete m_outsideWatch.data();
    delete m_window.data();
    if (m_frameDrag)
        delete m_frameDrag->outline.data();
    delete m_editor.data();
}

void OleContainer::setDisplayType(int type)
{
    // Only content or icon display is accepted; the description changes with it.
    if (type != vbOLEDisplayContent && type != vbOLEDisplayIcon)
        raiseError(ErrInvalidProperty);
    m_displayType = type;
    widget()->update();
    updateDescription();
}

void OleContainer::setSizeMode(int mode)
{
    // The range check relies on the size modes running from clip to zoom; autoSize acts only in
    // autosize mode.
    if (mode < vbOLESizeClip || mode > vbOLESizeZoom)
        raiseError(ErrInvalidProperty);
    m_sizeMode = mode;
    autoSize();
    widget()->update();
}

void OleContainer::setAutoActivate(int mode)
{
    if (mode < vbOLEActivateManual || mode > vbOLEActivateAuto)
        raiseError(ErrInvalidProperty);
    m_autoActivate = mode;
}

void OleContainer::setFormat(const QString& name)
{
    if (!knownFormats().contains(name))
        raiseError(ErrInvalidProperty);
    m_format = name;
}

// The menu calls DoVerb with position plus one, so the first entry activates in place and the
// second opens a window.
QStringList OleContainer::objectVerbs() { return { QStringLiteral("編集"), QStringLiteral("開く") }; }

void OleContainer::CreateEmbed(const QString& sourceDoc, const QString& className)
{
    // With no class given, the container's current class is used again.
    const QString cls = className.isEmpty() ? m_class : className;
    // Any source document is refused; only a new, empty object of a class can be embedded.
    if (!sourceDoc.isEmpty())
        raiseError(ErrCannotEmbed, QStringLiteral("'%1' から埋め込みオブジェクトを作成できません。").arg(sourceDoc));
    auto doc = createDocument(cls);
    // The document is created before anything changes, so a failure leaves the current object, its
    // activation and its window as they were.
    if (!doc)
        raiseError(ErrCannotEmbed, QStringLiteral("クラス '%1' の埋め込みオブジェクトを作成できません。").arg(cls));
    deactivate();
    // The old window closes without raising Updated with vbOLEClosed.
    closeWindow(false);
    m_class = cls;
    embed(std::move(doc));
}

void OleContainer::embed(std::shared_ptr<OleDocument> document)
{
    // The replaced document may still be held elsewhere, so it stops calling this container.
    if (m_document)
        m_document->changed = nullptr;
    m_document = std::move(document);
    // Every change the document reports repaints the view and raises Updated with vbOLEChanged.
    m_document->changed = [this] {
        widget()->update();
        fire(Updated, int(vbOLEChanged));
    };
    autoSize();
    widget()->update();
    updateDescription();
}

void OleContainer::DoVerb(int verb)
{
    if (!m_document)
        raiseError(ErrNoObject, QStringLiteral("オブジェクトがありません。"));
    switch (verb) {
    // Verbs 1 and 2 are also the positions of the entries of the verb menu.
    case vbOLEPrimary: case 1: case vbOLEShow: case vbOLEUIActivate: case vbOLEInPlaceActivate:
        activateInPlace();
        break;
    case 2: case vbOLEOpen:
        openWindow();
        break;
    case vbOLEHide:
        deactivate();
        break;
    default:
        // Any other verb number raises ErrCannotActivate.
        raiseError(ErrCannotActivate, QStringLiteral("オブジェクトをアクティブにできません。"));
    }
}

QWidget* OleContainer::documentWindow() const { return m_window; }

QString OleContainer::description() const
{
    // No document, no description; otherwise the class name, a word for the display type and one
    // more while it is being edited.
    if (!m_document)
        return {};
    QString d = m_class + (m_displayType == vbOLEDisplayIcon ? QStringLiteral(" アイコン") : QStringLiteral(" 内容"));
    if (m_inPlace || m_window)
        d += QStringLiteral(" 編集中");
    return d;
}

void OleContainer::updateDescription()
{
    if (widget())
        widget()->setAccessibleDescription(description());
}

// ---- activation ----

void OleContainer::activateInPlace()
{
    // A document shown as an icon cannot be edited in place, so it opens in a window.
    if (m_displayType == vbOLEDisplayIcon) {
        openWindow();
        return;
    }
    // With the window already open, activation only brings that window forward.
    if (m_window) {
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    if (m_inPlace)
        return;
    m_inPlace = true;
    // The frame and its handles stand above the controls the container overlaps while it is
    // active; it goes back to its place in the stacking afterwards.
    m_stackedUnder = nullptr;
    // Qt stacks siblings in the order of their parent's children, so the first widget after this
    // one is the one just above it; deactivate puts the view back under it.
    if (QWidget* parent = widget()->parentWidget()) {
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(widget()) + 1; i < siblings.size() && !m_stackedUnder; ++i)
            if (auto* w = qobject_cast<QWidget*>(siblings[i]); w && !w->isWindow())
                m_stackedUnder = w;
    }
    widget()->raise();
    // A fresh editor for each activation, a child of the view, inset by FrameBand in layoutEditor.
    m_editor = m_document->createEditor(widget());
    layoutEditor();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    m_outsideWatch = new OutsideWatch(widget(), [this] { deactivate(); });
    widget()->update();
    updateDescription();
}

void OleContainer::deactivate()
{
    if (!m_inPlace)
        return;
    m_inPlace = false;
    // deleteLater because deactivate may run from inside the watch's own filter or focus slot.
    if (m_outsideWatch)
        m_outsideWatch->deleteLater(); // it may be the one calling
    if (m_frameDrag) {
        delete m_frameDrag->outline.data();
        m_frameDrag.reset();
    }
    // The focus is moved before the editor hides, while it is still known to be inside the editor.
    if (m_editor && (m_editor->hasFocus() || m_editor->isAncestorOf(QApplication::focusWidget()))) {
        // The focus goes back where the form keeps it (the container when the user activated it),
        // before the editor hides and the toolkit would pick a widget of its own.
        Control* active = form() ? form()->activeControl() : nullptr;
        (active && active->widget() ? active->widget() : widget())->setFocus(Qt::OtherFocusReason);
    }
    if (m_editor) {
        m_editor->hide();
        m_editor->deleteLater(); // it may be delivering the event that ended the activation
    }
    m_editor = nullptr;
    // With no sibling recorded, the view was already topmost and stays raised.
    if (m_stackedUnder)
        widget()->stackUnder(m_stackedUnder);
    widget()->update();
    updateDescription();
}

void OleContainer::openWindow()
{
    // In-place editing and the window are exclusive: activating in place with a window open only
    // raises it.
    deactivate();
    if (m_window) {
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    QWidget* parent = widget()->window();
    auto* window = new OleDocumentWindow(this, parent);
    m_window = window;
    // Offset 24 pixels from the container's top left, in global coordinates.
    window->move(widget()->mapToGlobal(QPoint(24, 24))); // beside the container it belongs to
    window->show();
    // Opening raises no Resize: what the window shows first is where its size starts.
    m_windowReported = { -1, -1 };
    m_windowReportQueued = false;
    if (Form* f = form()) {
        const QSize s = window->size();
        m_windowReported = { Single(f->unitsY(s.height())), Single(f->unitsX(s.width())) };
    }
    widget()->update();
    updateDescription();
}

void OleContainer::closeWindow(bool raiseClosed)
{
    if (!m_window)
        return;
    QPointer<QWidget> window = m_window;
    // m_window is cleared first, so the resize events that hiding may cause are ignored by
    // windowSizeChanged.
    m_window = nullptr;
    window->hide();
    window->deleteLater();
    widget()->update();
    updateDescription();
    // Updated with vbOLEClosed comes last, after the state and description are already updated.
    if (raiseClosed)
        fire(Updated, int(vbOLEClosed));
}

void OleContainer::windowSizeChanged()
{
    if (!m_window || m_windowReportQueued)
        return;
    // Several resize or state events in one turn of the event loop give one deferred report.
    m_windowReportQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_windowReportQueued = false;
        reportWindowSize();
    });
}

void OleContainer::reportWindowSize()
{
    Form* f = form();
    if (!m_window || !f)
        return;
    std::pair<Single, Single> now { 0, 0 };
    // A minimized window is reported as 0 by 0.
    if (!m_window->isMinimized()) {
        const QSize s = m_window->size();
        now = { Single(f->unitsY(s.height())), Single(f->unitsX(s.width())) };
    }
    // A resize that ends where the last report stood, such as widening and narrowing again before
    // the report runs, raises nothing.
    if (now == m_windowReported)
        return;
    m_windowReported = now;
    raiseResize(now.first, now.second);
}

void OleContainer::raiseResize(Single heightNew, Single widthNew)
{
    // A Resize asked for inside a ResizeNew handler (say, the handler assigns Height) is kept, the
    // latest one only, and raised by the loop below once the handler returns.
    if (m_inResize) {
        m_pendingResize = { heightNew, widthNew };
        return;
    }
    m_inResize = true;
    QPointer<OleContainer> guard(this);
    std::optional<std::pair<Single, Single>> next { { heightNew, widthNew } };
    while (next) {
        m_pendingResize.reset();
        fire(ResizeNew, next->first, next->second);
        // The handler deleted the container: stop without touching its members.
        if (!guard)
            return;
        next = m_pendingResize;
    }
    m_pendingResize.reset();
    m_inResize = false;
}

void OleContainer::sizeAssigned()
{
    // Inside the assignment, as every control's Resize: once per dimension that really changed,
    // with the extent as it stands after it.
    raiseResize(Single(height()), Single(width()));
}

void OleContainer::autoSize()
{
    if (m_sizeMode != vbOLESizeAutoSize || !m_document || !container())
        return;
    // Two pixels for the one-pixel border paintView draws on each side.
    const QSize s = m_document->naturalSize() + QSize(2, 2); // the border
    setWidth(container()->unitsX(s.width()));
    setHeight(container()->unitsY(s.height()));
}

// ---- the view's input ----

void OleContainer::viewDoubleClicked()
{
    // Only the double-click and automatic modes activate on a double-click.
    if (m_document && (m_autoActivate == vbOLEActivateDoubleclick || m_autoActivate == vbOLEActivateAuto))
        m_activateOnRelease = true;
}

void OleContainer::viewReleased(Qt::MouseButton button, QPoint global)
{
    // std::exchange clears the armed flag whatever happens; DoVerb(1) activates in place.
    if (button == Qt::LeftButton && std::exchange(m_activateOnRelease, false)) {
        raiseGuarded([this] { DoVerb(1); });
        return;
    }
    // The verb menu appears only with AutoVerbMenu set, a document present and no in-place
    // activation.
    if (button == Qt::RightButton && m_autoVerbMenu && m_document && !m_inPlace)
        showVerbMenu(global);
}

void OleContainer::showVerbMenu(QPoint global)
{
    auto* menu = new QMenu(widget());
    menu->setObjectName(QStringLiteral("verbMenu"));
    // The menu deletes itself once closed; popup does not block.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QStringList verbs = objectVerbs();
    for (int i = 0; i < verbs.size(); ++i) {
        QAction* a = menu->addAction(verbs[i]);
        QObject::connect(a, &QAction::triggered, this, [this, i] { raiseGuarded([this, i] { DoVerb(i + 1); }); });
    }
    menu->popup(global);
}

bool OleContainer::eventFilter(QObject* watched, QEvent* event)
{
    // Only the view is watched; events of the editor and its children do not reach this filter.
    if (watched != widget())
        return false;
    if (!m_inPlace) {
        // Deferred so that the activation, which moves the focus to the editor, does not run
        // inside the focus-in event itself.
        if (event->type() == QEvent::FocusIn && m_autoActivate == vbOLEActivateGetFocus && m_document)
            QTimer::singleShot(0, this, [this] { raiseGuarded([this] { DoVerb(vbOLEPrimary); }); });
        // Not active: everything still reaches the input translation.
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // While active, every mouse event on the view itself, which is the frame band, is taken
        // here and never raises the control's mouse events.
        return frameMouse(event);
    case QEvent::KeyPress:
        // Esc on the frame ends the activation; all key input is consumed while in place.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            deactivate();
        return true;
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// ---- the in-place frame ----

int OleContainer::handleAt(QPoint at) const
{
    // Returns the handle's index, which frameRect uses to pick its edges, or -1 away from any
    // handle, which frameRect treats as moving the whole frame.
    const auto handles = handleRects(widget()->size());
    for (size_t h = 0; h < handles.size(); ++h)
        if (handles[h].contains(at))
            return int(h);
    return -1;
}

QRect OleContainer::frameRect(QPoint global) const
{
    // Example: handle 3 with a start rect at (10,10) sized 100x50 and the mouse moved 20 pixels
    // right makes the rect 120 wide; dragging past the opposite edge flips it through normalized,
    // and it never shrinks below 1x1.
    const QPoint d = global - m_frameDrag->startGlobal;
    QRect r = m_frameDrag->startRect;
    switch (m_frameDrag->handle) {
    case 0: r.setTopLeft(r.topLeft() + d); break;
    case 1: r.setTop(r.top() + d.y()); break;
    case 2: r.setTopRight(r.topRight() + d); break;
    case 3: r.setRight(r.right() + d.x()); break;
    case 4: r.setBottomRight(r.bottomRight() + d); break;
    case 5: r.setBottom(r.bottom() + d.y()); break;
    case 6: r.setBottomLeft(r.bottomLeft() + d); break;
    case 7: r.setLeft(r.left() + d.x()); break;
    default: r.translate(d); break;
    }
    r = r.normalized();
    r.setWidth(std::max(r.width(), 1));
    r.setHeight(std::max(r.height(), 1));
    return r;
}

bool OleContainer::frameMouse(QEvent* event)
{
    auto* e = static_cast<QMouseEvent*>(event);
    const QPoint global = e->globalPosition().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Only a left press starts a drag, and only one at a time.
        if (e->button() != Qt::LeftButton || m_frameDrag || !container())
            return true;
        // The start geometry is in the parent's coordinates, the same space the outline below is
        // placed in.
        m_frameDrag = FrameDrag { handleAt(e->position().toPoint()), global, widget()->geometry(), {} };
        {
            auto* outline = new QWidget(container()->surface());
            // Transparent for the mouse, so the drag's move and release events keep going to the
            // view.
            outline->setAttribute(Qt::WA_TransparentForMouseEvents);
            outline->setObjectName(QStringLiteral("frameOutline"));
            outline->setStyleSheet(QStringLiteral("#frameOutline { border: 2px dotted black; background: transparent; }"));
            outline->setAttribute(Qt::WA_StyledBackground);
            outline->setGeometry(m_frameDrag->startRect);
            outline->show();
            outline->raise();
            m_frameDrag->outline = outline;
        }
        return true;
    case QEvent::MouseMove:
        if (m_frameDrag && m_frameDrag->outline)
            m_frameDrag->outline->setGeometry(frameRect(global));
        return true;
    case QEvent::MouseButtonRelease: {
        if (!m_frameDrag || e->button() != Qt::LeftButton)
            return true;
        const QRect start = m_frameDrag->startRect;
        const QRect r = frameRect(global);
        delete m_frameDrag->outline.data();
        m_frameDrag.reset();
        // A click on the frame that moved nothing raises no event.
        if (r == start)
            return true;
        Container* c = container();
        // Pixels are converted to the container's units, and the left and top are shifted by the
        // container's origin.
        const Single left = Single(c->originX() + c->unitsX(r.x()));
        const Single top = Single(c->originY() + c->unitsY(r.y()));
        const Single width = Single(c->unitsX(r.width()));
        const Single height = Single(c->unitsY(r.height()));
        QPointer<OleContainer> guard(this);
        // ResizeNew only when the size changed; ObjectMove follows whenever the rect changed,
        // unless the resize handler destroyed the container.
        if (r.size() != start.size())
            raiseResize(height, width);
        if (guard)
            fire(ObjectMove, left, top, width, height);
        return true;
    }
    default:
        // Any other mouse event is consumed while in place.
        return true;
    }
}

void OleContainer::applyGeometry()
{
    Control::applyGeometry();
    // A control geometry change also moves the in-place editor.
    layoutEditor();
}

void OleContainer::layoutEditor()
{
    if (m_editor && widget())
        m_editor->setGeometry(widget()->rect().adjusted(FrameBand, FrameBand, -FrameBand, -FrameBand));
}

// ---- drawing ----

void OleContainer::paintView(QPainter& p)
{
    const QRect r = widget()->rect();
    p.fillRect(r, Qt::white);
    // One pixel in from the edge, leaving room for the border drawn at the end.
    const QRect inner = r.adjusted(1, 1, -1, -1);
    if (m_document && !m_inPlace) {
        p.save();
        p.setClipRect(inner);
        if (m_displayType == vbOLEDisplayIcon) {
            const QFontMetrics fm = p.fontMetrics();
            const QString caption = m_document->kindName();
            const int iconSide = 32;
            // Example: inner height 100 and a 16-pixel font give a 50-pixel block, so the icon
            // starts 25 pixels below the inner top; it never starts less than 2 pixels below it.
            const int total = iconSide + 2 + fm.height();
            const QRect icon(inner.center().x() - iconSide / 2, inner.top() + std::max(2, (inner.height() - total) / 2),
                             iconSide, iconSide);
            m_document->paintIcon(p, icon);
            p.setPen(Qt::black);
            p.drawText(QRect(inner.left(), icon.bottom() + 2, inner.width(), fm.height()), Qt::AlignHCenter, caption);
        } else {
            const QSizeF natural = m_document->naturalSize();
            QRectF target;
            switch (m_sizeMode) {
            case vbOLESizeStretch:
                target = inner;
                break;
            case vbOLESizeZoom: {
                // Example: a 200x100 document in a 98x98 inner rect is drawn 98x49 and centred,
                // 24.5 pixels below the inner top.
                const QSizeF fit = natural.scaled(inner.size(), Qt::KeepAspectRatio);
                target = QRectF(inner.topLeft(), fit);
                target.moveCenter(QRectF(inner).center());
                break;
            }
            // In clip and autosize modes the document keeps its natural size; the clip rect cuts
            // off what lies beyond the inner rect.
            default: // clip, autosize: the natural size from the top left
                target = QRectF(inner.topLeft(), natural);
                break;
            }
            m_document->paint(p, target);
        }
        // Hatched over the content while the document is open in its own window.
        if (m_window)
            p.fillRect(inner, QBrush(QColor(80, 80, 80), Qt::BDiagPattern)); // open in its own window
        p.restore();
    }
    if (m_inPlace) {
        // While active in place, the whole view is hatched and its centre, where the editor lies,
        // is white, with the handles drawn over the band.
        p.fillRect(r, QBrush(QColor(90, 90, 90), Qt::BDiagPattern));
        p.fillRect(r.adjusted(FrameBand, FrameBand, -FrameBand, -FrameBand), Qt::white);
        for (const QRect& h : handleRects(r.size()))
            p.fillRect(h, Qt::black);
    } else {
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

} // namespace vb
