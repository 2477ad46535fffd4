#include "controls.h"
#include "accessibility.h"
#include "clock.h"
#include "form.h"
#include "handlers.h"
#include "input.h"
#include "linktypes.h"
#include "oledrag.h"
#include "paint.h"
#include "platform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

namespace vb {

namespace {

QString cssColor(uint32_t bgr) { return toQColor(bgr).name(); }

// The platform leaves a narrow gap between an option button's mark and its caption; the captions
// of the lessons' event items are measured for it.
class OptionMarkStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_RadioButtonLabelSpacing)
            return 4;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* optionMarkStyle()
{
    static OptionMarkStyle* style = new OptionMarkStyle; // shared by every option button, never freed
    return style;
}

// Buttons whose checked state belongs to the runtime, not to Qt's own toggling.
template <typename Base>
class HeldButton : public Base {
public:
    using Base::Base;

protected:
    void nextCheckState() override {}
};

// Guards the paste of an empty clipboard, which Qt 6.4's plain text edit does not survive, and
// pastes no more than the box has room for.
class PlainTextEdit : public QPlainTextEdit {
public:
    explicit PlainTextEdit(TextBox* box) : m_box(box) {}

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override
    {
        return source && source->hasText();
    }
    void insertFromMimeData(const QMimeData* source) override
    {
        if (!source || !source->hasText())
            return;
        insertPlainText(m_box->fitPaste(source->text()));
        ensureCursorVisible();
    }

private:
    TextBox* m_box;
};

// Of a text with the platform's line breaks, the first `room` characters, not parting CR from LF
// nor the halves of a character.
QString fitPlatformText(const QString& text, int room)
{
    if (text.size() <= room)
        return text;
    qsizetype n = std::max(room, 0);
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    if (n > 0 && text.at(n - 1) == QLatin1Char('\r') && text.at(n) == QLatin1Char('\n'))
        --n;
    return text.left(n);
}

// Of a text with the widget's line breaks ("\n", which the platform counts as CR LF), what fits in
// `room` characters of the platform's.
QString fitWidgetText(const QString& text, int room)
{
    int used = 0;
    qsizetype n = 0;
    for (; n < text.size(); ++n) {
        const int width = text.at(n) == QLatin1Char('\n') ? 2 : 1;
        if (used + width > room)
            break;
        used += width;
    }
    if (n < text.size() && n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

// Past this many characters without a blank, a run is no word to keep whole on a line.
constexpr int LongRun = 1000;

bool hasLongRun(const QString& text)
{
    int run = 0;
    for (QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > LongRun)
            return true;
    }
    return false;
}

// The fields whose text was cut since the last notice, each once; one box tells of them all.
QStringList& pendingCuts()
{
    static QStringList lines;
    return lines;
}

// Positions in the platform's text count CR LF as two characters; the widget has one "\n".
int toWidgetPosition(const QString& text, int position)
{
    int widgetPos = 0;
    for (int i = 0; i < position && i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue;
        ++widgetPos;
    }
    return widgetPos;
}
int fromWidgetPosition(const QString& text, int widgetPos)
{
    int i = 0;
    for (int seen = 0; i < text.size() && seen < widgetPos; ++i) {
        if (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue;
        ++seen;
    }
    return i;
}

// The caption a command button shows in `width` pixels: as written where it fits on one line, else
// broken at blanks (the blanks at a break dropped) so that each line fits where it can; a word
// wider than the button keeps a line of its own. The style centres the lines.
QString wrappedCaption(const QString& caption, const QFontMetrics& metrics, int width)
{
    const auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000); };
    QStringList lines;
    for (const QString& paragraph : caption.split(QLatin1Char('\n'))) {
        if (metrics.horizontalAdvance(paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QString line;
        bool first = true;
        for (qsizetype i = 0; i < paragraph.size();) {
            // The next piece: the blanks before a word, then the word.
            qsizetype wordStart = i;
            while (wordStart < paragraph.size() && isBlank(paragraph[wordStart]))
                ++wordStart;
            qsizetype end = wordStart;
            while (end < paragraph.size() && !isBlank(paragraph[end]))
                ++end;
            const QString piece = paragraph.mid(i, end - i);
            i = end;
            if (first) {
                line = piece; // blanks that open the caption are its own
                first = false;
            } else if (metrics.horizontalAdvance(line + piece) <= width) {
                line += piece;
            } else if (end > wordStart) {
                lines << line;
                line = paragraph.mid(wordStart, end - wordStart);
            } // trailing blanks that do not fit are dropped
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

// A push button that wraps its caption to its width, as the platform's buttons do.
class CaptionButton : public QPushButton {
public:
    void setCaption(const QString& caption)
    {
        m_caption = caption;
        rewrap();
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QPushButton::resizeEvent(e);
        rewrap();
    }
    void changeEvent(QEvent* e) override
    {
        QPushButton::changeEvent(e);
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            rewrap();
    }

private:
    void rewrap()
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        const int width = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
        const QString shown = wrappedCaption(m_caption, fontMetrics(), width);
        if (shown != text())
            setText(shown);
    }
    QString m_caption;
};

// A click on the button is the control's user click, unless the run-time itself forwarded it.
void raiseUserClicks(QAbstractButton* b, Control* c)
{
    QObject::connect(b, &QAbstractButton::clicked, b, [c] {
        if (!input::forwarding())
            c->userClick();
    });
}

} // namespace

void noteTextCut(const QString& controlName, int capacity)
{
    const QString line = QStringLiteral("%1 には %2 文字までしか入りません。入りきらない分は入れませんでした。").arg(controlName).arg(capacity);
    QStringList& lines = pendingCuts();
    if (lines.contains(line))
        return;
    lines << line;
    if (lines.size() > 1)
        return;
    // Said once the handlers that brought the text have returned, so that a link's answer or a
    // drop's effect does not wait for the box.
    afterHandlers(QCoreApplication::instance(), [] {
        const QString text = pendingCuts().join(QLatin1Char('\r'));
        pendingCuts().clear();
        MsgBox(text, vbInformation);
    });
}

// ---- CommandButton ----

CommandButton::CommandButton(Container* container, const QString& name, int index, int style)
    : Control(container, name, index)
    , m_caption(displayName())
    , m_style(style)
{
    auto* b = new CaptionButton;
    b->setCaption(m_caption);
    b->setAutoDefault(false);
    setWidget(b);
    QObject::connect(b, &QPushButton::clicked, b, [this] {
        if (!input::forwarding())
            userClick();
    });
    applyColors();
}

void CommandButton::setCaption(const QString& caption)
{
    m_caption = caption;
    static_cast<CaptionButton*>(widget())->setCaption(caption);
    updateAccessibleName();
}

void CommandButton::setAppearance(int v)
{
    m_appearance = v;
    applyColors();
}

void CommandButton::setToolTipText(const QString& text) { widget()->setToolTip(text); }

void CommandButton::applyColors()
{
    if (!widget())
        return;
    if (m_style != 1 || !colorsSet()) {
        widget()->setStyleSheet({});
        return;
    }
    const QString border = m_appearance == 0 ? QStringLiteral("1px solid #000000") : QStringLiteral("2px outset #a0a0a0");
    widget()->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: %3; padding: 1px; }"
                                           "QPushButton:pressed { border: 2px inset #a0a0a0; }"
                                           "QPushButton:focus { outline: 1px dotted black; }")
                                .arg(cssColor(backColor()), cssColor(foreColor()), border));
}

// ---- Label ----

Label::Label(Container* container, const QString& name, int index)
    : Control(container, name, index)
    , m_caption(displayName())
{
    auto* l = new QLabel;
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setText(m_caption);
    setWidget(l);
    // Labels are drawn beneath the windowed controls, and among themselves in the order they were
    // made (a later label over an earlier one), as the platform draws them.
    if (QWidget* parent = l->parentWidget()) {
        for (QObject* o : parent->children()) {
            auto* sibling = qobject_cast<QWidget*>(o);
            if (sibling && sibling != l && !qobject_cast<QLabel*>(sibling)) {
                l->stackUnder(sibling);
                break;
            }
        }
    }
}

void Label::setCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    static_cast<QLabel*>(widget())->setText(displayLineBreaks(caption));
    updateAccessibleName();
    fire(Change);
}

