// pickwatch's check-box list as a screen reader meets it: under Xvfb, on an accessibility bus
// (AT-SPI) of its own with a screen reader announced (on-a11y-bus), where the toolkit tells
// assistive technology what changes. A tick or an untick of an item of List20(1) is told once, for
// that item, as a check box's checked state, however it comes (a click on the box, Space, Selected
// in code). On the bus itself List20(1)'s items read as check boxes by their texts, ticked or not,
// and List20(0)'s as list items.
#include "accessibletree.h"
#include "form1.h"
#include "testsupport.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QListWidget>
#include <QTest>

using pickwatch::Form1;

namespace {

QListWidget* view(vb::ListBox& l) { return static_cast<QListWidget*>(l.widget()); }

// ---- what the toolkit tells, caught in the program before it goes on the bus ----

struct CheckedChange {
    QObject* object;
    int child;
    QAccessibleInterface* item; // what the event reads as, while it is delivered
    QAccessible::Role role;
    QString name;
    bool checked;
};
std::vector<CheckedChange> heard;
void hear(QAccessibleEvent* e)
{
    if (e->type() != QAccessible::StateChanged || !static_cast<QAccessibleStateChangeEvent*>(e)->changedStates().checked)
        return;
    QAccessibleInterface* a = e->accessibleInterface();
    heard.push_back({ e->object(), e->child(), a, a ? a->role() : QAccessible::NoRole, a ? a->text(QAccessible::Name) : QString(),
                      a && a->state().checked });
}
struct Listening {
    QAccessible::UpdateHandler previous;
    Listening() : previous(QAccessible::installUpdateHandler(hear)) { heard.clear(); }
    ~Listening() { QAccessible::installUpdateHandler(previous); }
};

// ---- the accessibility bus, as a screen reader reads it ----

const QString registry = QStringLiteral("org.a11y.atspi.Registry");
const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
constexpr uint stateChecked = 4; // ATSPI_STATE_CHECKED

struct Reference {
    QString service;
    QString path;
};

// A call to another program on the bus; this program's own bridge answers while it waits.
QDBusMessage call(const QDBusConnection& bus, const Reference& to, const QString& interface, const QString& method,
                  const QVariantList& args = {})
{
    QDBusMessage m = QDBusMessage::createMethodCall(to.service, to.path, interface, method);
    m.setArguments(args);
    return bus.call(m, QDBus::BlockWithGui, 10000);
}

QList<Reference> childrenOn(const QDBusConnection& bus, const Reference& of)
{
    QList<Reference> out;
    const QDBusMessage reply = call(bus, of, accessibleInterface, QStringLiteral("GetChildren"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return out;
    const auto array = reply.arguments().first().value<QDBusArgument>();
    array.beginArray();
    while (!array.atEnd()) {
        Reference r;
        QDBusObjectPath path;
        array.beginStructure();
        array >> r.service >> path;
        array.endStructure();
        r.path = path.path();
        out << r;
    }
    array.endArray();
    return out;
}

QString nameOn(const QDBusConnection& bus, const Reference& of)
{
    const QDBusMessage reply = call(bus, of, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                    { accessibleInterface, QStringLiteral("Name") });
    return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
}

QString roleOn(const QDBusConnection& bus, const Reference& of)
{
    return call(bus, of, accessibleInterface, QStringLiteral("GetRoleName")).arguments().value(0).toString();
}

bool checkedOn(const QDBusConnection& bus, const Reference& of)
{
    const QDBusMessage reply = call(bus, of, accessibleInterface, QStringLiteral("GetState"));
    const QList<uint> words = qdbus_cast<QList<uint>>(reply.arguments().value(0));
    return !words.isEmpty() && (words.first() & (1u << stateChecked));
}

// Where the bridge puts an interface of this program on the bus.
Reference onBus(const QString& service, QAccessibleInterface* a)
{
    return { service, QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(a)) };
}

} // namespace

// The bus's "a state changed" signals, as a screen reader receives them.
class StateSignals : public QObject {
    Q_OBJECT
public:
    struct Signal {
        QString path;
        QString state;
        int on;
    };
    QList<Signal> received;
public slots:
    void stateChanged(const QDBusMessage& m) { received << Signal { m.path(), m.arguments().value(0).toString(), m.arguments().value(1).toInt() }; }
};

class ChecklistE2eTest : public QObject, public testing::ShownForm<Form1> {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The toolkit tells assistive technology nothing until it finds one listening on the bus.
        QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "no screen reader on an accessibility bus (run through on-a11y-bus)", 10000);
    }
    void init()
    {
        QVERIFY(open());
        form->List20(1).setTopIndex(0);
    }
    void cleanup() { close(); }

    void tickTold_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("a click on the box") << int(testing::ClickOnTheBox);
        QTest::newRow("Space") << int(testing::SpaceOnTheItem);
        QTest::newRow("Selected in code") << int(testing::SelectedInCode);
        QTest::newRow("the item's action") << int(testing::TheItemsAction);
    }
    // Each tick and untick is told once, for the item, which reads then as a check box by its text
    // with its new state.
    void tickTold()
    {
        QFETCH(int, way);
        vb::ListBox& l = form->List20(1);
        QListWidget* w = view(l);
        const int row = 2;
        const QRect box = testing::checkIndicator(w, row);
        QVERIFY(w->viewport()->rect().contains(box));
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(w)->child(row);
        QVERIFY(item);
        QVERIFY(!item->state().checked);
        Listening listening;
        for (const bool on : { true, false }) {
            testing::tick(l, row, way, on);
            QCOMPARE(l.selected(row), on);
            QCOMPARE(heard.size(), size_t(on ? 1 : 2));
            const CheckedChange& told = heard.back();
            QCOMPARE(told.object, static_cast<QObject*>(w));
            QCOMPARE(told.child, row);
            QCOMPARE(told.item, item);
            QCOMPARE(told.role, QAccessible::CheckBox);
            QCOMPARE(told.name, QStringLiteral("List20(1)-2"));
            QCOMPARE(told.checked, on);
        }
    }

    // Only a change is told: not a check set to what it is, not an item added or removed, not the
    // list emptied, not a choice in an ordinary list.
    void onlyChangesTold()
    {
        vb::ListBox& l = form->List20(1);
        Listening listening;
        l.setSelected(4, true);
        l.setSelected(4, true);
        QCOMPARE(heard.size(), size_t(1));
        l.AddItem(QStringLiteral("more"));
        l.RemoveItem(0);
        form->List20(0).setSelected(3, true);
        l.Clear();
        QCOMPARE(heard.size(), size_t(1));
    }

    // On the bus, List20(1)'s items are check boxes named by their texts, and an item's box ticked by
    // a click reads as checked and is signalled so; List20(0)'s items are list items.
    void onTheBus()
    {
        const QDBusMessage address = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        QCOMPARE(address.type(), QDBusMessage::ReplyMessage);
        QDBusConnection bus = QDBusConnection::connectToBus(address.arguments().value(0).toString(), QStringLiteral("reader"));
        QVERIFY(bus.isConnected());

        // This program among the applications on the bus.
        QString service;
        QStringList seen;
        for (const Reference& app : childrenOn(bus, { registry, QStringLiteral("/org/a11y/atspi/accessible/root") })) {
            seen << nameOn(bus, app);
            if (seen.last() == QCoreApplication::applicationName())
                service = app.service;
        }
        QVERIFY2(!service.isEmpty(), qPrintable(seen.join(", ")));

        vb::ListBox& checks = form->List20(1);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(checks.widget());
        QCOMPARE(roleOn(bus, onBus(service, list)), QStringLiteral("list"));
        const QList<Reference> items = childrenOn(bus, onBus(service, list));
        QCOMPARE(items.size(), checks.listCount());
        for (int i = 0; i < checks.listCount(); ++i) {
            QCOMPARE(roleOn(bus, items[i]), QStringLiteral("check box"));
            QCOMPARE(nameOn(bus, items[i]), checks.list(i));
            QVERIFY(!checkedOn(bus, items[i]));
        }
        for (const Reference& item : childrenOn(bus, onBus(service, QAccessible::queryAccessibleInterface(form->List20(0).widget()))))
            QCOMPARE(roleOn(bus, item), QStringLiteral("list item"));

        // A screen reader asks to hear of checks changing; the toolkit learns of it from the registry.
        StateSignals busSignals;
        QVERIFY(bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"),
                            &busSignals, SLOT(stateChanged(QDBusMessage))));
        const QDBusMessage registered = call(bus, { registry, QStringLiteral("/org/a11y/atspi/registry") }, registry,
                                             QStringLiteral("RegisterEvent"),
                                             { QStringLiteral("object:state-changed:checked"), QStringList(), QString() });
        QCOMPARE(registered.type(), QDBusMessage::ReplyMessage);

        QListWidget* w = view(checks);
        const int row = 1;
        testing::click(w->viewport(), testing::checkIndicator(w, row).center());
        QVERIFY(checks.selected(row));
        QVERIFY(checkedOn(bus, items[row]));
        QVERIFY(!checkedOn(bus, items[row + 1]));
        // The signal goes out once the toolkit has heard of the listener: tick and untick until then.
        const auto told = [&] {
            for (const StateSignals::Signal& s : busSignals.received)
                if (s.path == items[row].path && s.state == QLatin1String("checked") && s.on == int(checks.selected(row)))
                    return true;
            return false;
        };
        for (int attempt = 0; attempt < 20 && !told(); ++attempt) {
            busSignals.received.clear();
            testing::click(w->viewport(), testing::checkIndicator(w, row).center());
            (void)QTest::qWaitFor(told, 500);
        }
        QVERIFY(told());
        QCOMPARE(checkedOn(bus, items[row]), checks.selected(row));
    }
};

QTEST_MAIN(ChecklistE2eTest)
#include "test_e2e_checklist.moc"
