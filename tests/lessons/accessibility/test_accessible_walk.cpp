// Every lesson's window as a screen reader walks it: each control reached from the window through
// the toolkit's accessibility interfaces, as the window starts and in its OLE mode. Each must read
// with the role of what it is and a name; a selector with its value and its entries; a list with its
// items, a check-box list's as check boxes. What is exposed (read as not invisible) must be shown,
// and what is shown must be exposed.
#include "accessibletree.h"
#include "documents.h"
#include "filelists.h"
#include "image.h"
#include "lessonform.h"
#include "olecontainer.h"
#include "platform.h"
#include "sampletree.h"
#include "scrollbar.h"
#include "testsupport.h"

#include "canvaswatch/form1.h"
#include "captionwatch/form1.h"
#include "clockwatch/form1.h"
#include "docwatch/form1.h"
#include "dropwatch/form1.h"
#include "embedwatch/form1.h"
#include "folderwatch/form1.h"
#include "groupwatch/form1.h"
#include "markwatch/form1.h"
#include "photowatch/form1.h"
#include "pickwatch/form1.h"
#include "pushwatch/form1.h"
#include "radiowatch/form1.h"
#include "slidewatch/form1.h"
#include "typewatch/form1.h"
#include "volumewatch/form1.h"
#include "windowwatch/form1.h"

#include <QAccessible>
#include <QTest>
#include <functional>
#include <set>

using namespace vb;

namespace {

using MakeForm = std::function<std::unique_ptr<lesson::LessonForm>()>;

// Wraps construction in a factory, so the table holds no forms; each call of the returned function
// builds a fresh form, giving each test row its own window.
template <typename Form>
MakeForm make()
{
    return [] { return std::make_unique<Form>(); };
}

// Built once on first use and shared by walk_data and walk: the "lesson" column holds an index
// into this vector, so the order must not change between the two.
const std::vector<std::pair<const char*, MakeForm>>& lessons()
{
    static const std::vector<std::pair<const char*, MakeForm>> all {
        { "pushwatch", make<pushwatch::Form1>() },        { "radiowatch", make<radiowatch::Form1>() },
        { "markwatch", make<markwatch::Form1>() },        { "captionwatch", make<captionwatch::Form1>() },
        { "typewatch", make<typewatch::Form1>() },        { "windowwatch", make<windowwatch::Form1>() },
        { "groupwatch", make<groupwatch::Form1>() },      { "pickwatch", make<pickwatch::Form1>() },
        { "dropwatch", make<dropwatch::Form1>() },        { "tallslidewatch", make<slidewatch::TallForm1>() },
        { "wideslidewatch", make<slidewatch::WideForm1>() }, { "clockwatch", make<clockwatch::Form1>() },
        { "canvaswatch", make<canvaswatch::Form1>() },    { "photowatch", make<photowatch::Form1>() },
        { "volumewatch", make<volumewatch::Form1>() },    { "folderwatch", make<folderwatch::Form1>() },
        { "docwatch", make<docwatch::Form1>() },          { "embedwatch", make<embedwatch::Form1>() },
    };
    return all;
}

// The role a control of each class reads with.
QAccessible::Role trueRole(const Control* c)
{
    // Checks run top to bottom and the first match wins, so a ComboBox or DriveListBox reads as a
    // combo box even if it also derives from ListControl further down.
    if (dynamic_cast<const CommandButton*>(c))
        return QAccessible::Button;
    if (dynamic_cast<const OptionButton*>(c))
        return QAccessible::RadioButton;
    if (dynamic_cast<const CheckBox*>(c))
        return QAccessible::CheckBox;
    if (dynamic_cast<const Label*>(c))
        return QAccessible::StaticText;
    if (dynamic_cast<const TextBox*>(c))
        return QAccessible::EditableText;
    if (dynamic_cast<const Frame*>(c))
        return QAccessible::Grouping;
    if (dynamic_cast<const ComboBox*>(c) || dynamic_cast<const DriveListBox*>(c))
        return QAccessible::ComboBox;
    if (dynamic_cast<const ListControl*>(c))
        return QAccessible::List;
    if (dynamic_cast<const ScrollBar*>(c))
        return QAccessible::ScrollBar;
    if (dynamic_cast<const Image*>(c) || dynamic_cast<const PictureBox*>(c))
        return QAccessible::Graphic;
    // Holding a document whose class name is MSGRAPH makes it a chart; any other document, or none
    // at all, makes it a graphic.
    if (auto* ole = dynamic_cast<const OleContainer*>(c)) // what it holds
        return ole->document() && ole->document()->className() == QLatin1String("MSGRAPH") ? QAccessible::Chart : QAccessible::Graphic;
    // A control of an unlisted class fails the role check unless its interface also reports
    // NoRole.
    return QAccessible::NoRole; // a class this table does not know yet
}

// A control counts as shown when it has a widget, that widget is visible (Qt's isVisible also
// needs every ancestor visible) and its size is not empty. A zero-width or zero-height widget is
// left out of both the walk's check and the reverse check.
bool shown(const Control* c)
{
    const QWidget* w = c->widget();
    return w && w->isVisible() && !w->size().isEmpty();
}

// Walks the accessibility tree depth first, filling exposed and faults; the test then reads both.
class Walker {
public:
    // Every control passed to check. The test's reverse pass compares the shown controls against
    // this set.
    std::set<Control*> exposed;
    QStringList faults;

