#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace vb {

namespace {

// A multi-line text edit read as Qt reads one, but with each character placed where the edit draws it.
class MultiLineTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit MultiLineTextAccessible(QPlainTextEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? edit()->toPlainText() : QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value)
            QAccessibleWidget::setText(t, text);
        else if (!edit()->isReadOnly())
            edit()->setPlainText(text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectableText = true;
        s.multiLine = true;
        if (edit()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        return s;
    }

    // ---- the text ----
    void selection(int index, int* start, int* end) const override
    {
        const QTextCursor c = edit()->textCursor();
        *start = *end = 0;
        if (index == 0 && c.hasSelection()) {
            *start = c.selectionStart();
            *end = c.selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor c = edit()->textCursor();
        c.clearSelection();
        edit()->setTextCursor(c);
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            edit()->setTextCursor(range(start, end));
    }
    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override { edit()->setTextCursor(range(position, position)); }
    QString text(int start, int end) const override
    {
        return range(start, end).selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const auto here = QAccessible::qAccessibleTextBoundaryHelper(range(offset, offset), type);
        return textAround(here.first - 1, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const auto here = QAccessible::qAccessibleTextBoundaryHelper(range(offset, offset), type);
        return textAround(here.second, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return textAround(offset, type, start, end);
    }
    int characterCount() const override { return edit()->document()->characterCount() - 1; }

    // Where the character stands in the box as it shows now (scrolled or not), in screen pixels:
    // the line it is drawn on, from its left edge to the next character's.
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return {};
        QPlainTextEdit* e = edit();
        const QTextCursor at = range(offset, offset);
        const QRect caret = e->cursorRect(at);
        const QTextBlock block = at.block();
        const int inBlock = offset - block.position();
        const QTextLine line = block.layout()->lineForTextPosition(inBlock);
        if (!line.isValid())
            return {};
        int width = qAbs(qRound(line.cursorToX(inBlock + 1) - line.cursorToX(inBlock)));
        if (inBlock + 1 >= line.textStart() + line.textLength() && width == 0)
            width = e->fontMetrics().horizontalAdvance(QLatin1Char(' ')); // the line's end
        const QRect r(caret.left(), caret.top(), std::max(width, 1), caret.height());
        return QRect(e->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    // The character drawn at a point of the screen; -1 where none is.
    int offsetAtPoint(const QPoint& point) const override
    {
        QPlainTextEdit* e = edit();
        const QPoint inViewport = e->viewport()->mapFromGlobal(point);
        if (!e->viewport()->rect().contains(inViewport))
            return -1;
        // The nearest place between characters has the character on one side of it or the other.
        const int near = e->cursorForPosition(inViewport).position();
        for (int offset : { near, near - 1 })
            if (characterRect(offset).contains(point))
                return offset;
        return -1;
    }
    // As with Qt's own multi-line edit, asking for a range does not scroll the box.
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        // Plain text: one run without attributes of its own.
        const bool inside = offset >= 0 && offset <= characterCount();
        *start = inside ? 0 : -1;
        *end = inside ? characterCount() : -1;
        return {};
    }

    // ---- editing, which a locked box refuses ----
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        if (edit()->isReadOnly())
            return;
        QTextCursor c = range(start, end);
        c.insertText(text);
    }

private:
    QPlainTextEdit* edit() const { return static_cast<QPlainTextEdit*>(widget()); }
    // A cursor over [start, end), both kept inside the text.
    QTextCursor range(int start, int end) const
    {
        QTextCursor c(edit()->document());
        const int last = characterCount();
        c.setPosition(std::clamp(start, 0, last));
        c.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
        return c;
    }
    QString textAround(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const
    {
        const auto bounds = QAccessible::qAccessibleTextBoundaryHelper(range(offset, offset), type);
        *start = bounds.first;
        *end = bounds.second;
        return text(bounds.first, bounds.second);
    }
};

QAccessibleInterface* textAccessible(const QString&, QObject* object)
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(object))
        return new MultiLineTextAccessible(edit);
    return nullptr;
}

std::vector<RoleOf>& roleGivers()
{
    static std::vector<RoleOf> givers;
    return givers;
}

class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget* w, RoleOf roleOf) : QAccessibleWidget(w, roleOf(w)), m_roleOf(roleOf) {}
    QAccessible::Role role() const override { return m_roleOf(widget()); }

private:
    RoleOf m_roleOf;
};

QAccessibleInterface* roleAccessible(const QString&, QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (!w)
        return nullptr;
    for (RoleOf roleOf : roleGivers())
        if (roleOf(w) != QAccessible::NoRole)
            return new RoleAccessible(w, roleOf);
    return nullptr;
}

} // namespace

void installAccessibleFactory(QAccessible::InterfaceFactory factory)
{
    static std::vector<QAccessible::InterfaceFactory> installed;
    if (std::find(installed.begin(), installed.end(), factory) != installed.end())
        return;
    installed.push_back(factory);
    QAccessible::installFactory(factory);
}

void giveAccessibleRole(RoleOf roleOf)
{
    installAccessibleFactory(roleAccessible);
    auto& givers = roleGivers();
    if (std::find(givers.begin(), givers.end(), roleOf) == givers.end())
        givers.push_back(roleOf);
}

void installTextAccessibility() { installAccessibleFactory(textAccessible); }

} // namespace vb
