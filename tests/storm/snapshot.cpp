// The snapshot of a form is read from its widgets through Qt's base classes, so it covers every
// control class of the run-time without knowing them: what the widget shows is what a person sees.
#include "sight.h"
#include "storm.h"

#include "controls.h"
#include "filelists.h"
#include "scrollbar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <set>

namespace storm {

namespace {

// Seventeen significant digits let any double round-trip, so two places compare equal only when
// their values are equal; 0.1, for example, prints as 0.10000000000000001.
QString number(double v) { return QString::number(v, 'g', 17); }

QString quoted(const QString& s)
{
    QString q = s;
    // The backslash is escaped first; otherwise the backslashes added for \r and \n would be
    // doubled. A real newline becomes \n and a typed backslash-n becomes \\n, so the two stay
    // distinct and each value stays on one line.
    q.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The caption, text and value the widget shows.
void readShown(QWidget* w, ControlState& st)
{
    // The first cast that matches wins. A QCheckBox is also a QAbstractButton, so it is handled
    // here and gains its three-way state (0, 1 or 2) beside checked.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        st[QStringLiteral("caption")] = quoted(b->text());
        if (b->isCheckable())
            st[QStringLiteral("checked")] = QString::number(b->isChecked());
        if (auto* c = qobject_cast<QCheckBox*>(w))
            st[QStringLiteral("state")] = QString::number(int(c->checkState()));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        st[QStringLiteral("caption")] = quoted(l->text());
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        st[QStringLiteral("text")] = quoted(e->text());
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        st[QStringLiteral("text")] = quoted(e->toPlainText());
    } else if (auto* e = qobject_cast<QTextEdit*>(w)) {
        st[QStringLiteral("text")] = quoted(e->toPlainText());
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        st[QStringLiteral("text")] = quoted(c->currentText());
        st[QStringLiteral("index")] = QString::number(c->currentIndex());
        st[QStringLiteral("list")] = quoted(items.join(QLatin1Char('|')));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        st[QStringLiteral("caption")] = quoted(g->title());
    } else if (auto* s = qobject_cast<QAbstractSlider*>(w)) {
        // A value with its range, for example "5 in 0..100", so that a change of Min or Max shows
        // even when the value stays the same.
        st[QStringLiteral("value")] = QStringLiteral("%1 in %2..%3").arg(s->value()).arg(s->minimum()).arg(s->maximum());
    } else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
        // Only the first column of each row is read; current is the row index, -1 when nothing is
        // current.
        QStringList rows;
        for (int r = 0; r < v->model()->rowCount(); ++r)
            rows << v->model()->index(r, 0).data().toString();
        st[QStringLiteral("list")] = quoted(rows.join(QLatin1Char('|')));
        st[QStringLiteral("current")] = QString::number(v->currentIndex().row());
    } else if (w->isWindow()) {
        // Reached only when the widget is none of the kinds above, which gives the form its
        // caption.
        st[QStringLiteral("caption")] = quoted(w->windowTitle());
    }
}

// One line of field=value pairs joined by spaces; differences compares two states by these lines
// and prints them.
QString joined(const ControlState& st)
{
    QStringList parts;
    for (const auto& [field, value] : st)
        parts << field + QLatin1Char('=') + value;
    return parts.join(QLatin1Char(' '));
}

} // namespace

// The state of each control, keyed by its display name. A control out of sight records only
// sight=out, so what it holds does not count; the form itself is never treated as out of sight.
Snapshot snapshot(lesson::LessonForm& form)
{
    Snapshot out;
    QWidget* top = form.widget();
    for (vb::Control* c : controlsOf(form)) {
        ControlState& st = out[c->displayName()];
        if (c != &form && inSight(top, c->widget()).isEmpty()) {
            st[QStringLiteral("sight")] = QStringLiteral("out");
            continue;
        }
        // The place is in the control's own units, read through left, top, width and height, not
        // in widget pixels.
        st[QStringLiteral("place")] = QStringLiteral("%1,%2,%3,%4").arg(number(c->left()), number(c->top()),
                                                                         number(c->width()), number(c->height()));
        st[QStringLiteral("enabled")] = QString::number(c->enabled());
        readShown(c->widget(), st);
        // A combo box in any style, the simple one (an edit box over a list) included.
        if (auto* k = dynamic_cast<vb::ComboBox*>(c)) {
            QStringList items;
            for (int i = 0; i < k->listCount(); ++i)
                items << k->list(i);
            st[QStringLiteral("text")] = quoted(k->text());
            st[QStringLiteral("index")] = QString::number(k->listIndex());
            st[QStringLiteral("list")] = quoted(items.join(QLatin1Char('|')));
        }
    }
    return out;
}

