// The storm's actions are what a person can do in the window: point at what is in sight and
// click, double-click or drag, press keys (alone or with Shift, Ctrl, Alt), type into text boxes
// and selectors (by keys, by the input method, by pasting), pick from a selector's list, put
// something on the clipboard from another program, and drag data in from another program (text,
// no text, a picture, files). OLE drags between any two controls go through the OLE engine's
// scripted backend: any control is asked to start one, and a drag that an action started (a
// lesson's OLEDrag, a text box's automatic drag) is moved over controls and then dropped on one,
// dropped in another program, dropped on nothing or cancelled. Every other action goes through
// the real widgets, as Qt delivers input, and the message boxes are answered at random.
#include "storm.h"
#include "commondialog.h"
#include "picture.h"
#include "guard.h"
#include "sight.h"
#include "testsupport.h"

#include "clock.h"
#include "errors.h"
#include "oledragscript.h"
#include "platform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>
#include <map>
#include <random>

namespace storm {

namespace {

class Rng {
public:
    explicit Rng(uint64_t seed) : m_engine(seed) {}
    int below(int n) { return n <= 1 ? 0 : int(m_engine() % uint64_t(n)); }
    bool percent(int p) { return below(100) < p; }
    template <typename T>
    const T& pick(const std::vector<T>& v) { return v[size_t(below(int(v.size())))]; }
    QPoint pointIn(const QRect& r) { return { r.left() + below(r.width()), r.top() + below(r.height()) }; }

private:
    std::mt19937_64 m_engine;
};

// ---- what a person types ----

const std::vector<QString> kJapanese = {
    QStringLiteral("あ"), QStringLiteral("漢字"), QStringLiteral("カタカナ"), QStringLiteral("ｶﾀｶﾅ"),
    QStringLiteral("\u3000"), QStringLiteral("①"), QStringLiteral("ー"), QStringLiteral("表示"),
    QStringLiteral("𠮷"), QStringLiteral("😀"), QStringLiteral("ｰ"), QStringLiteral("髙"),
};
const std::vector<QString> kNumbers = {
    QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("-1"), QStringLiteral("32767"), QStringLiteral("32768"),
    QStringLiteral("-32769"), QStringLiteral("65536"), QStringLiteral("2147483648"), QStringLiteral("1E+308"),
    QStringLiteral("1E+309"), QStringLiteral("3.5"), QStringLiteral("-0.5"), QStringLiteral("&H7FFF"),
    QStringLiteral("&HFFFFFFFF"), QStringLiteral("１２"), QStringLiteral("1,000"), QStringLiteral("."),
};

enum class TextKind { Empty, Number, Letters, Japanese, Control, Long, Blank };

QString randomText(Rng& rng, TextKind kind)
{
    QString s;
    switch (kind) {
    case TextKind::Empty:
        return {};
    case TextKind::Number:
        return rng.pick(kNumbers);
    case TextKind::Letters:
        for (int i = 0, n = 1 + rng.below(12); i < n; ++i) {
            const int k = rng.below(62);
            s += QChar(k < 26 ? 'a' + k : k < 52 ? 'A' + k - 26 : '0' + k - 52);
        }
        return s;
    case TextKind::Japanese:
        for (int i = 0, n = 1 + rng.below(5); i < n; ++i)
            s += rng.pick(kJapanese);
        return s;
    case TextKind::Control:
        for (int i = 0, n = 1 + rng.below(6); i < n; ++i)
            s += rng.percent(50) ? QChar(1 + rng.below(31)) : rng.percent(20) ? QChar(0x7F) : QChar('a' + rng.below(26));
        return s;
    case TextKind::Long:
        return (rng.percent(50) ? QStringLiteral("0123456789") : QStringLiteral("長い文字列ABC\r\n")).repeated(100 + rng.below(100));
    case TextKind::Blank:
        return QStringLiteral("   ");
    }
    return s;
}

// The key a character is typed with on a Japanese keyboard, and its modifiers.
struct Stroke {
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
};

Stroke strokeFor(QChar c)
{
    const ushort u = c.unicode();
    if (u >= 'a' && u <= 'z')
        return { Qt::Key_A + (u - 'a'), {}, QString(c) };
    if (u >= 'A' && u <= 'Z')
        return { Qt::Key_A + (u - 'A'), Qt::ShiftModifier, QString(c) };
    if (u >= 1 && u <= 26) {
        switch (u) {
        case '\b': return { Qt::Key_Backspace, {}, QString(c) };
        case '\t': return { Qt::Key_Tab, {}, QString(c) };
        case '\r': return { Qt::Key_Return, {}, QString(c) };
        default: return { Qt::Key_A + (u - 1), Qt::ControlModifier, QString(c) };
        }
    }
    switch (u) {
    case '\n': return { Qt::Key_Return, {}, QStringLiteral("\r") };
    case 0x1B: return { Qt::Key_Escape, {}, QString(c) };
    case 0x7F: return { Qt::Key_Delete, {}, QString(c) };
    default: break;
    }
    if (u < 0x20)
        return { Qt::Key_unknown, Qt::ControlModifier, QString(c) };
    return { u < 0x80 ? int(u) : int(Qt::Key_unknown), {}, QString(c) };
}

// A key a person presses, with the text Qt gives it under the modifiers held.
Stroke randomStroke(Rng& rng)
{
    Qt::KeyboardModifiers mods;
    if (rng.percent(25))
        mods |= Qt::ShiftModifier;
    if (rng.percent(15))
        mods |= Qt::ControlModifier;
    if (rng.percent(10))
        mods |= Qt::AltModifier;
    const bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier, shift = mods & Qt::ShiftModifier;
    switch (rng.below(10)) {
    case 0: case 1: case 2: { // letters
        const int k = rng.below(26);
        QString text = alt ? QString() : ctrl ? QString(QChar(1 + k)) : QString(QChar((shift ? 'A' : 'a') + k));
        return { Qt::Key_A + k, mods, text };
    }
    case 3: { // digits; Shift gives the symbols of the Japanese layout
        static const char shifted[] = ")!\"#$%&'()";
        const int k = rng.below(10);
        QString text = ctrl || alt ? QString() : QString(QChar(shift ? (k == 0 ? ' ' : shifted[k]) : '0' + k)).trimmed();
        return { Qt::Key_0 + k, mods, text };
    }
    case 4: { // modifier keys alone
        static const std::pair<int, Qt::KeyboardModifier> alone[] = {
            { Qt::Key_Shift, Qt::ShiftModifier }, { Qt::Key_Control, Qt::ControlModifier }, { Qt::Key_Alt, Qt::AltModifier } };
        const auto& [key, own] = alone[rng.below(3)];
        return { key, mods | own, {} };
    }
    case 5: { // function and movement keys
        static const int keys[] = { Qt::Key_F1, Qt::Key_F2, Qt::Key_F5, Qt::Key_F10, Qt::Key_F12, Qt::Key_Left,
                                    Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End,
                                    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Insert };
        return { keys[rng.below(int(std::size(keys)))], mods, {} };
    }
    case 6: { // editing keys
        static const std::pair<int, const char*> keys[] = { { Qt::Key_Backspace, "\b" }, { Qt::Key_Delete, "\x7f" },
                                                            { Qt::Key_Return, "\r" }, { Qt::Key_Enter, "\r" },
                                                            { Qt::Key_Escape, "\x1b" }, { Qt::Key_Space, " " } };
        const auto& [key, text] = keys[rng.below(int(std::size(keys)))];
        return { key, mods, alt ? QString() : QString::fromLatin1(text) };
    }
    case 7: // Tab moves the focus; Shift+Tab comes as Backtab
        return { shift ? Qt::Key_Backtab : Qt::Key_Tab, mods, ctrl || alt ? QString() : QStringLiteral("\t") };
    case 8: { // the clipboard's keys
        static const int keys[] = { Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_Z, Qt::Key_A, Qt::Key_Y };
        const int key = keys[rng.below(int(std::size(keys)))];
        return { key, mods | Qt::ControlModifier, alt ? QString() : QString(QChar(key - Qt::Key_A + 1)) };
    }
    default: { // punctuation
        static const char punct[] = "-^\\@[;:],./ _";
        const char c = punct[rng.below(int(std::strlen(punct)))];
        return { int(c), mods, ctrl || alt ? QString() : QString(QChar(c)) };
    }
    }
}

// Clipboard contents as other programs leave them: text, data with no text, a picture, nothing.
void fillClipboard(Rng& rng, const QString& text)
{
    QClipboard* cb = QGuiApplication::clipboard();
    auto* mime = new QMimeData;
    switch (rng.below(4)) {
    case 0: mime->setText(text); break;
    case 1: mime->setData(QStringLiteral("application/x-storm-other"), QByteArray("\x01\x02", 2)); break;
    case 2: {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        mime->setImageData(image);
        break;
    }
    default: break; // an empty clipboard
    }
    cb->setMimeData(mime);
}

int randomAnswer(Rng& rng, int style)
{
    switch (style & 7) {
    case vb::vbOKCancel: return rng.percent(50) ? vb::vbOK : vb::vbCancel;
    case vb::vbAbortRetryIgnore: return vb::vbAbort + rng.below(3);
    case vb::vbYesNoCancel: return rng.pick(std::vector<int> { vb::vbYes, vb::vbNo, vb::vbCancel });
    case vb::vbYesNo: return rng.percent(50) ? vb::vbYes : vb::vbNo;
    case vb::vbRetryCancel: return rng.percent(50) ? vb::vbRetry : vb::vbCancel;
    default: return vb::vbOK;
    }
}

// File dialogs answered at random: a picture, a file that holds none, a name that is not there,
// Cancel.
class RandomFileDialogs : public vb::FileDialogs {
public:
    explicit RandomFileDialogs(Rng& rng) : m_rng(rng) {}
    std::optional<QString> open(const vb::FileDialogRequest&) override
    {
        const QString data = vb::dataDirectory();
        switch (m_rng.below(4)) {
        case 0: return data + QStringLiteral("/plaxdata/OLEFi10.bmp");
        case 1: return data + QStringLiteral("/make-pictures.py");
        case 2: return data + QStringLiteral("/windows/none.bmp");
        default: return std::nullopt;
        }
    }

private:
    Rng& m_rng;
};

bool takesText(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->isEditable();
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
}

// One storm over one form.
class Storm {
public:
    Storm(lesson::LessonForm& form, Rng& rng, FailureContext& context, testing::MsgBoxRecorder& boxes)
        : m_form(form), m_top(form.widget()), m_rng(rng), m_context(context), m_frame(frameControls(form)), m_boxes(boxes)
    {
        // A box is answered at random; while it is open during an OLE drag, the pointer that
        // carries the drag may go on moving, and another program's drag may be dropped.
        m_boxes.whileOpen = [this](const testing::ShownBox& box) {
            m_boxes.answers.push_back(randomAnswer(m_rng, box.style));
            if (vb::ole::script::dragging() && m_rng.percent(30))
                moveOleDrag(QStringLiteral(", while a box is open"));
            else if (m_outside && m_rng.percent(30))
                carryOutsideDrag(QStringLiteral(", while a box is open"));
        };
        m_previousDialogs = vb::setFileDialogs(std::make_shared<RandomFileDialogs>(m_rng));
    }
    ~Storm()
    {
        m_boxes.whileOpen = nullptr;
        vb::setFileDialogs(m_previousDialogs);
    }
    Storm(const Storm&) = delete;
    Storm& operator=(const Storm&) = delete;

