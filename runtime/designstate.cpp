#include "designstate.h"
#include "combobox.h"
#include "controls.h"
#include "errors.h"
#include "form.h"
#include "image.h"
#include "listbox.h"
#include "scrollbar.h"

namespace vb {

namespace {

// One step of the restoring: a value the control refuses keeps what it is; the other properties
// are given back all the same.
template <typename F>
void attempt(F step)
{
    try {
        step();
    } catch (const RuntimeError&) {
    }
}

// A property written back only where it differs: what stayed as designed is not touched (a colour
// never set keeps the system's, a link never opened stays unopened).
template <typename Get, typename Set, typename V>
void restoreIf(Get get, Set set, const V& design)
{
    attempt([&] {
        if (get() != design)
            set(design);
    });
}

// Runs `restoreAll` while the control raises no event: its handlers, and for an element of a
// control array the array's, stay as they are and hear nothing.
template <typename F>
void silently(Control& c, F restoreAll)
{
    Events<>& events = c;
    const Events<> handlers = events;
    events = Events<> {};
    restoreAll();
    events = handlers;
}

// The items of a list box or combo box, and the box filled with them again (their APIs match;
// the two classes share no base that holds them).
template <typename Box>
QStringList itemsOf(const Box& box)
{
    QStringList items;
    for (int i = 0; i < box.listCount(); ++i)
        items << box.list(i);
    return items;
}

template <typename Box>
void refill(Box& box, const QStringList& items, int listIndex)
{
    box.Clear();
    for (const QString& item : items)
        box.AddItem(item);
    if (listIndex >= 0)
        box.setListIndex(listIndex);
}

} // namespace

DesignState::Base DesignState::readBase(const Control& c)
{
    Base b;
    b.left = c.left();
    b.top = c.top();
    b.width = c.width();
    b.height = c.height();
    b.tag = c.tag();
    b.enabled = c.enabled();
    b.visible = c.visible();
    b.causesValidation = c.causesValidation();
    b.tabStop = c.tabStop();
    b.backColor = c.backColor();
    b.foreColor = c.foreColor();
    b.dragMode = c.dragMode();
    b.oleDragMode = c.oleDragMode();
    b.oleDropMode = c.oleDropMode();
    b.linkTopic = c.linkTopic();
    b.linkItem = c.linkItem();
    b.linkMode = c.linkMode();
    b.linkTimeout = c.linkTimeout();
    return b;
}

void DesignState::restoreBase(Control& c, const Base& d)
{
    restoreIf([&] { return c.tag(); }, [&](const QString& v) { c.setTag(v); }, d.tag);
    restoreIf([&] { return c.enabled(); }, [&](bool v) { c.setEnabled(v); }, d.enabled);
    restoreIf([&] { return c.visible(); }, [&](bool v) { c.setVisible(v); }, d.visible);
    restoreIf([&] { return c.causesValidation(); }, [&](bool v) { c.setCausesValidation(v); }, d.causesValidation);
    restoreIf([&] { return c.tabStop(); }, [&](bool v) { c.setTabStop(v); }, d.tabStop);
    restoreIf([&] { return c.backColor(); }, [&](uint32_t v) { c.setBackColor(v); }, d.backColor);
    restoreIf([&] { return c.foreColor(); }, [&](uint32_t v) { c.setForeColor(v); }, d.foreColor);
    restoreIf([&] { return c.dragMode(); }, [&](int v) { c.setDragMode(v); }, d.dragMode);
    restoreIf([&] { return c.oleDragMode(); }, [&](int v) { c.setOLEDragMode(v); }, d.oleDragMode);
    restoreIf([&] { return c.oleDropMode(); }, [&](int v) { c.setOLEDropMode(v); }, d.oleDropMode);
    // A link of the last life closes before its topic and item go back.
    attempt([&] {
        if (c.linkMode() != d.linkMode && c.linkMode() != 0)
            c.setLinkMode(0);
    });
    restoreIf([&] { return c.linkTopic(); }, [&](const QString& v) { c.setLinkTopic(v); }, d.linkTopic);
    restoreIf([&] { return c.linkItem(); }, [&](const QString& v) { c.setLinkItem(v); }, d.linkItem);
    restoreIf([&] { return c.linkTimeout(); }, [&](int v) { c.setLinkTimeout(v); }, d.linkTimeout);
    restoreIf([&] { return c.linkMode(); }, [&](int v) { c.setLinkMode(v); }, d.linkMode);
}

DesignState DesignState::of(Form& form)
{
    DesignState s;
    s.m_formBase = readBase(form);
    s.m_form.caption = form.caption();
    s.m_form.keyPreview = form.keyPreview();
    s.m_form.fillColor = form.fillColor();
    s.m_form.fillStyle = form.fillStyle();
    s.m_form.drawWidth = form.drawWidth();
    s.m_form.autoRedraw = form.autoRedraw();
    s.m_form.fontSize = form.fontSize();
    for (Control* c : form.tabOrder()) {
        ControlDesign d;
        d.control = c;
        d.base = readBase(*c);
        if (auto* b = dynamic_cast<CommandButton*>(c))
            d.caption = b->caption();
        if (auto* l = dynamic_cast<Label*>(c))
            d.caption = l->caption();
        if (auto* f = dynamic_cast<Frame*>(c))
            d.caption = f->caption();
        if (auto* o = dynamic_cast<OptionButton*>(c)) {
            d.caption = o->caption();
            d.option = o->value();
        }
        if (auto* k = dynamic_cast<CheckBox*>(c)) {
            d.caption = k->caption();
            d.value = k->value();
        }
        if (auto* t = dynamic_cast<TextBox*>(c)) {
            d.text = t->text();
            d.locked = t->locked();
        }
        if (auto* k = dynamic_cast<ComboBox*>(c)) {
            d.items = itemsOf(*k);
            d.listIndex = k->listIndex();
            d.text = k->text();
        }
        if (auto* l = dynamic_cast<ListBox*>(c)) {
            d.items = itemsOf(*l);
            d.listIndex = l->listIndex();
        }
        if (auto* p = dynamic_cast<PictureBox*>(c))
            d.picture = p->picture();
        if (auto* i = dynamic_cast<Image*>(c))
            d.picture = i->picture();
        if (auto* b = dynamic_cast<ScrollBar*>(c)) {
            d.min = b->min();
            d.max = b->max();
            d.smallChange = b->smallChange();
            d.largeChange = b->largeChange();
            d.value = b->value();
        }
        s.m_controls.push_back(std::move(d));
    }
    return s;
}

void DesignState::restoreControl(const ControlDesign& d)
{
    Control& c = *d.control;
    // Place and size first, as a control is created where its design puts it.
    attempt([&] {
        if (c.left() != d.base.left || c.top() != d.base.top || c.width() != d.base.width || c.height() != d.base.height)
            c.move(d.base.left, d.base.top, d.base.width, d.base.height);
    });
    restoreBase(c, d.base);
    if (auto* b = dynamic_cast<CommandButton*>(&c))
        restoreIf([&] { return b->caption(); }, [&](const QString& v) { b->setCaption(v); }, *d.caption);
    if (auto* l = dynamic_cast<Label*>(&c))
        restoreIf([&] { return l->caption(); }, [&](const QString& v) { l->setCaption(v); }, *d.caption);
    if (auto* f = dynamic_cast<Frame*>(&c))
        restoreIf([&] { return f->caption(); }, [&](const QString& v) { f->setCaption(v); }, *d.caption);
    if (auto* o = dynamic_cast<OptionButton*>(&c)) {
        restoreIf([&] { return o->caption(); }, [&](const QString& v) { o->setCaption(v); }, *d.caption);
        // The one designed on is set on after the others, whose turning off it would undo.
        attempt([&] {
            if (!*d.option && o->value())
                o->setValue(false);
        });
    }
    if (auto* k = dynamic_cast<CheckBox*>(&c)) {
        restoreIf([&] { return k->caption(); }, [&](const QString& v) { k->setCaption(v); }, *d.caption);
        restoreIf([&] { return k->value(); }, [&](int v) { k->setValue(v); }, *d.value);
    }
    if (auto* t = dynamic_cast<TextBox*>(&c)) {
        restoreIf([&] { return t->text(); }, [&](const QString& v) { t->setText(v); }, *d.text);
        restoreIf([&] { return t->locked(); }, [&](bool v) { t->setLocked(v); }, *d.locked);
    }
    if (auto* k = dynamic_cast<ComboBox*>(&c)) {
        attempt([&] {
            refill(*k, *d.items, *d.listIndex);
            if (*d.listIndex < 0 && k->style() != 2)
                k->setText(*d.text);
        });
    }
    if (auto* l = dynamic_cast<ListBox*>(&c))
        attempt([&] { refill(*l, *d.items, *d.listIndex); });
    if (auto* p = dynamic_cast<PictureBox*>(&c))
        restoreIf([&] { return p->picture().handle(); }, [&](qint32) { p->setPicture(*d.picture); }, d.picture->handle());
    if (auto* i = dynamic_cast<Image*>(&c))
        restoreIf([&] { return i->picture().handle(); }, [&](qint32) { i->setPicture(*d.picture); }, d.picture->handle());
    if (auto* b = dynamic_cast<ScrollBar*>(&c)) {
        restoreIf([&] { return b->min(); }, [&](int v) { b->setMin(v); }, *d.min);
        restoreIf([&] { return b->max(); }, [&](int v) { b->setMax(v); }, *d.max);
        restoreIf([&] { return b->smallChange(); }, [&](int v) { b->setSmallChange(v); }, *d.smallChange);
        restoreIf([&] { return b->largeChange(); }, [&](int v) { b->setLargeChange(v); }, *d.largeChange);
        restoreIf([&] { return b->value(); }, [&](int v) { b->setValue(v); }, *d.value);
    }
}

void DesignState::restore(Form& form) const
{
    silently(form, [&] {
        restoreBase(form, m_formBase);
        form.setCaption(m_form.caption);
        form.setKeyPreview(m_form.keyPreview);
        form.setFillColor(m_form.fillColor);
        attempt([&] { form.setFillStyle(m_form.fillStyle); });
        attempt([&] { form.setDrawWidth(m_form.drawWidth); });
        form.setAutoRedraw(m_form.autoRedraw);
        form.setFontSize(m_form.fontSize);
        // What the last life drew is gone with its window; CurrentX and CurrentY are at the origin.
        form.FormDrawing::Cls();
    });
    for (const ControlDesign& d : m_controls)
        if (d.control)
            silently(*d.control, [&] { restoreControl(d); });
    // The option buttons designed on, once every group has been turned off where it must be.
    for (const ControlDesign& d : m_controls)
        if (auto* o = d.control ? dynamic_cast<OptionButton*>(d.control.data()) : nullptr; o && *d.option && !o->value())
            silently(*o, [&] { attempt([&] { o->setValue(true); }); });
}

} // namespace vb
