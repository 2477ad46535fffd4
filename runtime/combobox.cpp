#include "combobox.h"
#include "accessibility.h"
#include "controls.h"
#include "ole.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <optional>

namespace vb {

class SimpleCombo;

// The list marks the current entry as selected, as Qt does only while it is open, so that
// assistive technology reads the closed list as the open one.
static void selectCurrentEntry(QComboBox* box)
{
    QAbstractItemView* view = box->view();
    if (view->isVisible())
        return; // the user is moving through the open list
    const QModelIndex entry = box->model()->index(box->currentIndex(), box->modelColumn(), box->rootModelIndex());
    if (entry.isValid())
        view->selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    else
        view->selectionModel()->clear();
}

// What assistive technology hears of a combo box in any style, and of the drive list: a combo box
// named by its control name (Qt on Linux would name it by its text). The rest is what Qt's own combo
// offers: its text as the value, its list of entries (the current one selected) and, in the
// editable styles, its edit box as children, and the action that opens and closes a list that
// drops down.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            if (QLineEdit* e = edit())
                return e->text();
            if (QComboBox* box = dropDown())
                return box->currentText();
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return edit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        QWidget* part = index == 0 ? static_cast<QWidget*>(list()) : index == 1 ? edit() : nullptr;
        return part ? QAccessible::queryAccessibleInterface(part) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == list())
            return 0;
        if (QLineEdit* e = edit(); e && child->object() == e)
            return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = childCount() - 1; i >= 0; --i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    // The simple combo's list is always open: it has no action to open it.
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (dropDown())
            names << showMenuAction() << pressAction();
        return names;
    }
    void doAction(const QString& action) override
    {
        QComboBox* box = dropDown();
        if (!box || (action != showMenuAction() && action != pressAction()))
            QAccessibleWidget::doAction(action);
        else if (box->view()->isVisible())
            box->hidePopup();
        else
            box->showPopup();
    }

private:
    QComboBox* dropDown() const { return qobject_cast<QComboBox*>(widget()); }
    SimpleCombo* simple() const;
    QAbstractItemView* list() const;
    QLineEdit* edit() const;
};

static QAccessibleInterface* comboAccessible(const QString&, QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (w && w->property("vbComboBox").toBool())
        return new ComboAccessible(w);
    return nullptr;
}

void markComboForAccessibility(QWidget* w)
{
    installAccessibleFactory(comboAccessible);
    w->setProperty("vbComboBox", true);
    // The closed list shows its current entry as selected, as the open one does; the list itself is
    // made only once someone asks for it.
    if (auto* box = qobject_cast<QComboBox*>(w)) {
        QObject::connect(box, &QComboBox::currentIndexChanged, box, [box] {
            if (box->findChild<QAbstractItemView*>())
                selectCurrentEntry(box);
        });
    }
}

// The drop-down combo's edit box. When it loses the focus (also to its own list as that opens) or
// takes Enter, Qt's combo takes a text that names an entry as a choice of that entry; what the
// edit does is no choice from the list, so it raises no Click.
class ComboEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    bool finishing() const { return m_finishing; }

protected:
    void focusOutEvent(QFocusEvent* e) override
    {
        QScopedValueRollback finishing(m_finishing, true);
        QLineEdit::focusOutEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        QScopedValueRollback finishing(m_finishing, true);
        QLineEdit::keyPressEvent(e);
    }

private:
    bool m_finishing = false;
};

// The drop-down styles: DropDown as the list opens. In OLEDragMode 1 a press on a drop-down list
// may start a drag, so its list opens on the release of a press that did not move.
class DropCombo : public QComboBox {
public:
    explicit DropCombo(ComboBox* owner) : m_owner(owner) { markComboForAccessibility(this); }

    void showPopup() override
    {
        fire(m_owner->DropDown);
        QComboBox::showPopup();
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        m_heldFor = {};
        if (!isEditable() && e->button() == Qt::LeftButton && m_owner->oleDragMode() == vbOLEDragAutomatic) {
            m_heldFor = e->globalPosition().toPoint();
            return;
        }
        QComboBox::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (m_heldFor) {
            const QPoint from = *m_heldFor;
            m_heldFor = {};
            if ((e->globalPosition().toPoint() - from).manhattanLength() < QApplication::startDragDistance())
                showPopup();
            return;
        }
        QComboBox::mouseReleaseEvent(e);
    }

private:
    ComboBox* m_owner;
    std::optional<QPoint> m_heldFor;
};