    void walk(QAccessibleInterface* parent)
    {
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface* a = parent->child(i);
            if (!a)
                continue;
            // A child whose object maps to no control is a widget of the window's own and is only
            // descended.
            Control* c = controlOfWidget(a->object());
            if (!c) {
                walk(a); // a widget of the window's own, that holds controls
            } else if (c->widget() == a->object() && !a->state().invisible) {
                check(c, a);
                if (dynamic_cast<Container*>(c))
                    walk(a); // a frame or a picture box holds controls
            }
            // anything else is a part of a control (an edit box, a scroll bar), read with it
        }
    }

private:
    // Each fault reads "displayName: what", and all of them are joined into one failure message.
    void fault(const Control* c, const QString& what) { faults << c->displayName() + ": " + what; }

    // A list's items in order, by their texts: a check-box list's as check boxes, ticked or not,
    // any other list's as list items.
    void checkItems(ListControl* list)
    {
        auto* box = dynamic_cast<ListBox*>(list);
        // Only a ListBox of style 1 is expected to read its items as check boxes.
        const bool checkBoxes = box && box->style() == 1;
        const QList<testing::ItemReading> items = testing::readItems(list->widget());
        // A count mismatch is reported once; the loop then compares only the common prefix. For
        // example, 5 items read against a listCount of 3 checks items 0 to 2.
        if (items.size() != list->listCount())
            fault(list, QStringLiteral("%1 items read, not %2").arg(items.size()).arg(list->listCount()));
        for (int i = 0; i < std::min(int(items.size()), list->listCount()); ++i) {
            const testing::ItemReading& item = items[i];
            if (item.role != (checkBoxes ? QAccessible::CheckBox : QAccessible::ListItem))
                fault(list, QStringLiteral("item %1 of role %2").arg(i).arg(item.role));
            if (item.name != list->list(i))
                fault(list, QStringLiteral("item %1 named \"%2\", not \"%3\"").arg(i).arg(item.name, list->list(i)));
            // Each item must be checkable, and its ticked state must equal box->selected(i).
            if (checkBoxes && (!item.state.checkable || bool(item.state.checked) != box->selected(i)))
                fault(list, QStringLiteral("item %1 not read as a check box ticked as it is").arg(i));
        }
    }

