// The lesson frame: the skeleton for every deliverable, the start-up sequences, Reset, Explain,
// the event-items frame and the general notes.
#include "lessonform.h"
#include "testsupport.h"

#include <QTest>

using namespace lesson;

namespace {

// A lesson that only records what the frame asks of it.
class ProbeLesson : public LessonForm {
public:
    explicit ProbeLesson(const FrameValues& v)
        : LessonForm(v, [&] {
            QStringList c;
            for (int i = 1; i <= v.itemCount; ++i)
                c << QStringLiteral("Item%1").arg(i);
            return c;
        }())
    {
        for (int n = 1; n <= v.itemCount; ++n)
            Option(n).Click = [this, n] {
                Option(n).setValue(true);
                log << QStringLiteral("Option%1.Click").arg(n);
                ShowEventExplanation();
            };
        Option(51).Click = [this] { log << "Option51.Click"; };
        Text(200).Change = [this] { log << "pane:" + Text(200).text().section("\r\n", 0, 0); };
    }
    void ResetLesson() override { log << "ResetLesson"; }
    void ShowEventExplanation() override
    {
        for (int n = 1; n <= eventItemCount(); ++n)
            if (Option(n).value())
                Text(200).setText(QStringLiteral("explanation %1\r\n   ").arg(n));
    }
    QStringList log;
};

FrameValues rowWith(StartUp s)
{
    FrameValues v = frameValues("pushwatch");
    v.startUp = s;
    return v;
}

} // namespace

class FrameTest : public QObject {
    Q_OBJECT
private slots:
    void init() { stand = std::make_unique<testing::Stand>(); }
    void cleanup() { stand.reset(); }

    void startUpSequences_data()
    {
        QTest::addColumn<int>("sequence");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("A")
            << int(StartUp::A)
            << QStringList { "ResetLesson", "pane:[pushwatch]について", "Option1.Click", "pane:explanation 1" };
        QTest::newRow("B") << int(StartUp::B) << QStringList { "ResetLesson", "Option1.Click", "pane:explanation 1" };
        QTest::newRow("C") << int(StartUp::C) << QStringList { "Option1.Click", "pane:explanation 1", "ResetLesson" };
    }
    void startUpSequences()
    {
        QFETCH(int, sequence);
        QFETCH(QStringList, expected);
        ProbeLesson form(rowWith(StartUp(sequence)));
        form.load();
        QCOMPARE(form.log.mid(form.log.indexOf(sequence == int(StartUp::C) ? "Option1.Click" : "ResetLesson")), expected);
        QVERIFY(form.Option(1).value());
        QVERIFY(form.Option(51).value());
        QCOMPARE(form.Text(200).text(), QStringLiteral("explanation 1\r\n   "));
    }

    void markwatchSelectsItsFirstItemDuringLayout()
    {
        ProbeLesson form(frameValues("markwatch"));
        form.load();
        form.log.removeAll("Option51.Click");
        // Option1 is off at creation, so the layout's selection raises its Click before the start-up sequence.
        QCOMPARE(form.log.first(), QStringLiteral("Option1.Click"));
        QCOMPARE(form.log.count("Option1.Click"), 2);
    }