// The simple combo: an edit box over a list that is always open.
class SimpleCombo : public QWidget {
public:
    explicit SimpleCombo(ComboBox* owner) : m_owner(owner), m_edit(new QLineEdit(this)), m_list(new ItemList(this))
    {
        markComboForAccessibility(this);
        m_list->setSelectionMode(QAbstractItemView::SingleSelection);
        m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_list->setFocusProxy(m_edit);
        setFocusProxy(m_edit);
        QObject::connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
            if (m_list->selectedItems().isEmpty() || m_owner->m_filling)
                return;
            m_owner->choiceMade();
        });
    }
    QLineEdit* edit() const { return m_edit; }
    QListWidget* list() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const int h = m_edit->sizeHint().height();
        m_edit->setGeometry(0, 0, width(), h);
        m_list->setGeometry(0, h, width(), std::max(0, height() - h));
    }

private:
    class ItemList : public QListWidget {
    public:
        explicit ItemList(SimpleCombo* combo) : QListWidget(combo), m_combo(combo) {}

    protected:
        void mousePressEvent(QMouseEvent* e) override
        {
            if (e->button() == Qt::LeftButton)
                QListWidget::mousePressEvent(e);
        }
        void mouseDoubleClickEvent(QMouseEvent* e) override
        {
            QListWidget::mouseDoubleClickEvent(e);
            if (e->button() == Qt::LeftButton && indexAt(e->position().toPoint()).isValid())
                fire(m_combo->m_owner->DblClick);
        }

    private:
        SimpleCombo* m_combo;
    };
    ComboBox* m_owner;
    QLineEdit* m_edit;
    ItemList* m_list;
};

SimpleCombo* ComboAccessible::simple() const { return dropDown() ? nullptr : static_cast<SimpleCombo*>(widget()); }
QAbstractItemView* ComboAccessible::list() const
{
    if (QComboBox* box = dropDown()) {
        selectCurrentEntry(box);
        return box->view();
    }
    return simple()->list();
}
QLineEdit* ComboAccessible::edit() const { return dropDown() ? dropDown()->lineEdit() : simple()->edit(); }

ComboBox::ComboBox(Container* container, const QString& name, int index, int style)
    : Control(container, name, index)
    , m_style(style)
{
    if (style == 1) {
        auto* s = new SimpleCombo(this);
        setWidget(s);
        registerWidgetPart(s->edit(), this);
        registerWidgetPart(s->list(), this);
        registerWidgetPart(s->list()->viewport(), this);
        connectScroll(s->list());
    } else {
        auto* c = new DropCombo(this);
        if (style != 2) {
            auto* e = new ComboEdit(c);
            e->setPalette(c->palette());
            c->setLineEdit(e);
        }
        c->setInsertPolicy(QComboBox::NoInsert);
        setWidget(c);
        // A choice from the list (or by the keys or the wheel on the closed box) raises Click alone.
        QObject::connect(c, &QComboBox::activated, c, [this, c](int) {
            if (auto* e = static_cast<ComboEdit*>(c->lineEdit()); !e || !e->finishing())
                choiceMade();
        });
        connectScroll(c->view());
        if (c->lineEdit())
            registerWidgetPart(c->lineEdit(), this);
    }
    if (QLineEdit* e = edit()) {
        e->setDragEnabled(false);
        e->setAcceptDrops(false);
        e->setText(displayName());
        // Change follows the text the user types.
        QObject::connect(e, &QLineEdit::textEdited, e, [this] {
            if (!m_filling)
                fire(Change);
        });
        // The field keeps what fits of a paste by itself (32,767 characters): never without a word.
        QObject::connect(e, &QLineEdit::inputRejected, e, [this, e] { noteTextCut(displayName(), e->maxLength()); });
    }
}

void ComboBox::connectScroll(QWidget* scrollArea)
{
    auto* view = static_cast<QAbstractItemView*>(scrollArea);
    QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, view, [this](int) {
        if (!m_filling)
            fire(Scroll);
    });
}

QComboBox* ComboBox::dropDown() const { return m_style == 1 ? nullptr : static_cast<QComboBox*>(widget()); }
QListWidget* ComboBox::simpleList() const
{
    return m_style == 1 ? static_cast<SimpleCombo*>(widget())->list() : nullptr;
}
QLineEdit* ComboBox::edit() const
{
    if (m_style == 1)
        return static_cast<SimpleCombo*>(widget())->edit();
    return dropDown()->lineEdit();
}

void ComboBox::choiceMade()
{
    if (m_filling)
        return;
    if (QListWidget* l = simpleList()) {
        const QList<QListWidgetItem*> selected = l->selectedItems();
        if (!selected.isEmpty()) {
            m_filling = true;
            edit()->setText(selected.first()->text());
            edit()->selectAll();
            m_filling = false;
        }
    }
    fire(Click);
}