    // Action number `n`: one random action; returns its description.
    QString act(int n)
    {
        m_number = n;
        m_described.clear();
        // While another window of the program is open (an embedded document's own), the person
        // works in it now and then.
        if (QWidget* other = otherWindow(); other && m_rng.percent(30)) {
            inOtherWindow(other);
            return m_described;
        }
        const int roll = m_rng.below(100);
        if (roll < 24) click(Qt::LeftButton);
        else if (roll < 30) click(m_rng.percent(70) ? Qt::RightButton : Qt::MiddleButton);
        else if (roll < 38) doubleClick();
        else if (roll < 43) hover();
        else if (roll < 61) key();
        else if (roll < 66) inputMethod();
        else if (roll < 79) type();
        else if (roll < 81) pickFromList();
        else if (roll < 83) clipboard();
        else if (roll < 85) wheel();
        else if (roll < 93) classicDrag();
        else if (roll < 97) oleDrag();
        else outsideDrag();
        // A drag the action started (an OLEDrag of a handler, a text box's automatic drag) goes on
        // until it is dropped, as the pointer carries it.
        if (vb::ole::script::dragging())
            carryOleDrag();
        return m_described;
    }

    // A lesson's own way of disturbing a fresh Form1: "click NAME" clicks a control of it,
    // "drop TEXT" drops text from another program on the form.
    void disturbBy(const QString& step)
    {
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString rest = step.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("click")) {
            auto* c = vb::controlOfWidget(testing::widget(m_top, rest));
            if (!c || !clickControl(*c))
                std::printf("storm: the disturbance %s finds nothing in sight\n", qPrintable(step));
        } else if (verb == QLatin1String("drop")) {
            vb::ole::script::OutsideDrag::text(rest).drop(&m_form);
        } else {
            std::printf("storm: unknown disturbance %s\n", qPrintable(step));
        }
        settle();
    }