    void resetRunsTheFirstItemOnceOrTwice_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first item selected") << 1 << QStringList { "ResetLesson", "Option1.Click", "pane:explanation 1" };
        QTest::newRow("another item selected")
            << 5 << QStringList { "Option1.Click", "pane:explanation 1", "ResetLesson", "Option1.Click" };
    }
    void resetRunsTheFirstItemOnceOrTwice()
    {
        QFETCH(int, selected);
        QFETCH(QStringList, expected);
        ProbeLesson form(frameValues("pushwatch"));
        form.load();
        form.Option(selected).setValue(true);
        form.Option(52).setValue(true);
        form.Text(200).setText("other");
        form.log.clear();
        vb::fire(form.Command(101).Click);
        form.log.removeAll("Option51.Click");
        QCOMPARE(form.log, expected);
        QVERIFY(form.Option(1).value());
        QVERIFY(form.Option(51).value());
    }

    void generalNotesExactly()
    {
        ProbeLesson form(frameValues("pushwatch"));
        form.load();
        vb::fire(form.Command(103).Click);
        const QString notes = form.Text(200).text();
        QVERIFY(notes.endsWith("\r\n   "));
        const QStringList lines = notes.split("\r\n");
        QCOMPARE(lines.size(), 23);
        QCOMPARE(lines.last(), QStringLiteral("   "));
        QCOMPARE(notes.count("\r\n"), 22);
        QCOMPARE(notes.count('\r'), 22);
        QCOMPARE(notes.count('\n'), 22);
        QCOMPARE(lines[0], QStringLiteral("[pushwatch]について"));
        QCOMPARE(lines[16], QStringLiteral("(注2)「リセット」キーは必ずしも全てを初期設定するものでは有りません"));
        QCOMPARE(lines[19], QStringLiteral("(注4)動作中、[イベントの項目]のフレームをクリックするとこの項が表示されます。"));
        QVERIFY(lines[20].startsWith(QStringLiteral("(注5)これらソフトの 入手先サイトは ")));
        QVERIFY(lines[20].endsWith(QStringLiteral(" です。")));
        QVERIFY(lines[20].contains(".example/"));
        QVERIFY(lines[4].startsWith("   - ") && lines[4].endsWith(QStringLiteral("等、たくさん市販されているの書物の補助としてご利用ください。")));
        // Twice in a row: the same text, nothing appended.
        vb::fire(form.Command(103).Click);
        QCOMPARE(form.Text(200).text(), notes);
    }

    void explainAndFrameClickShowNotesOnly()
    {
        ProbeLesson form(frameValues("pushwatch"));
        form.Show();
        form.Option(4).setValue(true);
        form.Text(1).setText("kept");
        QWidget* frame = testing::widget(form.widget(), "Frame1");
        testing::click(frame, QPoint(frame->width() - 3, frame->height() - 3));
        QVERIFY(form.Text(200).text().startsWith(QStringLiteral("[pushwatch]について\r\n")));
        QVERIFY(form.Option(4).value());
        QCOMPARE(form.Text(1).text(), QStringLiteral("kept"));
        form.Text(200).setText("other");
        testing::click(testing::widget(form.widget(), "Command103"));
        QCOMPARE(form.Text(200).text(), form.generalNotes());
    }

    void exitEndsTheProgram()
    {
        ProbeLesson form(frameValues("pushwatch"));
        form.Show();
        testing::click(testing::widget(form.widget(), "Command100"));
        QVERIFY(stand->ended());
    }

    void everyDeliverableLaysOut_data()
    {
        QTest::addColumn<QString>("deliverable");
        for (const FrameValues& v : allFrameValues())
            QTest::newRow(qPrintable(v.deliverable)) << v.deliverable;
    }
    void everyDeliverableLaysOut()
    {
        QFETCH(QString, deliverable);
        const FrameValues& v = frameValues(deliverable);
        QCOMPARE(int(v.itemWidths.size()), v.itemCount);
        ProbeLesson form(v);
        form.load();
        QCOMPARE(vb::shownErrors().size(), size_t(0));
        QCOMPARE(form.caption(), v.setsWindowCaption ? deliverable : QStringLiteral("Form1"));
        QCOMPARE(form.Label(100).caption(), deliverable);
        QCOMPARE(form.Label(100).left(), v.titleLeft);
        QCOMPARE(form.Frame1.height(), v.frame1Height);
        // The grid: column 1 at 200, column 2 at 1500 twips, Tops 400 + k * step.
        for (int n = 1; n <= v.itemCount; ++n) {
            const bool first = n <= v.column1Count;
            const int k = first ? n - 1 : n - 1 - v.column1Count;
            QCOMPARE(form.Option(n).left(), first ? 200.0 : 1500.0);
            QCOMPARE(form.Option(n).top(), 400.0 + k * v.itemStep);
            QCOMPARE(form.Option(n).height(), n == 1 ? 195.0 : 180.0);
        }
        if (v.plusPrevious[2] == 0)
            QCOMPARE(form.Option(53).top(), form.Option(52).top());
        QCOMPARE(form.Text(110).text(), QStringLiteral("  V2.0"));
        QVERIFY(form.Text(100).text().startsWith(QStringLiteral(" \u3000Zelvorin-ソフト\u3000ホームアドレス\u3000=  ")));
        QCOMPARE(form.hasControl("Command104"), v.hasOleButton);
        if (v.selectorFill != SelectorFill::None) {
            QCOMPARE(form.Combo(2).list(0), QStringLiteral("0-なし"));
            QCOMPARE(form.Combo(2).listCount(), v.autoModeInDropSelectors ? 3 : 2);
        }
        QVERIFY(form.generalNotes().startsWith("[" + deliverable + QStringLiteral("]について\r\n")));
    }

    void windowIsScreenRelative()
    {
        ProbeLesson form(frameValues("pushwatch"));
        form.load();
        const double tolerance = vb::Screen::twipsPerPixelY();
        QVERIFY(qAbs(form.windowHeight() - vb::Screen::height() * 18 / 20) <= tolerance);
        QVERIFY(qAbs(form.windowWidth() - vb::Screen::width() * 19 / 20) <= tolerance);
        QCOMPARE(form.scaleWidth(), 655.0);
        QCOMPARE(form.scaleHeight(), 510.0);
    }

private:
    std::unique_ptr<testing::Stand> stand;
};

QTEST_MAIN(FrameTest)
#include "test_frame.moc"
