// The scroll bars' rules: which user action or assignment raises Change or Scroll, focus before
// the scroll, keys around the bar's own work, and a press in DragMode 1 that drags instead.
#include "controls.h"
#include "form.h"
#include "scrollbar.h"
#include "testsupport.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTest>

using namespace vb;
using testing::BarPart;

namespace {

class BarForm : public Form {
public:
    BarForm() : Cmd(this, "Cmd"), Tall(this, "Tall"), Wide(this, "Wide", 1)
    {
        widget()->resize(600, 400);
        Scale(0, 0, 600, 400);
        Cmd.move(10, 10, 80, 30);
        Tall.move(200, 50, 30, 200);
        Wide.move(300, 50, 200, 30);
        for (Control* c : std::initializer_list<Control*> { &Cmd, &Tall, &Wide })
            watch(*c);
    }
    void watch(Control& c)
    {
        const QString n = c.displayName();
        c.GotFocus = [this, n] { log << n + ".GotFocus"; };
        c.LostFocus = [this, n] { log << n + ".LostFocus"; };
        c.Validate = [this, n](bool&) { log << n + ".Validate"; };
        c.Change = [this, n] { log << n + ".Change"; };
        c.Scroll = [this, n] { log << n + ".Scroll"; };
        c.KeyDown = [this, n](int& k, int s) { log << QStringLiteral("%1.KeyDown(%2,%3)").arg(n).arg(k).arg(s); };
        c.KeyUp = [this, n](int& k, int s) { log << QStringLiteral("%1.KeyUp(%2,%3)").arg(n).arg(k).arg(s); };
        c.KeyPress = [this, n](int& a) { log << QStringLiteral("%1.KeyPress(%2)").arg(n).arg(a); };
        c.DragDrop = [this, n](Control* s, Single x, Single y) {
            log << QStringLiteral("%1.DragDrop(%2)").arg(n, s->displayName());
            drop = { x, y };
        };
    }
    CommandButton Cmd;
    VScrollBar Tall;
    HScrollBar Wide;
    QStringList log;
    QPointF drop;
};

} // namespace

