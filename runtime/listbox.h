#pragma once
// The list controls: a list of items with one current item, whose selection drives Click.
// ListControl is what every list shares (ListBox here; the drive, folder and file lists build on
// it); ListBox adds AddItem, RemoveItem, Text and the check boxes of Style 1.
#include "control.h"

#include <QStringList>

class QListWidget;

namespace vb {

class ListControl : public Control {
public:
    ListControl(Container* container, const QString& name, int index = -1);

    int listCount() const;
    // List(i): the item's text; "" outside the list, as the platform answers.
    QString list(int index) const;
    // The selected item, -1 for none. Setting it raises Click inside the assignment, also when the
    // same item is set again; -1 clears the selection (and raises Click as well).
    int listIndex() const;
    void setListIndex(int index);
    // The first visible item.
    int topIndex() const;
    void setTopIndex(int index);

    bool takesFocus() const override { return true; }
    // The widget moves the selection on the press itself; the release raises no Click of its own.
    bool widgetHandlesMouse() const override { return true; }
    void userClick() override {}
    // An automatic OLE drag starts from a press on an item and carries the selected item's text.
    bool pressStartsAutomaticDrag(QWidget* part, QPoint at) const override;
    bool automaticOleData(DataObject& data, int& allowedEffects) override;

protected:
    QListWidget* listWidget() const;
    // The selected item's text; a null string with none.
    QString selectedText() const;
    // Replaces every item without raising any event; the selection is cleared.
    void setItems(const QStringList& items);
    // While true, selection and scroll changes made by the run-time itself raise nothing.
    bool filling() const { return m_filling; }
    struct FillScope {
        ListControl& list;
        bool saved;
        explicit FillScope(ListControl& l) : list(l), saved(l.m_filling) { l.m_filling = true; }
        ~FillScope() { list.m_filling = saved; }
    };
    // The selection moved (the user's press or key, or code): a ListBox raises Click.
    virtual void selectionChanged() { fire(Click); }
    // A press on an item of the list at `row` (left button, before the widget selects it).
    virtual bool pressOnItem(int row, QPoint at);
    // The user asked to toggle the item's check (Space); only lists with check boxes take it.
    virtual bool toggleRequested(int /*row*/) { return false; }
    // A key the widget is about to act on (after KeyDown and KeyPress); true when the control
    // has taken it (a folder list opens its selected entry on Enter).
    virtual bool keyTaken(int /*key*/, Qt::KeyboardModifiers) { return false; }

private:
    friend class ListWidget;
    void widgetSelectionChanged();
    bool m_filling = false;
    bool m_selecting = false;
};

class ListBox : public ListControl {
public:
    // Style 0 standard, 1 with a check box in front of every item; fixed at creation.
    ListBox(Container* container, const QString& name, int index = -1, int style = 0);
    int style() const { return m_style; }

    // Adds at the end, or at `index` (0 to ListCount); the selection stays on its item.
    void AddItem(const QString& item, int index = -1);
    // Removes the item; removing the selected one leaves none selected. Raises no event.
    void RemoveItem(int index);
    // Empties the list (and its checks); ListIndex becomes -1. Raises no event.
    void Clear();
    // The selected item's text ("" with none). Setting it selects the first item with exactly
    // that text and raises Click; a text that matches no item leaves the selection as it is.
    QString text() const;
    void setText(const QString& text);
    // Style 1: the item's check. Style 0: whether it is the selected item (setting selects it).
    bool selected(int index) const;
    void setSelected(int index, bool on);

protected:
    bool pressOnItem(int row, QPoint at) override;
    bool toggleRequested(int row) override;

private:
    void checkIndex(int index) const;
    int m_style;
};

} // namespace vb