void Label::linkDataArrived(const link::LinkValue& value) { setCaption(value.text); }
link::LinkValue Label::linkValue() const { return link::LinkValue::ofText(m_caption); }

void Label::setFont(const FontSettings& s)
{
    QFont f = widget()->font();
    f.setBold(s.bold);
    f.setUnderline(s.underline);
    f.setItalic(s.italic);
    if (s.size > 0)
        f.setPointSizeF(s.size);
    widget()->setFont(f);
}

void Label::setAlignment(int a)
{
    Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    static_cast<QLabel*>(widget())->setAlignment(h | Qt::AlignTop);
}

// ---- TextBox ----

TextBox::TextBox(Container* container, const QString& name, int index, bool multiLine, int scrollBars)
    : Control(container, name, index)
    , m_multiLine(multiLine)
{
    if (multiLine) {
        installTextAccessibility();
        auto* e = new PlainTextEdit(this);
        e->setTabChangesFocus(true);
        e->setHorizontalScrollBarPolicy(scrollBars & 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        e->setVerticalScrollBarPolicy(scrollBars & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        e->setLineWrapMode(scrollBars & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        e->setAcceptDrops(false);
        setWidget(e);
        registerWidgetPart(e->viewport(), this);
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [this] { textEditedByUser(); });
    } else {
        auto* e = new QLineEdit;
        e->setDragEnabled(false);
        e->setAcceptDrops(false);
        e->setMaxLength(SingleLineCapacity);
        setWidget(e);
        QObject::connect(e, &QLineEdit::textChanged, e, [this] { textEditedByUser(); });
        // The line edit takes what fits of a paste (or a key pressed in a full box) by itself.
        QObject::connect(e, &QLineEdit::inputRejected, e, [this] { noteTextCut(displayName(), capacity()); });
    }
    m_text = displayName();
    showText();
}

TextBox::~TextBox() = default;

void TextBox::chooseWrap(const QString& widgetText)
{
    auto* e = static_cast<QPlainTextEdit*>(widget());
    if (e->lineWrapMode() == QPlainTextEdit::NoWrap)
        return;
    const QTextOption::WrapMode mode = hasLongRun(widgetText) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (e->wordWrapMode() != mode)
        e->setWordWrapMode(mode);
}

void TextBox::showText()
{
    m_showing = true;
    if (m_multiLine) {
        auto* e = static_cast<QPlainTextEdit*>(widget());
        const QString shown = displayLineBreaks(m_text);
        // The wrap that lays a long run out quickly comes before the text; the usual one after it,
        // so that the text before is never laid out again the slow way.
        if (hasLongRun(shown))
            chooseWrap(shown);
        e->setPlainText(shown);
        chooseWrap(shown);
    } else {
        static_cast<QLineEdit*>(widget())->setText(m_text);
        static_cast<QLineEdit*>(widget())->setCursorPosition(0);
    }
    m_showing = false;
}

void TextBox::textEditedByUser()
{
    if (m_showing)
        return;
    QString now;
    if (m_multiLine) {
        auto* e = static_cast<QPlainTextEdit*>(widget());
        QString shown = e->toPlainText();
        now = shown;
        now.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        if (now.size() > capacity()) {
            // Typed into a full box (the widget has no limit of its own): what went past the
            // capacity, just before the caret, is taken out again.
            QTextCursor c = e->textCursor();
            const int end = c.position();
            int excess = int(now.size()) - capacity();
            int from = end;
            while (from > 0 && excess > 0)
                excess -= shown.at(--from) == QLatin1Char('\n') ? 2 : 1;
            c.setPosition(from);
            c.setPosition(end, QTextCursor::KeepAnchor);
            m_showing = true;
            c.removeSelectedText();
            m_showing = false;
            shown = e->toPlainText();
            now = fitPlatformText(QString(shown).replace(QLatin1Char('\n'), QLatin1String("\r\n")), capacity());
            noteTextCut(displayName(), capacity());
        }
        chooseWrap(shown);
    } else {
        now = static_cast<QLineEdit*>(widget())->text();
    }
    if (now == m_text)
        return;
    m_text = now;
    fire(Change);
}

QString TextBox::fitPaste(QString text)
{
    auto* e = static_cast<QPlainTextEdit*>(widget());
    text = displayLineBreaks(text);
    const QString fitted = fitWidgetText(text, capacity() - (int(m_text.size()) - selLength()));
    if (fitted.size() < text.size())
        noteTextCut(displayName(), capacity());
    const QTextCursor c = e->textCursor();
    QString result = e->toPlainText();
    result.replace(c.selectionStart(), c.selectionEnd() - c.selectionStart(), fitted);
    if (hasLongRun(result))
        chooseWrap(result);
    return fitted;
}

bool TextBox::setText(const QString& text)
{
    const QString kept = fitPlatformText(text, capacity());
    const bool whole = kept.size() == text.size();
    if (!whole)
        noteTextCut(displayName(), capacity());
    if (kept == m_text)
        return whole;
    m_text = kept;
    showText();
    fire(Change);
    return whole;
}

void TextBox::linkDataArrived(const link::LinkValue& value) { setText(value.text); }
link::LinkValue TextBox::linkValue() const { return link::LinkValue::ofText(m_text); }

void TextBox::setLocked(bool locked)
{
    m_locked = locked;
    if (m_multiLine)
        static_cast<QPlainTextEdit*>(widget())->setReadOnly(locked);
    else
        static_cast<QLineEdit*>(widget())->setReadOnly(locked);
}

int TextBox::selStart() const
{
    if (m_multiLine) {
        QTextCursor c = static_cast<QPlainTextEdit*>(widget())->textCursor();
        return fromWidgetPosition(m_text, c.selectionStart());
    }
    auto* e = static_cast<QLineEdit*>(widget());
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

int TextBox::selLength() const
{
    if (m_multiLine) {
        QTextCursor c = static_cast<QPlainTextEdit*>(widget())->textCursor();
        return fromWidgetPosition(m_text, c.selectionEnd()) - fromWidgetPosition(m_text, c.selectionStart());
    }
    auto* e = static_cast<QLineEdit*>(widget());
    return e->hasSelectedText() ? int(e->selectedText().size()) : 0;
}

QString TextBox::selText() const { return m_text.mid(selStart(), selLength()); }

void TextBox::setSelStart(int start)
{
    if (start < 0)
        raiseError(ErrInvalidProperty);
    start = std::min<int>(start, int(m_text.size()));
    if (m_multiLine) {
        auto* e = static_cast<QPlainTextEdit*>(widget());
        QTextCursor c = e->textCursor();
        c.setPosition(toWidgetPosition(m_text, start));
        e->setTextCursor(c);
    } else {
        static_cast<QLineEdit*>(widget())->setCursorPosition(start);
    }
}

void TextBox::setSelLength(int length)
{
    if (length < 0)
        raiseError(ErrInvalidProperty);
    const int start = selStart();
    const int end = std::min<int>(start + length, int(m_text.size()));
    if (m_multiLine) {
        auto* e = static_cast<QPlainTextEdit*>(widget());
        QTextCursor c = e->textCursor();
        c.setPosition(toWidgetPosition(m_text, start));
        c.setPosition(toWidgetPosition(m_text, end), QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    } else {
        static_cast<QLineEdit*>(widget())->setSelection(start, end - start);
    }
}

bool TextBox::setSelText(const QString& text)
{
    const int start = selStart();
    const int length = selLength();
    const QString taken = fitPlatformText(text, capacity() - (int(m_text.size()) - length));
    const bool whole = taken.size() == text.size();
    if (!whole)
        noteTextCut(displayName(), capacity());
    QString next = m_text;
    next.replace(start, length, taken);
    setText(next);
    setSelStart(start + int(taken.size()));
    return whole;
}

void TextBox::applyColors()
{
    Control::applyColors();
}

// ---- Frame ----

Frame::Frame(Container* container, const QString& name, int index)
    : TwipsContainer(container, name, index)
    , m_caption(displayName())
{
    auto* g = new QGroupBox;
    g->setTitle(m_caption);
    setWidget(g);
}

void Frame::setCaption(const QString& caption)
{
    m_caption = caption;
    static_cast<QGroupBox*>(widget())->setTitle(caption);
    updateAccessibleName();
}

double TwipsContainer::pixelsX(double twips) const { return twips / Screen::twipsPerPixelX(); }
double TwipsContainer::pixelsY(double twips) const { return twips / Screen::twipsPerPixelY(); }
double TwipsContainer::unitsX(double px) const { return px * Screen::twipsPerPixelX(); }
double TwipsContainer::unitsY(double px) const { return px * Screen::twipsPerPixelY(); }

// ---- OptionButton ----

OptionButton::OptionButton(Container* container, const QString& name, int index, int style)
    : Control(container, name, index)
    , m_caption(displayName())
    , m_style(style)
{
    QAbstractButton* b;
    if (style == 1) {
        auto* p = new HeldButton<QPushButton>;
        p->setCheckable(true);
        p->setAutoDefault(false);
        b = p;
    } else {
        b = new HeldButton<QRadioButton>;
        b->setStyle(optionMarkStyle());
    }
    // Auto-exclusive, so that assistive technology hears a radio button; the Value rules stay in
    // setValue, and the button never toggles itself.
    b->setAutoExclusive(true);
    b->setText(m_caption);
    setWidget(b);
    raiseUserClicks(b, this);
}

void OptionButton::setCaption(const QString& caption)
{
    m_caption = caption;
    static_cast<QAbstractButton*>(widget())->setText(caption);
    updateAccessibleName();
}

void OptionButton::showValue()
{
    auto* b = static_cast<QAbstractButton*>(widget());
    const bool blocked = b->blockSignals(true);
    // An auto-exclusive button refuses to be turned off; Value = False leaves the group with none on.
    if (!m_value)
        b->setAutoExclusive(false);
    b->setChecked(m_value);
    b->setAutoExclusive(true);
    b->blockSignals(blocked);
}

void OptionButton::setValue(bool on)
{
    if (!on) {
        m_value = false;
        showValue();
        return;
    }
    if (m_value)
        return;
    if (container()) {
        for (Control* sibling : container()->children())
            if (auto* o = dynamic_cast<OptionButton*>(sibling); o && o != this && o->m_value) {
                o->m_value = false;
                o->showValue();
            }
    }
    m_value = true;
    showValue();
    fire(Click);
}

void OptionButton::userClick()
{
    if (!m_value)
        setValue(true);
    else
        fire(Click);
}

void OptionButton::applyColors()
{
    Control::applyColors();
    if (m_style == 1 && widget() && colorsSet())
        widget()->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 2px outset #a0a0a0; }"
                                               "QPushButton:checked, QPushButton:pressed { border: 3px inset #707070; padding: 2px 0 0 2px; }")
                                    .arg(cssColor(backColor()), cssColor(foreColor())));
}

// ---- CheckBox ----

CheckBox::CheckBox(Container* container, const QString& name, int index)
    : Control(container, name, index)
    , m_caption(displayName())
{
    auto* b = new HeldButton<QCheckBox>;
    b->setText(m_caption);
    b->setTristate(true);
    setWidget(b);
    raiseUserClicks(b, this);
}

void CheckBox::setCaption(const QString& caption)
{
    m_caption = caption;
    static_cast<QAbstractButton*>(widget())->setText(caption);
    updateAccessibleName();
}

void CheckBox::setValue(int value)
{
    if (value < 0 || value > 2)
        raiseError(ErrInvalidProperty);
    if (value == m_value)
        return;
    m_value = value;
    auto* b = static_cast<QCheckBox*>(widget());
    const bool blocked = b->blockSignals(true);
    b->setCheckState(value == 0 ? Qt::Unchecked : value == 1 ? Qt::Checked : Qt::PartiallyChecked);
    b->blockSignals(blocked);
    fire(Click);
}

void CheckBox::userClick() { setValue(m_value == 1 ? 0 : 1); }

// ---- PictureBox ----

namespace {
// Draws the picture at the top left of the box, as the platform does. A new size marks the box
// for Paint.
class PictureSurface : public QWidget {
public:
    QImage picture;
    Control* owner = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (!picture.isNull())
            p.drawImage(QPoint(0, 0), picture);
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (isVisible() && window()->windowHandle() && window()->windowHandle()->isExposed())
            paint::mark(owner);
    }
};
} // namespace

PictureBox::PictureBox(Container* container, const QString& name, int index)
    : TwipsContainer(container, name, index)
{
    // To assistive technology a picture box is a picture, with or without one.
    giveAccessibleRole([](const QObject* w) { return dynamic_cast<const PictureSurface*>(w) ? QAccessible::Graphic : QAccessible::NoRole; });
    auto* w = new PictureSurface;
    w->owner = this;
    setWidget(w);
    setBackColor(0x00C0C0C0);
    paint::watchExposure(this);
    ole::watchPictureDrag(w);
}

void PictureBox::setPicture(const Picture& picture)
{
    m_picture = picture;
    static_cast<PictureSurface*>(widget())->picture = picture.image();
    if (m_autoSize && !picture.isEmpty() && container()) {
        setWidth(container()->unitsX(picture.image().width()));
        setHeight(container()->unitsY(picture.image().height()));
    }
    widget()->update();
    if (widget()->isVisible())
        paint::mark(this);
    fire(Change);
}

void PictureBox::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on && !m_picture.isEmpty())
        setPicture(m_picture);
}