    // Closes what a person would not leave open between two actions: a selector's list.
    void settle()
    {
        for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i)
            QApplication::activePopupWidget()->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Clicks a control where a person sees it; false when it is out of sight, or covered there by
    // another control raised over it (an OLE container active in place, grown over Reset), which a
    // click at that point would reach instead.
    bool clickControl(vb::Control& c)
    {
        const QRect r = inSight(m_top, c.widget());
        if (r.isEmpty())
            return false;
        const QPoint at = r.center();
        QWidget* w = hitAt(at);
        if (w != c.widget() && !c.widget()->isAncestorOf(w))
            return false;
        testing::click(w, w->mapFrom(m_top, at));
        return true;
    }

private:
    struct Spot {
        vb::Control* control = nullptr;
        QWidget* widget = nullptr; // the widget under the point, which the input goes to
        QPoint local;              // in that widget's pixels
        QPoint at;                 // in the form's pixels
    };

    QWidget* hitAt(QPoint at) const
    {
        QWidget* w = m_top->childAt(at);
        return w ? w : m_top;
    }

    bool isExit(const QWidget* w) const { return vb::controlOfWidget(w) == &m_form.Command(100); }

    // A point on a control in sight (the form's background included); never on Exit. Half the
    // time it is one of the lesson's own controls, so that they see long runs of input under one
    // event item, as a person trying the lesson gives them.
    std::optional<Spot> spot(const std::function<bool(QWidget*)>& accept = {})
    {
        std::vector<std::pair<vb::Control*, QRect>> seen, own;
        for (vb::Control* c : controlsOf(m_form)) {
            const QRect r = c == &m_form ? m_top->rect() : inSight(m_top, c->widget());
            if (r.isEmpty() || isExit(c->widget()) || (accept && !accept(c->widget())))
                continue;
            seen.emplace_back(c, r);
            if (std::find(m_frame.begin(), m_frame.end(), c) == m_frame.end())
                own.emplace_back(c, r);
        }
        const auto& from = !own.empty() && m_rng.percent(50) ? own : seen;
        for (int attempt = 0; attempt < 8 && !from.empty(); ++attempt) {
            const auto& [c, r] = m_rng.pick(from);
            const QPoint at = m_rng.pointIn(r);
            QWidget* w = hitAt(at);
            if (isExit(w))
                continue;
            return Spot { c, w, w->mapFrom(m_top, at), at };
        }
        return std::nullopt;
    }

