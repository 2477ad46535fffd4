// clockwatch on the manual clock: Start, Stop, the event item, Frame1, the usage examples and Reset
// decide which ticks are drawn and counted; the circle is read back from the rendered window.
#include "clock.h"
#include "form1.h"
#include "lessonfixture.h"
#include "scenario.h"
#include "testsupport.h"

#include <QTest>

using namespace lesson;
using testing::act;

namespace {

const QString Tick = QStringLiteral("Timer イベントが発生しました。");
QString counted(int n) { return QStringLiteral("Timer イベント発生の回数= ") + QString::number(n); }

// The colour at the circle's centre: "red", "blue" or "none".
QString circleColour(clockwatch::Form1& f)
{
    // The colour is read from the grabbed window image rather than from a property, so only what
    // was actually painted counts; drawingPixels maps the design point (490, 300) to a pixel
    // position in that image.
    const QColor c = f.widget()->grab().toImage().pixelColor(f.drawingPixels(490, 300).toPoint());
    // Any colour other than pure red or pure blue reads as "none", including the background left
    // after the circle is erased.
    return c == QColor(255, 0, 0) ? "red" : c == QColor(0, 0, 255) ? "blue" : "none";
}

} // namespace

// ShownLesson provides the form, the stand and the open and close calls that init and cleanup use.
class ClockwatchTest : public QObject, public testing::ShownLesson<clockwatch::Form1> {
    Q_OBJECT
private slots:
    void init()
    {
        // A new manual clock for each test means time moves only through "clock N" actions, so
        // every tick count below is exact.
        clock = std::make_unique<vb::ManualClock>();
        // scenarios and badIntervals count the error boxes shown, so the list must start empty in
        // each test.
        vb::clearShownErrors();
        open();
    }
    void cleanup()
    {
        // The form is closed while its clock still exists; only then is the clock released.
        close();
        clock.reset();
    }