    void check(Control* c, QAccessibleInterface* a)
    {
        // Recorded before any check, so a control that faults still counts as exposed and is not
        // also reported as shown but not exposed.
        exposed.insert(c);
        if (!shown(c))
            fault(c, "exposed but not shown");
        if (a->role() != trueRole(c))
            fault(c, QStringLiteral("role %1, not %2").arg(a->role()).arg(trueRole(c)));
        const QString name = a->text(QAccessible::Name);
        // The name must hold some non-whitespace and no carriage return.
        if (name.trimmed().isEmpty() || name.contains(QLatin1Char('\r')))
            fault(c, QStringLiteral("name \"%1\"").arg(name));
        QString text;
        QStringList entries;
        // -1 means no selection is expected, and the selected-entry check below is skipped.
        int current = -1;
        if (auto* combo = dynamic_cast<ComboBox*>(c)) {
            text = combo->text();
            for (int i = 0; i < combo->listCount(); ++i)
                entries << combo->list(i);
            current = combo->listIndex();
        } else if (auto* drives = dynamic_cast<DriveListBox*>(c)) {
            // For a drive list, the value read must be the drive() text.
            text = drives->drive();
            for (int i = 0; i < drives->listCount(); ++i)
                entries << drives->list(i);
            current = drives->listIndex();
        } else {
            // Controls other than selectors stop here after the role and name checks; lists first
            // have their items checked.
            if (auto* list = dynamic_cast<ListControl*>(c))
                checkItems(list);
            return;
        }
        const testing::SelectorReading r = testing::readSelector(c->widget());
        if (r.value != text)
            fault(c, QStringLiteral("value \"%1\", not \"%2\"").arg(r.value, text));
        // The entries must be reported, and must match the control's list in order.
        if (!r.hasList || r.entries != entries)
            fault(c, QStringLiteral("entries \"%1\", not \"%2\"").arg(r.entries.join('|'), entries.join('|')));
        // The selection read must be exactly the one current entry.
        if (current >= 0 && r.selected != QList<int> { current })
            fault(c, QStringLiteral("entry %1 not read as the selected one").arg(current));
    }
};

} // namespace

class AccessibleWalkTest : public QObject {
    Q_OBJECT
private slots:
    // One row per lesson, plus an OLE-mode row only for lessons whose frame values say they have
    // an OLE button.
    void walk_data()
    {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<bool>("oleMode");
        for (int i = 0; i < int(lessons().size()); ++i) {
            const char* name = lessons()[size_t(i)].first;
            QTest::newRow(name) << i << false;
            if (lesson::frameValues(QString::fromLatin1(name)).hasOleButton)
                QTest::newRow(QByteArray(name) + " OLE mode") << i << true;
        }
    }
    void walk()
    {
        QFETCH(int, lesson);
        QFETCH(bool, oleMode);
        // Declared before the form, so it exists while the form starts and is destroyed after it.
        testing::SampleTree tree; // where the file-system lessons start
        testing::Stand stand;
        std::unique_ptr<lesson::LessonForm> form = lessons()[size_t(lesson)].second();
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form->widget()));
        if (oleMode) {
            // Command(104) enters the OLE mode; its tag turning "1" confirms the switch took
            // effect.
            testing::click(form->Command(104).widget());
            QCOMPARE(form->Command(104).tag(), QStringLiteral("1"));
        }

        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form->widget());
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QVERIFY(!window->text(QAccessible::Name).isEmpty());
        Walker walker;
        walker.walk(window);
        // The reverse check: findChildren searches recursively by default, so controls inside
        // frames and picture boxes are included.
        for (QWidget* w : form->widget()->findChildren<QWidget*>()) {
            Control* c = controlOfWidget(w);
            // Inner widgets of a control are skipped, just as in the walk.
            if (c && c->widget() == w && shown(c) && !walker.exposed.count(c))
                walker.faults << c->displayName() + ": shown but not exposed";
        }
        QVERIFY2(walker.faults.isEmpty(), qPrintable(walker.faults.join(QStringLiteral("\n"))));
        // Guards against a walk that reached almost nothing and so passed the checks above without
        // testing much.
        QVERIFY(walker.exposed.size() > 20);
        QCOMPARE(shownErrors().size(), size_t(0));
    }
};

QTEST_MAIN(AccessibleWalkTest)
#include "test_accessible_walk.moc"