    static QString nameOf(QWidget* w)
    {
        vb::Control* c = vb::controlOfWidget(w);
        const QString name = c ? c->displayName() : QStringLiteral("?");
        return c && c->widget() == w ? name : name + QLatin1Char('.') + QLatin1String(w->metaObject()->className());
    }

    static QString where(const Spot& s)
    {
        return QStringLiteral("%1 at %2,%3").arg(nameOf(s.widget)).arg(s.local.x()).arg(s.local.y());
    }

    Qt::KeyboardModifiers randomMods()
    {
        Qt::KeyboardModifiers m;
        if (m_rng.percent(15)) m |= Qt::ShiftModifier;
        if (m_rng.percent(10)) m |= Qt::ControlModifier;
        if (m_rng.percent(5)) m |= Qt::AltModifier;
        return m;
    }

    // Keys go where Qt sends them: the window's focus widget, or the window itself.
    QWidget* keyTarget() const
    {
        QWidget* f = m_top->focusWidget();
        return f ? f : m_top;
    }

    // What the running action is doing, for the failure report; set before the input is delivered.
    void note(const QString& text)
    {
        m_described += text;
        m_context.begin(m_number, m_described);
    }

    // Delivers one mouse action at a random spot, described as `what`.
    void atSpot(const QString& what, const std::function<void(const Spot&)>& deliver)
    {
        auto s = spot();
        if (!s)
            return note(what + QStringLiteral(": nothing in sight"));
        note(what + QLatin1Char(' ') + where(*s));
        deliver(*s);
    }

    void click(Qt::MouseButton button)
    {
        const Qt::KeyboardModifiers mods = randomMods();
        atSpot(QStringLiteral("click (button %1, mods 0x%2)").arg(int(button)).arg(int(mods), 0, 16), [&](const Spot& s) {
            testing::press(s.widget, button, s.local, mods);
            testing::release(s.widget, button, s.local, mods);
            if (button == Qt::RightButton)
                contextMenu(s);
        });
    }

    // After a right click Qt asks the widget for its context menu (a text box has one); the
    // person picks one of its entries or closes it.
    void contextMenu(const Spot& s)
    {
        bool done = false;
        auto choose = [&] {
            if (done)
                return;
            done = true;
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            std::vector<QAction*> entries;
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && a->isEnabled())
                    entries.push_back(a);
            if (entries.empty() || m_rng.percent(10)) {
                note(QStringLiteral(", close its menu"));
                menu->close();
                return;
            }
            QAction* a = m_rng.pick(entries);
            note(QStringLiteral(", choose \"%1\"").arg(a->text()));
            menu->close();
            a->trigger();
        };
        // The menu may run its own loop until it closes: the choice is made from inside it.
        QTimer inside;
        inside.setSingleShot(true);
        QObject::connect(&inside, &QTimer::timeout, choose);
        inside.start(0);
        QContextMenuEvent e(QContextMenuEvent::Mouse, s.local, s.widget->mapToGlobal(s.local));
        QApplication::sendEvent(s.widget, &e);
        choose();
    }