class ScrollBarTest : public QObject, public testing::ShownForm<BarForm> {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(open());
        form->Cmd.SetFocus();
        form->log.clear();
    }
    void cleanup() { close(); }

    void defaults()
    {
        ScrollBar& b = form->Tall;
        QCOMPARE((QList<int> { b.value(), b.min(), b.max(), b.smallChange(), b.largeChange() }),
                 (QList<int> { 0, 0, 32767, 1, 1 }));
    }

    // Each user action on a bar that has not the focus: the focus moves first, then the bar
    // scrolls, raising one Change, or Scrolls and one Change for the thumb.
    void userActions_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("expected");
        const QStringList focus { "Cmd.Validate", "Cmd.LostFocus" };
        QTest::newRow("down arrow") << "Tall" << "arrow" << 1 << focus + QStringList { "Tall.GotFocus", "Tall.Change" };
        QTest::newRow("right arrow") << "Wide(1)" << "arrow" << 1 << focus + QStringList { "Wide(1).GotFocus", "Wide(1).Change" };
        QTest::newRow("up arrow at Min") << "Tall" << "back" << 0 << focus + QStringList { "Tall.GotFocus" };
        QTest::newRow("track: LargeChange") << "Tall" << "track" << 50 << focus + QStringList { "Tall.GotFocus", "Tall.Change" };
        QTest::newRow("thumb, 3 moves")
            << "Wide(1)" << "thumb 3" << -1
            << focus + QStringList { "Wide(1).GotFocus", "Wide(1).Scroll", "Wide(1).Scroll", "Wide(1).Scroll", "Wide(1).Change" };
        QTest::newRow("thumb pressed, not moved") << "Tall" << "thumb 0" << 0 << focus + QStringList { "Tall.GotFocus" };
        QTest::newRow("wheel, one notch") << "Tall" << "wheel" << 1 << QStringList { "Tall.Change" };
    }
    void userActions()
    {
        QFETCH(QString, bar);
        QFETCH(QString, action);
        QFETCH(int, value);
        QFETCH(QStringList, expected);
        form->Tall.setLargeChange(50);
        QWidget* w = testing::widget(form->widget(), bar);
        if (action == "arrow")
            testing::clickBar(w, BarPart::ArrowForward);
        else if (action == "back")
            testing::clickBar(w, BarPart::ArrowBack);
        else if (action == "track")
            testing::clickBar(w, BarPart::TrackForward);
        else if (action.startsWith("thumb"))
            testing::dragThumb(w, action.section(' ', 1).toInt());
        else if (action == "wheel") {
            QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &e);
        }
        QCOMPARE(form->log, expected);
        auto* c = static_cast<ScrollBar*>(controlOfWidget(w));
        if (value >= 0)
            QCOMPARE(c->value(), value);
        else
            QVERIFY(c->value() > 0);
        QCOMPARE(static_cast<QScrollBar*>(w)->value(), c->value());
    }

    // Keys on the focused bar: KeyDown, KeyPress for a character, the bar's Change, KeyUp. On both
    // orientations Right and Down move towards Max, Left and Up towards Min (the bar starts at 5).
    void keys_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* bar, const char* key, int code, int value, bool changes) {
            const QString n = QString::fromLatin1(bar);
            QStringList log { QStringLiteral("%1.KeyDown(%2,0)").arg(n).arg(code) };
            if (changes)
                log << n + ".Change";
            log << QStringLiteral("%1.KeyUp(%2,0)").arg(n).arg(code);
            return std::make_tuple(QStringLiteral("%1 %2").arg(n, QLatin1String(key)), log, value);
        };
        const struct { const char* key; int qt; int code; int value; } arrows[] = {
            { "right", Qt::Key_Right, 39, 6 }, { "down", Qt::Key_Down, 40, 6 },
            { "left", Qt::Key_Left, 37, 4 },   { "up", Qt::Key_Up, 38, 4 },
        };
        for (const char* bar : { "Tall", "Wide(1)" })
            for (const auto& a : arrows) {
                const auto [name, log, value] = row(bar, a.key, a.code, a.value, true);
                QTest::newRow(qPrintable(name)) << QString::fromLatin1(bar) << a.qt << QString() << value << log;
            }
        const auto [end, endLog, max] = row("Tall", "end", 35, 32767, true);
        QTest::newRow(qPrintable(end)) << "Tall" << int(Qt::Key_End) << QString() << max << endLog;
        QTest::newRow("Tall letter a") << "Tall" << int(Qt::Key_A) << "a" << 5
                                       << QStringList { "Tall.KeyDown(65,0)", "Tall.KeyPress(97)", "Tall.KeyUp(65,0)" };
    }
    void keys()
    {
        QFETCH(QString, bar);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(QStringList, expected);
        QWidget* w = testing::widget(form->widget(), bar);
        auto* c = static_cast<ScrollBar*>(controlOfWidget(w));
        c->setValue(5);
        c->SetFocus();
        form->log.clear();
        testing::keyClick(w, key, {}, text);
        QCOMPARE(form->log, expected);
        QCOMPARE(c->value(), value);
    }

    // At Min the keys towards Min change nothing, on both orientations.
    void keysAtMin_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("key");
        QTest::newRow("Tall up") << "Tall" << int(Qt::Key_Up);
        QTest::newRow("Tall left") << "Tall" << int(Qt::Key_Left);
        QTest::newRow("Wide(1) up") << "Wide(1)" << int(Qt::Key_Up);
        QTest::newRow("Wide(1) left") << "Wide(1)" << int(Qt::Key_Left);
    }
    void keysAtMin()
    {
        QFETCH(QString, bar);
        QFETCH(int, key);
        QWidget* w = testing::widget(form->widget(), bar);
        controlOfWidget(w)->SetFocus();
        form->log.clear();
        testing::keyClick(w, key);
        QCOMPARE(form->log.filter(".Change"), QStringList());
        QCOMPARE(static_cast<ScrollBar*>(controlOfWidget(w))->value(), 0);
    }

    // Min above Max turns the bar round: Right and Down still move towards Max, now downwards.
    void keysWithMinAboveMax()
    {
        ScrollBar& b = form->Wide;
        b.setMin(10);
        b.setMax(0);
        b.setValue(5);
        b.SetFocus();
        QWidget* w = b.widget();
        QList<int> values;
        for (int key : { Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up }) {
            testing::keyClick(w, key);
            values << b.value();
        }
        QCOMPARE(values, (QList<int> { 4, 3, 4, 5, 6 }));
    }

    // Value set in code: one Change per real change, none when it stays; out of range is 380 and
    // changes nothing; a narrower range pulls Value in, raising Change.
    void valueInCode()
    {
        form->Tall.setValue(7);
        form->Tall.setValue(7);
        QCOMPARE(form->log, QStringList { "Tall.Change" });
        QCOMPARE(static_cast<QScrollBar*>(form->Tall.widget())->value(), 7);
        QVERIFY_EXCEPTION_THROWN(form->Tall.setValue(32768 - 1 + 1), RuntimeError);
        QVERIFY_EXCEPTION_THROWN(form->Tall.setValue(-1), RuntimeError);
        QCOMPARE(form->Tall.value(), 7);
        form->Tall.setMax(5);
        QCOMPARE(form->Tall.value(), 5);
        QCOMPARE(form->log, (QStringList { "Tall.Change", "Tall.Change" }));
    }

    // DragMode 1: the press starts a classic drag, the bar does not scroll; X and Y of the drop
    // are the form's units relative to the target bar.
    void dragModeDragsInsteadOfScrolling()
    {
        form->Tall.setDragMode(vbAutomatic);
        QWidget* tall = testing::widget(form->widget(), "Tall");
        QWidget* wide = testing::widget(form->widget(), "Wide(1)");
        const QPoint arrow = testing::barPoint(tall, BarPart::ArrowForward);
        testing::press(tall, Qt::LeftButton, arrow);
        testing::dragMove(tall, wide, QPoint(60, 15));
        testing::dragRelease(tall, wide, QPoint(60, 15));
        QCOMPARE(form->log, QStringList { "Wide(1).DragDrop(Tall)" });
        QCOMPARE(form->Tall.value(), 0);
        QCOMPARE(std::lround(form->drop.x()), 60L);
        QCOMPARE(std::lround(form->drop.y()), 15L);
    }

    // A screen reader meets a scroll bar named after its control, with its value.
    void accessibility()
    {
        form->Tall.setValue(12);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(form->Tall.widget());
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::ScrollBar);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Tall"));
        QVERIFY(a->valueInterface());
        QCOMPARE(a->valueInterface()->currentValue().toInt(), 12);
    }
};

QTEST_MAIN(ScrollBarTest)
#include "test_scrollbar.moc"
