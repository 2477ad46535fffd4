#pragma once
// The combo box in its three styles: 0 drop-down combo (an edit box and a list that drops down),
// 1 simple combo (an edit box over a list that is always open, as high as Height says), 2 drop-down
// list (no edit box: the text is one of the items). The class has no mouse events: a choice from
// its list raises Click alone (opening the list, Enter or leaving the edit box choose nothing),
// typing raises Change, opening the list DropDown, scrolling it Scroll.
#include "control.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace vb {

// Makes assistive technology read a control's combo box widget as a ComboBox's is read: named by
// the control name, with its text as the value, its entries and the action that opens them.
void markComboForAccessibility(QWidget* w);

class ComboBox : public Control {
public:
    ComboBox(Container* container, const QString& name, int index = -1, int style = 0);
    int style() const { return m_style; }
    QString text() const;
    // The editable styles take any text (Change when it differs); a drop-down list selects the item
    // with exactly that text (Click), and raises error 383 for a text no item has.
    void setText(const QString& text);
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    // Empties the list and, in the editable styles, the text too.
    void Clear();
    int listCount() const;
    QString list(int index) const;
    // The item the text shows, -1 when the text is no item's. Setting it raises Click, also when
    // the same item is set again.
    int listIndex() const;
    void setListIndex(int index);
    // The edit box's selection (the editable styles; a drop-down list has none).
    QString selText() const;
    void setSelStart(int start);
    void setSelLength(int length);

    bool takesFocus() const override { return true; }
    bool widgetHandlesMouse() const override { return true; }
    bool raisesMouseEvents() const override { return false; }
    // Only a double click on an item of the simple combo's list is a DblClick; the list raises it.
    bool hasDblClick() const override { return false; }
    // A click into the box raises nothing: its Click comes from a choice from its list.
    void userClick() override {}
    // A drop-down list drags its text from a press anywhere on the box, the editable styles the
    // selected text from a press on it.
    // The editable styles keep that press from the edit, which would drop the selection.
    bool pressStartsAutomaticDrag(QWidget* part, QPoint at) const override;
    bool automaticOleData(DataObject& data, int& allowedEffects) override;
    bool holdsPressForOleDrag() const override;
    void oleDragPressReleased(QWidget* part, QPoint at) override;
    // The drop-down styles take the height of their font, whatever Height says.
    void applyGeometry() override;

private:
    friend class DropCombo;
    friend class SimpleCombo;
    QComboBox* dropDown() const;       // styles 0 and 2
    QListWidget* simpleList() const;   // style 1
    QLineEdit* edit() const;           // styles 0 and 1
    void choiceMade();                 // the user chose an item from the list
    void connectScroll(QWidget* scrollArea);
    int m_style;
    bool m_filling = false;
};

} // namespace vb