    QWidget* otherWindow() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_top && w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
                return w;
        return nullptr;
    }

    // A stroke held from one point to another, a click, text typed with Return, a new size, or
    // the window closed.
    void inOtherWindow(QWidget* window)
    {
        const QString in = QStringLiteral(" in \"%1\"").arg(window->windowTitle());
        const auto under = [window](QPoint at) {
            QWidget* w = window->childAt(at);
            return w ? w : window;
        };
        const int roll = m_rng.below(100);
        if (roll < 55) {
            QPoint from = m_rng.pointIn(window->rect());
            const QPoint to = m_rng.pointIn(window->rect());
            // A click aims at a control of the window (a lesson's second form) where it has any.
            std::vector<QWidget*> parts;
            for (QWidget* w : window->findChildren<QWidget*>())
                if (w->isVisible() && vb::controlOfWidget(w) && vb::controlOfWidget(w)->widget() == w)
                    parts.push_back(w);
            if (roll >= 35 && !parts.empty()) {
                QWidget* part = m_rng.pick(parts);
                from = part->mapTo(window, part->rect().center());
            }
            QWidget* w = under(from);
            note((roll < 35 ? QStringLiteral("stroke") : QStringLiteral("click")) + in
                 + QStringLiteral(" at %1,%2").arg(from.x()).arg(from.y()));
            testing::press(w, Qt::LeftButton, w->mapFrom(window, from));
            if (roll < 35) {
                note(QStringLiteral(" to %1,%2").arg(to.x()).arg(to.y()));
                testing::move(w, w->mapFrom(window, (from + to) / 2), Qt::LeftButton);
                testing::release(w, Qt::LeftButton, w->mapFrom(window, to));
            } else {
                testing::release(w, Qt::LeftButton, w->mapFrom(window, from));
            }
        } else if (roll < 75) {
            const QString text = randomText(m_rng, m_rng.percent(50) ? TextKind::Number : TextKind::Letters);
            note(QStringLiteral("type \"%1\" and Return").arg(text) + in);
            for (QChar c : text) {
                QWidget* f = window->focusWidget() ? window->focusWidget() : window;
                testing::keyClick(f, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, {}, QString(c));
            }
            testing::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Return, {}, QStringLiteral("\r"));
        } else if (roll < 92) {
            const QSize size(40 + m_rng.below(600), 40 + m_rng.below(500));
            note(QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height()) + in);
            window->resize(size);
        } else {
            note(QStringLiteral("close") + in);
            window->close();
        }
    }

    void doubleClick()
    {
        atSpot(QStringLiteral("double click"), [](const Spot& s) { testing::doubleClick(s.widget, s.local); });
    }

    void hover()
    {
        atSpot(QStringLiteral("hover"), [](const Spot& s) { testing::move(s.widget, s.local); });
    }

    void wheel()
    {
        const int delta = m_rng.percent(50) ? 120 : -120;
        atSpot(QStringLiteral("wheel %1").arg(delta), [delta](const Spot& s) {
            QWheelEvent e(QPointF(s.local), QPointF(s.widget->mapToGlobal(s.local)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(s.widget, &e);
        });
    }

    void stroke(const Stroke& k, bool autoRepeat = false)
    {
        QWidget* target = keyTarget();
        // Space on a focused Exit button would end the program, which is Exit's click.
        if (isExit(target) && (k.key == Qt::Key_Space || k.key == Qt::Key_Select))
            return;
        testing::keyDown(target, k.key, k.mods, k.text);
        if (autoRepeat)
            for (int i = 0, n = 1 + m_rng.below(3); i < n; ++i)
                testing::keyDown(keyTarget(), k.key, k.mods, k.text, true);
        testing::keyUp(keyTarget(), k.key, k.mods, k.text);
    }

    static QString describeKey(const Stroke& k)
    {
        QString text;
        for (QChar c : k.text)
            text += c.unicode() < 0x20 || c.unicode() == 0x7F ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
        return QStringLiteral("key 0x%1 mods 0x%2 text \"%3\"").arg(k.key, 0, 16).arg(int(k.mods), 0, 16).arg(text);
    }

    void key()
    {
        const Stroke k = randomStroke(m_rng);
        const bool repeat = m_rng.percent(8);
        note(describeKey(k) + (repeat ? QStringLiteral(" held") : QString()) + QStringLiteral(" to ") + nameOf(keyTarget()));
        stroke(k, repeat);
    }

    void inputMethod()
    {
        const QString text = randomText(m_rng, TextKind::Japanese);
        QWidget* target = keyTarget();
        note(QStringLiteral("input method \"%1\" to %2").arg(text, nameOf(target)));
        testing::commit(target, text);
    }

    // Clicks into a text box or selector, perhaps empties it, and types a text into it.
    void type()
    {
        auto s = spot([](QWidget* w) { return takesText(w); });
        if (!s)
            return note(QStringLiteral("type: no text box in sight"));
        const TextKind kind = TextKind(m_rng.below(7));
        const QString text = randomText(m_rng, kind);
        note(QStringLiteral("type %1 chars (kind %2) into ").arg(text.size()).arg(int(kind)) + where(*s));
        testing::click(s->widget, s->local);
        // A long text replaces what the box holds, so that no box grows without end over a storm.
        if (kind == TextKind::Long || m_rng.percent(40)) {
            note(QStringLiteral(", select all"));
            stroke({ Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01") });
            if (m_rng.percent(50)) {
                note(QStringLiteral(", delete"));
                stroke({ Qt::Key_Delete, {}, QStringLiteral("\x7f") });
            }
        }
        if (kind == TextKind::Long || (kind != TextKind::Japanese && m_rng.percent(15))) {
            fillClipboard(m_rng, text);
            note(QStringLiteral(", paste"));
            stroke({ Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16") });
        } else if (kind == TextKind::Japanese) {
            note(QStringLiteral(", by the input method"));
            testing::commit(keyTarget(), text);
        } else {
            note(QStringLiteral(", by keys"));
            for (QChar c : text)
                stroke(strokeFor(c));
        }
    }

    // Opens a selector's list with F4 and clicks one of its items.
    void pickFromList()
    {
        auto s = spot([](QWidget* w) { return qobject_cast<QComboBox*>(w) != nullptr; });
        if (!s)
            return note(QStringLiteral("pick: no selector in sight"));
        auto* combo = qobject_cast<QComboBox*>(s->control->widget());
        note(QStringLiteral("pick from ") + where(*s) + QStringLiteral(", F4"));
        testing::click(s->widget, s->local);
        stroke({ Qt::Key_F4, {}, {} });
        if (QApplication::activePopupWidget() && combo->count() > 0) {
            QAbstractItemView* view = combo->view();
            const int row = m_rng.below(combo->count());
            const QRect r = view->visualRect(view->model()->index(row, 0));
            if (!r.isEmpty()) {
                note(QStringLiteral(", item %1").arg(row));
                testing::move(view->viewport(), r.center());
                testing::click(view->viewport(), r.center());
            }
        }
    }

    void clipboard()
    {
        note(QStringLiteral("clipboard set by another program"));
        fillClipboard(m_rng, randomText(m_rng, TextKind(m_rng.below(7))));
    }

    // Press on one control, move over others, release on one: a classic drag where the source's
    // DragMode starts one, a press-move-release elsewhere. Sometimes Esc comes in between.
    void classicDrag()
    {
        auto from = spot();
        if (!from)
            return note(QStringLiteral("drag: nothing in sight"));
        QWidget* grabber = from->widget;
        note(QStringLiteral("drag from ") + where(*from));
        // Text is dragged as a person drags it: selected first, then taken where it begins.
        if (takesText(from->control->widget()) && m_rng.percent(50)) {
            note(QStringLiteral(", its text selected"));
            testing::click(grabber, from->local);
            stroke({ Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01") });
            from->local = QPoint(std::min(6, grabber->width() - 1),
                                 qobject_cast<QLineEdit*>(grabber) ? grabber->height() / 2 : std::min(8, grabber->height() - 1));
        }
        note(QStringLiteral(", over"));
        testing::press(grabber, Qt::LeftButton, from->local);
        bool escaped = false;
        for (int i = 0, n = 1 + m_rng.below(4); i < n; ++i) {
            // Now and then the pointer leaves the window.
            const QPoint at = m_rng.percent(10) ? QPoint(-5 - m_rng.below(50), m_rng.below(m_top->height()))
                                                : m_rng.pointIn(m_top->rect());
            note(QStringLiteral(" %1,%2").arg(at.x()).arg(at.y()));
            testing::dragMove(grabber, m_top, at);
            if (!escaped && m_rng.percent(5)) {
                escaped = true;
                note(QStringLiteral(" Esc"));
                stroke({ Qt::Key_Escape, {}, QStringLiteral("\x1b") });
            }
        }
        const auto to = spot();
        const QPoint end = to ? to->at : m_top->rect().center();
        note(QStringLiteral(", release at %1,%2").arg(end.x()).arg(end.y()));
        testing::dragRelease(grabber, m_top, end);
    }

    // The control under a spot, and the spot in its widget's pixels.
    std::pair<vb::Control*, QPoint> onControl(const Spot& s) const
    {
        vb::Control* c = vb::controlOfWidget(s.widget);
        if (!c)
            c = &m_form;
        return { c, c->widget()->mapFrom(m_top, s.at) };
    }

    int randomShift() { return (m_rng.percent(20) ? 1 : 0) | (m_rng.percent(20) ? 2 : 0) | (m_rng.percent(5) ? 4 : 0); }

    // Any control is asked to start an OLE drag, as its OLEDrag would.
    void oleDrag()
    {
        auto s = spot();
        if (!s)
            return note(QStringLiteral("OLE drag: nothing in sight"));
        vb::Control* source = onControl(*s).first;
        note(QStringLiteral("OLE drag from ") + source->displayName());
        source->OLEDrag();
    }

    // The pointer carrying the scripted drag moves once: over a control, or away.
    void moveOleDrag(const QString& when = {})
    {
        namespace script = vb::ole::script;
        if (m_rng.percent(10)) {
            note(when + QStringLiteral(", OLE away"));
            script::moveAway();
        } else if (auto s = spot()) {
            const auto [c, at] = onControl(*s);
            note(when + QStringLiteral(", OLE over %1 at %2,%3").arg(c->displayName()).arg(at.x()).arg(at.y()));
            script::moveOver(c, at, 1, randomShift());
        }
    }

    // The scripted drag under way moves over controls and ends.
    void carryOleDrag()
    {
        namespace script = vb::ole::script;
        for (int i = 0, n = m_rng.below(4); i < n && script::dragging(); ++i)
            moveOleDrag();
        if (!script::dragging())
            return;
        const int end = m_rng.below(100);
        if (end < 55) {
            auto s = spot();
            const auto [c, at] = s ? onControl(*s) : std::pair<vb::Control*, QPoint>(&m_form, m_top->rect().center());
            note(QStringLiteral(", OLE drop on %1 at %2,%3").arg(c->displayName()).arg(at.x()).arg(at.y()));
            script::drop(c, at, 1, randomShift());
        } else if (end < 70) {
            note(QStringLiteral(", OLE Esc"));
            script::cancel();
        } else {
            const int effect = m_rng.below(3);
            const int format = m_rng.pick(std::vector<int> { vb::vbCFText, vb::vbCFBitmap, vb::vbCFFiles });
            note(QStringLiteral(", OLE drop in another program (effect %1, format %2)").arg(effect).arg(format));
            script::dropOutside(effect, format);
        }
    }

    // Data dragged in from another program: text, empty text, no text, a picture, files.
    void outsideDrag()
    {
        namespace script = vb::ole::script;
        const int kind = m_rng.below(5);
        const QString text = randomText(m_rng, TextKind(m_rng.below(7)));
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::blue);
        script::OutsideDrag drag = kind == 0 ? script::OutsideDrag::text(text)
            : kind == 1                      ? script::OutsideDrag::text(QString())
            : kind == 2                      ? script::OutsideDrag::noText()
            : kind == 3                      ? script::OutsideDrag::image(image)
                                             : script::OutsideDrag::files({ QStringLiteral("/tmp/storm.txt") });
        static const char* kinds[] = { "text", "empty text", "no text", "a picture", "files" };
        note(QStringLiteral("drag in %1 from another program").arg(QLatin1String(kinds[kind])));
        m_outside = &drag;
        struct Forget {
            script::OutsideDrag*& drag;
            ~Forget() { drag = nullptr; }
        } forget { m_outside };
        for (int i = 0, n = 1 + m_rng.below(3); i < n && m_outside; ++i) {
            if (auto s = spot()) {
                const auto [c, at] = onControl(*s);
                note(QStringLiteral(", over %1 at %2,%3").arg(c->displayName()).arg(at.x()).arg(at.y()));
                drag.moveOver(c, at, 1, randomShift());
            }
        }
        if (!m_outside)
            return; // dropped while a box was open
        m_outside = nullptr;
        if (m_rng.percent(15)) {
            note(QStringLiteral(", away"));
            drag.moveAway();
            return;
        }
        if (auto s = spot()) {
            const auto [c, at] = onControl(*s);
            note(QStringLiteral(", drop on %1 at %2,%3").arg(c->displayName()).arg(at.x()).arg(at.y()));
            drag.drop(c, at, 1, randomShift());
        }
    }

    // Another program's drag under way (a box of a handler it raised is open) moves on, or is
    // dropped; a drop ends it.
    void carryOutsideDrag(const QString& when)
    {
        auto s = spot();
        if (!s)
            return;
        const auto [c, at] = onControl(*s);
        vb::ole::script::OutsideDrag& drag = *m_outside;
        if (m_rng.percent(50)) {
            note(when + QStringLiteral(", over %1 at %2,%3").arg(c->displayName()).arg(at.x()).arg(at.y()));
            drag.moveOver(c, at, 1, randomShift());
            return;
        }
        note(when + QStringLiteral(", drop on %1 at %2,%3").arg(c->displayName()).arg(at.x()).arg(at.y()));
        m_outside = nullptr;
        drag.drop(c, at, 1, randomShift());
    }

    lesson::LessonForm& m_form;
    QWidget* m_top;
    Rng& m_rng;
    FailureContext& m_context;
    const std::vector<vb::Control*> m_frame;
    std::shared_ptr<vb::FileDialogs> m_previousDialogs;
    testing::MsgBoxRecorder& m_boxes;
    vb::ole::script::OutsideDrag* m_outside = nullptr; // another program's drag not yet dropped
    int m_number = 0;
    QString m_described;
};

// Shows a fresh Form1 and brings it to the state after its Reset.
struct ResetForm {
    std::unique_ptr<lesson::LessonForm> form;
    Snapshot state;
};

Snapshot stateAfterReset(lesson::LessonForm& form, Storm& storm)
{
    if (!storm.clickControl(form.Command(101)))
        vb::fire(form.Command(101).Click);
    storm.settle();
    return snapshot(form);
}

// A fresh Form1 after its Reset; with `undisturbed`, disturbed before the Reset, and then what
// the Reset left as the person set it.
std::pair<Snapshot, QStringList> freshAfterReset(const FormFactory& make, Rng& rng, FailureContext& context,
                                                 testing::MsgBoxRecorder& boxes, const Snapshot* undisturbed = nullptr,
                                                 const QStringList& disturbance = {})
{
    // The fonts that stand in for the Japanese texts and symbols load on first use; that happens
    // here, outside any action's time.
    QFontMetrics(QApplication::font()).horizontalAdvance(QStringList(kJapanese.begin(), kJapanese.end()).join(QString()));

    auto form = make();
    form->Show();
    Storm storm(*form, rng, context, boxes);
    storm.settle();
    if (undisturbed) {
        disturb(*form);
        for (const QString& step : disturbance)
            storm.disturbBy(step);
    }
    Snapshot state = stateAfterReset(*form, storm);
    return { state, undisturbed ? leftByReset(*form, *undisturbed) : QStringList() };
}

// The offscreen platform cannot grab the mouse or the keyboard, nor raise a window: a classic drag
// and a selector's list ask it to every time.
QtMessageHandler g_previousHandler = nullptr;
void quietPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

Options optionsFromEnvironment()
{
    Options o;
    bool ok = false;
    o.seed = qEnvironmentVariable("STORM_SEED").toULongLong(&ok);
    if (!ok)
        o.seed = (uint64_t(std::random_device {}()) << 32) ^ std::random_device {}();
    const int actions = qEnvironmentVariableIntValue("STORM_ACTIONS", &ok);
    if (ok && actions >= 0)
        o.actions = actions;
    const int timeout = qEnvironmentVariableIntValue("STORM_ACTION_TIMEOUT_MS", &ok);
    if (ok && timeout > 0)
        o.actionTimeoutMs = timeout;
    o.verbose = qEnvironmentVariableIntValue("STORM_VERBOSE") != 0;
    return o;
}

int run(const QString& lesson, const FormFactory& make, const Options& options)
{
    FailureContext context(lesson, options.seed, options.actionTimeoutMs);
    std::printf("storm %s: %d actions, %s\n", qPrintable(lesson), options.actions, qPrintable(context.replayHint()));
    std::fflush(stdout);

    Rng rng(options.seed);
    testing::Stand stand;
    vb::ole::script::Session oleScript;
    // Timers tick on a clock the storm moves: every action takes a while of it.
    vb::ManualClock clock;
    constexpr int kMsPerAction = 40;
    vb::clearShownErrors();
    std::map<QString, int> boxes; // by the first line of the prompt

    // The fonts that stand in for the Japanese texts and symbols load on first use; that happens
    // here, outside any action's time.
    QFontMetrics(QApplication::font()).horizontalAdvance(QStringList(kJapanese.begin(), kJapanese.end()).join(QString()));

    auto form = make();
    form->Show();
    Storm storm(*form, rng, context, stand.boxes());
    storm.settle();

    QElapsedTimer total;
    total.start();
    std::multimap<qint64, QString> slowest; // the five slowest actions
    for (int n = 1; n <= options.actions; ++n) {
        QElapsedTimer one;
        one.start();
        const QString done = storm.act(n);
        clock.advance(kMsPerAction);
        storm.settle();
        context.end();
        if (options.verbose)
            std::printf("%d: %s\n", n, qPrintable(done));
        slowest.emplace(one.elapsed(), QStringLiteral("%1: ").arg(n) + done);
        if (slowest.size() > 5)
            slowest.erase(slowest.begin());
        for (const testing::ShownBox& b : stand.boxes().boxes)
            ++boxes[vb::displayLineBreaks(b.prompt).section(QLatin1Char('\n'), 0, 0).left(60)];
        stand.boxes().boxes.clear();
        if ((stand.ended() || vb::programEnded()) && !form->loaded()) {
            // The last form was unloaded (its window closed, or an Unload): a normal end.
            std::printf("storm %s: the program ended normally after action %d (its last form was unloaded)\n",
                        qPrintable(lesson), n);
            return 0;
        }
        if (stand.ended() || vb::programEnded()) {
            context.print("the lesson ended the program");
            return 1;
        }
        if (!form->loaded()) {
            // Form1 was unloaded while another form stays: the person shows it again from there.
            form->Show();
            storm.settle();
        }
    }
    const double seconds = double(total.elapsed()) / 1000.0;

    std::map<std::pair<int, QString>, int> errors;
    for (const vb::ShownError& e : vb::shownErrors())
        ++errors[{ e.number, e.message }];
    std::printf("storm %s: %d actions in %.1f s (%.2f ms each); the slowest:\n", qPrintable(lesson), options.actions,
                seconds, options.actions ? 1000.0 * seconds / options.actions : 0.0);
    for (auto it = slowest.rbegin(); it != slowest.rend(); ++it)
        std::printf("  %5lld ms  %s\n", static_cast<long long>(it->first), qPrintable(it->second));
    std::printf("storm %s: message boxes (count, first line):\n", qPrintable(lesson));
    for (const auto& [line, count] : boxes)
        std::printf("  %6d  %s\n", count, qPrintable(line));
    std::printf("storm %s: %zu run-time errors shown%s\n", qPrintable(lesson), vb::shownErrors().size(),
                errors.empty() ? "" : " (count, number, message):");
    for (const auto& [key, count] : errors)
        std::printf("  %6d  %4d  %s\n", count, key.first, qPrintable(key.second));

    // The lesson still answers: its Reset gives back what a fresh Form1 shows after Reset, except
    // what Reset leaves as the person set it (learnt from a fresh Form1 disturbed before its Reset).
    context.begin(options.actions + 1, QStringLiteral("Reset after the storm"));
    Snapshot afterStorm = stateAfterReset(*form, storm);
    form.reset();
    context.end();
    context.begin(options.actions + 2, QStringLiteral("a fresh Form1 and its Reset"));
    Snapshot expected = freshAfterReset(make, rng, context, stand.boxes()).first;
    context.end();
    context.begin(options.actions + 3, QStringLiteral("a fresh Form1 disturbed, and its Reset"));
    const QStringList kept = freshAfterReset(make, rng, context, stand.boxes(), &expected, options.disturbance).second;
    context.end();
    forget(expected, kept);
    forget(afterStorm, kept);
    if (!kept.isEmpty())
        std::printf("storm %s: left by Reset as the person set it: %s\n", qPrintable(lesson),
                    qPrintable(kept.join(QStringLiteral(", "))));
    const QStringList diff = differences(expected, afterStorm);
    if (!diff.isEmpty()) {
        std::printf("storm %s: after the storm, Reset does not give back the start state:\n", qPrintable(lesson));
        for (const QString& d : diff)
            std::printf("  %s\n", qPrintable(d));
        context.print("Reset after the storm differs from a fresh Form1");
        return 1;
    }
    std::printf("storm %s: Reset after the storm matches a fresh Form1 (%zu controls)\n", qPrintable(lesson),
                expected.size());
    return 0;
}

int main(int argc, char** argv, const QString& lesson, const FormFactory& make, const QStringList& disturbance)
{
    // Without a spreadsheet program: Shell finds none and the lesson shows that error. A storm that
    // started the real one would leave it running; the link demonstration against it is e2e's.
    if (!qEnvironmentVariableIsSet("VBW_SHEET"))
        qputenv("VBW_SHEET", "/nonexistent/storm/sheet");
    QApplication app(argc, argv);
    g_previousHandler = qInstallMessageHandler(quietPlatformWarnings);
    // The lessons are laid out for the platform's 9-point font, as their programs set it.
    QFont font = QApplication::font();
    font.setPointSize(9);
    QApplication::setFont(font);
    Options options = optionsFromEnvironment();
    options.disturbance = disturbance;
    return run(lesson, make, options);
}

} // namespace storm