    void startState()
    {
        clockwatch::Form1& f = *form;
        QCOMPARE(f.caption(), QStringLiteral("Form1"));
        QCOMPARE(f.Label(100).caption(), QStringLiteral("clockwatch"));
        // Only Text1 has a design text, the interval of 100; both result fields start empty.
        QCOMPARE((QList<QString> { f.Text(1).text(), f.Text(2).text(), f.Text(3).text() }), (QList<QString> { "100", "", "" }));
        QCOMPARE((QList<double> { f.Text(1).top(), f.Text(2).top(), f.Text(3).top(), f.Text(1).left(), f.Text(3).width() }),
                 (QList<double> { 70, 120, 170, 450, 170 }));
        const QStringList captions { "イベントの間隔 mSec =", "  　   イベント の発生=", "　　表示の色(RGB)値 =" };
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(f.Label(i).caption(), captions[i - 1]);
            QCOMPARE(f.Label(i).left(), 330.0);
            // The three labels step down by 50 units: 73, 123 and 173.
            QCOMPARE(f.Label(i).top(), 23.0 + 50 * i);
            QVERIFY(f.Label(i).widget()->height() > 5); // the design height, readable
        }
        QCOMPARE((QList<QString> { f.Command(103).caption(), f.Command(102).caption(), f.Command(101).caption() }),
                 (QList<QString> { "スタート", "ストップ", "リセット" }));
        // The design leaves the timer either disabled or at Interval 0, and either way it raises
        // no tick.
        QVERIFY(!f.Timer10.enabled() || f.Timer10.interval() == 0);
        QCOMPARE(f.fillColor(), 0x80000001u);
        QCOMPARE(f.Text(200).text(),
                 paneText({ "1.[Timerの説明と主要ポイント]",
                            "   - タイマー (Timer) コントロールの Interval プロパティに設定された時間が経過するたびに発生します。",
                            "   - 設定時間はミリ秒単位です。", "2.[操作手順]", "   - [スタート]キーを押すとイベントがスタートします。",
                            "   - [ストップ]キーを押すとイベントがストップします。", "3.[確認方法]",
                            "   - 円形の大きな点の色により発生するタイミングがわかります。",
                            "   - 回数の表示でTimerイベントの発生するタイミングがわかります。",
                            "   - 回数の表示でTimerイベントの発生する回数がわかります。" }));
        // Ten seconds of manual time with no Start must still produce no tick.
        clock->advance(10000);
        QCOMPARE(f.tickCount(), 0L);
    }

    void scenarios_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("fields"); // Text1, Text2, Text3
        QTest::addColumn<QString>("circle");
        // scenarios() folds the timer into this one value: its Interval while it is enabled, and
        // -1 while it is disabled.
        QTest::addColumn<int>("interval");       // -1: the timer is off (its design: on, Interval 0)

        // Ticks fall at 100, 200 and 300 ms within 350, giving a count of 3. Odd ticks paint red,
        // so the third tick is red.
        QTest::newRow("Start ticks every 100 ms: red, blue, red")
            << QStringList { "button 103", "clock 350" } << QStringList { "100", Tick, counted(3) } << "red" << 100;
        QTest::newRow("the second tick is blue")
            << QStringList { "button 103", "clock 200" } << QStringList { "100", Tick, counted(2) } << "blue" << 100;
        // The empty text is rewritten as "0". Pressing Start twice at 0 still starts nothing, so
        // the result fields stay empty.
        QTest::newRow("an empty interval becomes 0, nothing starts")
            << QStringList { "text Text1 \"\"", "button 103", "button 103", "clock 500" } << QStringList { "0", "", "" }
            << "none" << 0;
        // Text1 keeps "0.4", but the timer is enabled at Interval 0 and raises no tick over 1000
        // ms.
        QTest::newRow("0.4 enables the timer with Interval 0")
            << QStringList { "text Text1 0.4", "button 103", "clock 1000" } << QStringList { "0.4", "", "" } << "none" << 0;
        // One tick comes at 100 ms. The Start at 0 keeps 100, and the next 200 ms add two ticks,
        // for 3.
        QTest::newRow("Start with 0 while running keeps the interval")
            << QStringList { "button 103", "clock 100", "text Text1 0", "button 103", "clock 200" }
            << QStringList { "0", Tick, counted(3) } << "red" << 100;
        // One tick comes at 100 ms. The new interval of 250 then gives two more in 500 ms, for 3.
        // The count is not reset.
        QTest::newRow("Start while running changes the interval only")
            << QStringList { "button 103", "clock 100", "text Text1 250", "button 103", "clock 500" }
            << QStringList { "250", Tick, counted(3) } << "red" << 250;
        QTest::newRow("Stop erases the circle and the fields")
            << QStringList { "button 103", "clock 200", "button 102", "clock 500" } << QStringList { "100", "", "" } << "none" << -1;
        // Two ticks, then Stop, Start and one more tick: the count goes on to 3, and the third
        // tick is red.
        QTest::newRow("Start after Stop counts on and alternates on")
            << QStringList { "button 103", "clock 200", "button 102", "button 103", "clock 100" }
            << QStringList { "100", Tick, counted(3) } << "red" << 100;
        // After the Frame1 click, Stop and Start do nothing, so Text1's 50 is ignored. One tick
        // plus two ticks at 100 ms make 3.
        QTest::newRow("Frame1 leaves the timer running and Start, Stop inert")
            << QStringList { "button 103", "clock 100", "click Frame1", "button 102", "text Text1 50", "button 103", "clock 200" }
            << QStringList { "50", Tick, counted(3) } << "red" << 100;
        // The event item sets the count back to 0 after three ticks. The fourth tick then counts 1
        // but paints blue, because the colours alternate independently of the count.
        QTest::newRow("the event item zeroes the count, the timer runs on")
            << QStringList { "button 103", "clock 300", "click Frame1", "item 1", "clock 100" }
            << QStringList { "100", Tick, counted(1) } << "blue" << 100;
        // Under usage example 52 the five further ticks leave the fields as the first tick left
        // them.
        QTest::newRow("another usage example: ticks change nothing")
            << QStringList { "button 103", "clock 100", "item 52", "clock 500" } << QStringList { "100", Tick, counted(1) }
            << "red" << 100;
        // Selecting item 51 again resumes counting: 1 becomes 2, and the circle is blue.
        QTest::newRow("the basic example again: ticks count on")
            << QStringList { "button 103", "clock 100", "item 52", "clock 500", "item 51", "clock 100" }
            << QStringList { "100", Tick, counted(2) } << "blue" << 100;
        QTest::newRow("Reset stops, erases and zeroes")
            << QStringList { "button 103", "clock 300", "button 101", "clock 500" } << QStringList { "100", "", "" } << "none" << -1;
        // Reset zeroes the count but not the colour: the tick before it was red, so the next tick
        // is blue.
        QTest::newRow("after Reset the colours alternate on")
            << QStringList { "button 103", "clock 100", "button 101", "button 103", "clock 100" }
            << QStringList { "100", Tick, counted(1) } << "blue" << 100;
        // The typed character lands before the count text that the last tick wrote.
        QTest::newRow("typing into a result field changes that field only")
            << QStringList { "button 103", "clock 100", "char Text3 x" } << QStringList { "100", Tick, "x" + counted(1) } << "red" << 100;
    }
    void scenarios()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fields);
        QFETCH(QString, circle);
        QFETCH(int, interval);
        for (const QString& a : actions)
            act(*form, a);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(form->Text(i).text(), fields[i - 1]);
        QCOMPARE(circleColour(*form), circle);
        // Same folding as the interval column: -1 while disabled, otherwise the Interval.
        QCOMPARE(form->Timer10.enabled() ? form->Timer10.interval() : -1, interval);
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }

    // A bad interval shows the error box and leaves the timer as it was, running or stopped.
    void badIntervals_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("running");
        // An interval with no number gives error 13, a value out of range gives 380, and a value
        // beyond a Long gives 6.
        QTest::newRow("no number") << "abc" << 13 << false;
        QTest::newRow("no number, while running") << "1,5x" << 13 << true;
        QTest::newRow("negative") << "-1" << 380 << true;
        QTest::newRow("past 65535") << "65536" << 380 << false;
        // Rounding half to even turns 65535.5 into 65536, one past the limit, so error 380 is
        // raised.
        QTest::newRow("65535.5 rounds to even, past the range") << "65535.5" << 380 << true;
        QTest::newRow("beyond a Long") << "3000000000" << 6 << true;
    }
    void badIntervals()
    {
        QFETCH(QString, interval);
        QFETCH(int, error);
        QFETCH(bool, running);
        // Running rows start at the design 100 ms first, so the later checks show that the failed
        // Start kept it.
        if (running)
            act(*form, "button 103");
        act(*form, "text Text1 " + interval);
        act(*form, "button 103");
        QCOMPARE(vb::shownErrors().size(), size_t(1));
        QCOMPARE(vb::shownErrors().front().number, error);
        QVERIFY(stand->boxes().prompts().front().startsWith(QStringLiteral("実行時エラー '%1':").arg(error)));
        // The timer is enabled with a positive interval exactly when it was running before the bad
        // Start.
        QCOMPARE(form->Timer10.enabled() && form->Timer10.interval() > 0, running);
        if (running)
            QCOMPARE(form->Timer10.interval(), 100);
        // One more 100 ms gives a tick only if the timer survived.
        act(*form, "clock 100");
        QCOMPARE(form->tickCount(), running ? 1L : 0L);
    }

    // FillColor is compared raw: the design value is a system colour, not red, so the first tick
    // after the start is red; the alternation runs on from there.
    void fillColourSequence()
    {
        // An interval of 10 makes each "clock 10" exactly one tick.
        act(*form, "text Text1 10");
        act(*form, "button 103");
        QList<uint32_t> seen;
        for (int i = 0; i < 3; ++i) {
            act(*form, "clock 10");
            seen << form->fillColor();
        }
        // Colours use the layout whose low byte is red, so 0x000000FF is red and 0x00FF0000 is
        // blue: red, blue, red.
        QCOMPARE(seen, (QList<uint32_t> { 0x000000FF, 0x00FF0000, 0x000000FF }));
        QCOMPARE(form->fillStyle(), 0);
    }

private:
    std::unique_ptr<vb::ManualClock> clock;
};

// QTEST_MAIN creates the application and runs every private slot, with init and cleanup around
// each one.
QTEST_MAIN(ClockwatchTest)
#include "test_clockwatch.moc"