void disturb(lesson::LessonForm& form)
{
    // The option groups first: an event item's Click may rewrite the fields, which would hide
    // what Reset leaves of the person's texts.
    std::map<vb::Container*, vb::OptionButton*> lastOff;
    // lastOff keeps, for each container, the last option found that is off; turning it on changes
    // every group that has an option off, one option per group.
    for (vb::Control* c : controlsOf(form))
        if (auto* o = dynamic_cast<vb::OptionButton*>(c); o && !o->value())
            lastOff[o->container()] = o;
    for (auto& [container, option] : lastOff)
        vb::guarded([option = option] { option->setValue(true); });
    // A control may take one of the first branches and, independently, one of the list branches
    // below.
    for (vb::Control* c : controlsOf(form)) {
        QWidget* w = c->widget();
        if (auto* t = dynamic_cast<vb::TextBox*>(c); t && !t->locked())
            vb::guarded([t] { t->setText(QStringLiteral("storm-marker")); });
        else if (auto* e = qobject_cast<QComboBox*>(w); e && e->isEditable())
            e->setEditText(QStringLiteral("storm-marker"));
        else if (auto* k = dynamic_cast<vb::ComboBox*>(c); k && k->style() == 1)
            w->findChild<QLineEdit*>()->setText(QStringLiteral("storm-marker")); // the simple combo's edit box
        else if (auto* b = dynamic_cast<vb::CheckBox*>(c))
            vb::guarded([b] { b->setValue(2); });
        else if (auto* s = dynamic_cast<vb::ScrollBar*>(c))
            vb::guarded([s] { s->setValue(s->value() == s->max() ? s->min() : s->max()); });
        // The lists' folder and selection: a person leaves them wherever they like.
        if (auto* d = dynamic_cast<vb::DirListBox*>(c); d && d->listCount() > 0)
            vb::guarded([d] { d->setPath(d->list(d->listCount() - 1)); });
        else if (auto* d = dynamic_cast<vb::DirListBox*>(c))
            vb::guarded([d] { d->setPath(d->list(-2).isEmpty() ? d->path() : d->list(-2)); });
        // A file list's pattern too: a pattern of its first name leaves that name alone in it.
        if (auto* f = dynamic_cast<vb::FileListBox*>(c); f && f->listCount() > 1)
            vb::guarded([f] { f->setPattern(f->list(0)); });
        // Selects the last item; with five items, for example, index 4.
        if (auto* l = dynamic_cast<vb::ListControl*>(c); l && l->listCount() > 0)
            vb::guarded([l] { l->setListIndex(l->listCount() - 1); });
        // Swaps between the first two drives: index 0 goes to 1, and any other index goes to 0.
        if (auto* v = dynamic_cast<vb::DriveListBox*>(c); v && v->listCount() > 1)
            vb::guarded([v] { v->setListIndex(v->listIndex() == 0 ? 1 : 0); });
    }
}

// Snapshots the disturbed form after its Reset and compares it with the undisturbed one. Each
// field that differs, appears only in the current snapshot or appears only in the undisturbed one
// becomes "Name.field". A control missing from either snapshot is skipped.
QStringList leftByReset(lesson::LessonForm& form, const Snapshot& undisturbed)
{
    const Snapshot disturbed = snapshot(form);
    QStringList fields;
    std::set<vb::Container*> groups;
    for (vb::Control* c : controlsOf(form)) {
        auto expected = undisturbed.find(c->displayName());
        auto now = disturbed.find(c->displayName());
        if (expected == undisturbed.end() || now == disturbed.end())
            continue;
        for (const auto& [field, value] : now->second) {
            auto it = expected->second.find(field);
            if (it != expected->second.end() && it->second == value)
                continue;
            fields << c->displayName() + QLatin1Char('.') + field;
            // Turning one option on can turn another one off, so a changed option marks its whole
            // container.
            if (dynamic_cast<vb::OptionButton*>(c) && field == QLatin1String("checked"))
                groups.insert(c->container());
        }
        // A field that only the undisturbed form has (out of sight there, in sight now) is left too.
        for (const auto& [field, value] : expected->second)
            if (!now->second.count(field))
                fields << c->displayName() + QLatin1Char('.') + field;
    }
    // Every option in a marked container gets its checked field listed, even one that compared
    // equal, so the group is forgotten as a whole.
    for (vb::Control* c : controlsOf(form)) {
        const QString field = c->displayName() + QStringLiteral(".checked");
        if (dynamic_cast<vb::OptionButton*>(c) && groups.count(c->container()) && !fields.contains(field))
            fields << field;
    }
    return fields;
}

void forget(Snapshot& state, const QStringList& fields)
{
    for (const QString& f : fields) {
        // The split is at the last dot, so a control name that itself holds dots stays whole:
        // "A.b.text" gives control "A.b" and field "text".
        const int dot = int(f.lastIndexOf(QLatin1Char('.')));
        if (auto it = state.find(f.left(dot)); it != state.end())
            it->second.erase(f.mid(dot + 1));
    }
}

// Lists each control whose line differs between the two snapshots, a control that is missing from
// actual, and one that appears only in actual. An empty list means the snapshots agree.
QStringList differences(const Snapshot& expected, const Snapshot& actual)
{
    QStringList out;
    for (const auto& [name, st] : expected) {
        auto it = actual.find(name);
        const QString now = it == actual.end() ? QStringLiteral("(missing)") : joined(it->second);
        if (now != joined(st))
            out << name + QStringLiteral(": expected ") + joined(st) + QStringLiteral("\n        actual   ") + now;
    }
    for (const auto& [name, st] : actual)
        if (!expected.count(name))
            out << name + QStringLiteral(": unexpected ") + joined(st);
    return out;
}

} // namespace storm