void PictureBox::Refresh()
{
    widget()->repaint();
    paint::now(this);
}

void PictureBox::Cls()
{
    // Nothing is drawn on a picture box here but its Picture, which Cls keeps.
    widget()->update();
}

bool PictureBox::takePicture(const Picture& picture)
{
    if (picture.isEmpty())
        return false;
    setPicture(picture);
    return true;
}

QPointF PictureBox::eventPosition(QPointF px) const { return { unitsX(px.x()), unitsY(px.y()) }; }

void PictureBox::linkDataArrived(const link::LinkValue& value)
{
    if (value.format == link::LinkFormat::Picture)
        setPicture(Picture::fromImage(value.picture));
}

link::LinkValue PictureBox::linkValue() const { return link::LinkValue::ofPicture(m_picture.image()); }

// ---- Timer ----

Timer::Timer(Container* container, const QString& name)
    : QObject(container ? container->surface() : nullptr)
{
    setObjectName(name);
}

Timer::~Timer() = default;

void Timer::setInterval(int ms)
{
    if (ms < 0 || ms > 65535)
        raiseError(ErrInvalidProperty);
    m_interval = ms;
    update();
}

void Timer::setEnabled(bool on)
{
    m_enabled = on;
    update();
}

void Timer::update()
{
    if (m_enabled && m_interval > 0) {
        if (!m_ticker || m_tickerClock != &timerClock()) {
            m_tickerClock = &timerClock();
            m_ticker = m_tickerClock->makeTicker([this] { tick(); });
        }
        m_ticker->start(m_interval);
    } else if (m_ticker) {
        m_ticker->stop();
    }
}

void Timer::tick()
{
    if (m_ticking)
        return;
    m_ticking = true;
    QPointer<Timer> guard(this);
    fire(TimerEvent);
    if (guard)
        m_ticking = false;
}

} // namespace vb