void ComboBox::applyGeometry()
{
    Control::applyGeometry();
    if (widget() && m_style != 1)
        widget()->resize(widget()->width(), widget()->sizeHint().height());
}

QString ComboBox::text() const
{
    if (QLineEdit* e = edit())
        return e->text();
    return dropDown()->currentText();
}

void ComboBox::setText(const QString& text)
{
    if (QLineEdit* e = edit()) {
        if (e->text() == text)
            return;
        e->setText(text);
        if (!m_filling)
            fire(Change);
        return;
    }
    const int i = dropDown()->findText(text, Qt::MatchExactly);
    if (i < 0)
        raiseError(383, QStringLiteral("'Text' プロパティは読み取り専用です。"));
    setListIndex(i);
}

void ComboBox::AddItem(const QString& item, int index)
{
    if (index < -1 || index > listCount())
        raiseError(ErrInvalidCall);
    m_filling = true;
    if (QListWidget* l = simpleList()) {
        l->insertItem(index < 0 ? l->count() : index, item);
    } else {
        QComboBox* c = dropDown();
        const QString kept = text();
        const int current = c->currentIndex();
        c->insertItem(index < 0 ? c->count() : index, item);
        if (c->isEditable()) {
            c->setCurrentIndex(current < 0 ? -1 : current);
            c->setEditText(kept);
        } else if (current < 0) {
            c->setCurrentIndex(-1);
        }
    }
    m_filling = false;
}

void ComboBox::RemoveItem(int index)
{
    if (index < 0 || index >= listCount())
        raiseError(ErrInvalidCall);
    m_filling = true;
    if (QListWidget* l = simpleList())
        delete l->takeItem(index);
    else
        dropDown()->removeItem(index);
    m_filling = false;
}

void ComboBox::Clear()
{
    m_filling = true;
    if (QListWidget* l = simpleList())
        l->clear();
    else
        dropDown()->clear();
    if (QLineEdit* e = edit())
        e->setText(QString());
    m_filling = false;
}

int ComboBox::listCount() const
{
    if (QListWidget* l = simpleList())
        return l->count();
    return dropDown()->count();
}

QString ComboBox::list(int index) const
{
    if (index < 0 || index >= listCount())
        return {};
    if (QListWidget* l = simpleList())
        return l->item(index)->text();
    return dropDown()->itemText(index);
}

int ComboBox::listIndex() const
{
    int current;
    if (QListWidget* l = simpleList()) {
        const QList<QListWidgetItem*> selected = l->selectedItems();
        current = selected.isEmpty() ? -1 : l->row(selected.first());
    } else {
        current = dropDown()->currentIndex();
    }
    if (edit() && current >= 0 && list(current) != text())
        return -1;
    return current;
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= listCount())
        raiseError(ErrInvalidProperty);
    m_filling = true;
    if (QListWidget* l = simpleList()) {
        if (index < 0)
            l->clearSelection();
        else
            l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
        dropDown()->setCurrentIndex(index);
    }
    if (QLineEdit* e = edit())
        e->setText(list(index));
    m_filling = false;
    fire(Click);
}

QString ComboBox::selText() const
{
    QLineEdit* e = edit();
    return e ? e->selectedText() : QString();
}

void ComboBox::setSelStart(int start)
{
    if (QLineEdit* e = edit())
        e->setCursorPosition(std::clamp(start, 0, int(e->text().size())));
}

void ComboBox::setSelLength(int length)
{
    if (QLineEdit* e = edit()) {
        const int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
        e->setSelection(start, std::clamp(length, 0, int(e->text().size()) - start));
    }
}

bool ComboBox::pressStartsAutomaticDrag(QWidget* part, QPoint at) const
{
    QLineEdit* e = edit();
    if (!e)
        return part == widget();
    if (part != e || !e->hasSelectedText())
        return false;
    const int position = e->cursorPositionAt(at);
    const int start = e->selectionStart();
    return position >= start && position < start + int(e->selectedText().size());
}

bool ComboBox::automaticOleData(DataObject& data, int& allowedEffects)
{
    // What it shows selected, as a copy.
    const QString t = edit() ? selText() : text();
    if (t.isEmpty())
        return false;
    data.SetData(t, vbCFText);
    allowedEffects = vbDropEffectCopy;
    return true;
}

bool ComboBox::holdsPressForOleDrag() const { return edit() != nullptr; }

void ComboBox::oleDragPressReleased(QWidget* part, QPoint at)
{
    // A click on the selection without a drag puts the caret there, as the edit would.
    if (QLineEdit* e = edit(); e && part == e)
        e->setCursorPosition(e->cursorPositionAt(at));
}

} // namespace vb
