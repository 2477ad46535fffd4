// The lesson frame: the skeleton for every deliverable, the start-up sequences, Reset, Explain,
// the event-items frame and the general notes.
#include "lessonform.h"
#include "testsupport.h"

#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTest>

using namespace lesson;

namespace {

// The eighteen rows of the lesson frame, written out here as the lessons' window descriptions give
// them, apart from the frame's own table. Widths are twips in item order, "x" repeating a width and
// "/" starting column 2; buttons are "number:Left,Width"; events are the item captions in order.
struct Row {
    // Key that rowOf matches and that frameValues and the test data rows are named by; it is also
    // the expected title caption and, apart from clockwatch, the window caption.
    const char* deliverable;
    // Expected Left of Label(100), the title label.
    double titleLeft;
    // Compared with place(form.Frame1), so the order must stay Top, Left, Width, Height, the order
    // place returns.
    std::array<double, 4> frame1; // Top, Left, Width, Height in lesson units
    // count is the number of event items, and both the parsed widths and the expanded event
    // captions must have that many; column1 is how many stand in column 1; step is the Top spacing
    // inside a column, so embedwatch's items sit at 400, 700, 1000 and so on.
    int count, column1, step;
    // Parsed by itemWidths; the number of widths before the "/" must equal column1.
    const char* widths;
    // Expected place of Frame2, in the same order as frame1.
    std::array<double, 4> frame2;
    // Left and Width shared by all five usage items Option51 to Option55.
    int usageLeft, usageWidth;
    // Tops of Option51 to Option55 in that order; each of those items is 180 high.
    std::array<int, 5> usageTops;
    // Top shared by the row buttons and by the lesson-added buttons built in
    // captionsFitTheirItems.
    double buttonTop;
    // Space-separated "number:Left,Width" entries; a missing 104 means the form has no Command104,
    // and a missing 101 to 103 means that button is parked.
    const char* buttons;
    // Compared exactly with Command103's caption, so a leading blank or a full-width blank counts.
    const char* explainCaption;
    // Single-space separated, and each "OLE" token stands for the six captions of Ole6.
    const char* events;
};

// The row most lessons share: from left to right 104, 102, 103, 101, each 60 wide and 65 apart.
const char* const Standard = "104:370,60 102:435,60 103:500,60 101:565,60";
// The six captions one "OLE" token expands to in eventCaptions.
const char* const Ole6 = "OLECompleteDrag OLEDragDrop OLEDragOver OLEGiveFeedback OLESetData OLEStartDrag";

// Built once, on the first call, as a function-local static, so the references rowOf returns stay
// valid for the whole run.
const std::vector<Row>& rows()
{
    static const std::vector<Row> all = {
        { "embedwatch", 240, { 50, 30, 200, 240 }, 16, 10, 300, "1250x10/1250x6", { 50, 250, 90, 57 }, 200, 1000,
          { 400, 1000, 1000, 1300, 1600 }, 440, "102:370,70 103:460,70 101:550,70", "説明",
          "Click DblClick DragDrop DragOver GotFocus KeyDown KeyPress KeyUp LostFocus MouseDown MouseMove MouseUp ObjectMove Resize Updated Validate" },
        { "canvaswatch", 220, { 50, 20, 220, 290 }, 26, 13, 300, "1200x13/1700x13", { 50, 247, 90, 65 }, 150, 1000,
          { 400, 1000, 1700, 1300, 1600 }, 440, Standard, " Excelの起動",
          "Change Click DblClick DragDrop DragOver GotFocus KeyDown KeyPress KeyUp LinkClose LinkError LinkNotify LinkOpen "
          "LostFocus MouseDown MouseMove MouseUp OLE Paint Resize Validate" },
        { "typewatch", 230, { 50, 20, 220, 290 }, 24, 13, 300, "1200x13/1700x11", { 50, 250, 87, 125 }, 120, 1100,
          { 300, 600, 900, 1200, 1500 }, 430, "104:370,60 103:435,60 102:500,60 101:565,60", "Excelの起動",
          "Change Click DblClick DragDrop DragOver GotFocus KeyDown KeyPress KeyUp LinkClose LinkError LinkNotify LinkOpen "
          "LostFocus MouseDown MouseMove MouseUp OLE Validate" },
        { "windowwatch", 260, { 50, 20, 220, 295 }, 31, 16, 250, "1250x16/1700x15", { 50, 250, 90, 57 }, 200, 1000,
          { 400, 1000, 1000, 1300, 1600 }, 440, "104:415,50 102:470,50 103:525,50 101:580,50", "Excelの　起動",
          "Activate Click DblClick Deactivate DragDrop DragOver GotFocus Initialize KeyDown KeyPress KeyUp LinkClose "
          "LinkError LinkExecute LinkOpen Load LostFocus MouseDown MouseMove MouseUp OLE Paint QueryUnload Resize "
          "Terminate Unload" },
        { "captionwatch", 240, { 50, 20, 220, 240 }, 18, 10, 300, "1250,1200x8,1250/1200,1700x7", { 50, 250, 90, 57 },
          170, 1000, { 400, 1000, 1000, 1300, 1600 }, 440, Standard, "Excelの起動",
          "Change Click DblClick DragDrop DragOver LinkClose LinkError LinkNotify LinkOpen MouseDown MouseMove MouseUp OLE" },
        { "docwatch", 210, { 50, 20, 220, 275 }, 22, 12, 300, "1250x12/1700x10", { 50, 250, 90, 57 }, 170, 1000,
          { 400, 1000, 1000, 1300, 1600 }, 440, Standard, "説明",
          "Click DblClick DragDrop DragOver GotFocus KeyDown KeyPress KeyUp LostFocus MouseDown MouseMove MouseUp OLE "
          "PathChange PatternChange Scroll Validate" },
        { "pickwatch", 230, { 50, 20, 220, 275 }, 21, 12, 300, "1250,1200x7,1250,1200,1250,1200/1700x9",
          { 50, 250, 90, 57 }, 170, 1000, { 400, 1000, 1000, 1300, 1600 }, 440, Standard, "説明",
          "Click DblClick DragDrop DragOver GotFocus ItemCheck KeyDown KeyPress KeyUp LostFocus MouseDown MouseMove "
          "MouseUp OLE Scroll Validate" },
        { "folderwatch", 220, { 50, 20, 220, 240 }, 20, 10, 300, "1250x10/1700x10", { 50, 250, 90, 57 }, 170, 1000,
          { 400, 1000, 1000, 1300, 1600 }, 440, Standard, "説明",
          "Change Click DragDrop DragOver GotFocus KeyDown KeyPress KeyUp LostFocus MouseDown MouseMove MouseUp OLE "
          "Scroll Validate" },
        { "radiowatch", 210, { 50, 20, 220, 240 }, 19, 10, 300, "1250,1200x7,1250x2/1700x9", { 50, 250, 90, 57 }, 170,
          1000, { 400, 1000, 1000, 1300, 1600 }, 440, Standard, "説明",
          "Click DblClick DragDrop DragOver GotFocus KeyDown KeyPress KeyUp LostFocus MouseDown MouseMove MouseUp OLE Validate" },
        { "pushwatch", 200, { 50, 20, 220, 240 }, 17, 10, 300, "1250,1200x7,1250,1200/1200,1700x6", { 50, 250, 90, 57 },
          150, 1000, { 400, 1000, 1000, 1300, 1600 }, 440, Standard, "説明",
          "Click DragDrop DragOver GotFocus KeyDown KeyPress KeyUp LostFocus MouseDown MouseMove MouseUp OLE" },
        { "markwatch", 220, { 50, 20, 220, 240 }, 18, 10, 300, "1250,1200x7,1250,1200/1200,1700x7", { 50, 250, 90, 57 },
          170, 1000, { 400, 1000, 1000, 1300, 1600 }, 440, Standard, "説明",
          "Click DragDrop DragOver GotFocus KeyDown KeyPress KeyUp LostFocus MouseDown MouseMove MouseUp OLE Validate" },
        { "dropwatch", 220, { 50, 20, 220, 240 }, 19, 10, 300, "1250,1200x7,1250,1200/1200,1700x8", { 50, 250, 90, 57 },
          200, 1000, { 400, 1000, 1000, 1300, 1600 }, 440, Standard, "説明",
          "Change Click DblClick DragDrop DragOver DropDown GotFocus KeyDown KeyPress KeyUp LostFocus OLE Scroll Validate" },
        { "photowatch", 240, { 50, 50, 140, 255 }, 13, 13, 250, "1700x13", { 50, 230, 90, 65 }, 200, 1000,
          { 400, 700, 1400, 1300, 1600 }, 440, Standard, "説明",
          "Click DblClick DragDrop DragOver MouseDown MouseMove MouseUp OLE" },
        { "volumewatch", 210, { 50, 20, 220, 240 }, 16, 10, 300, "1200x8,1700,1400/1700x6", { 50, 250, 90, 57 }, 170,
          1000, { 400, 1000, 1000, 1300, 1600 }, 440, Standard, "説明",
          "Change DragDrop DragOver GotFocus KeyDown KeyPress KeyUp LostFocus OLE Scroll Validate" },
        { "groupwatch", 240, { 50, 50, 140, 270 }, 13, 13, 270, "1700x13", { 50, 220, 90, 57 }, 200, 1000,
          { 400, 1000, 1000, 1300, 1600 }, 440, Standard, "説明",
          "Click DblClick DragDrop DragOver MouseDown MouseMove MouseUp OLE" },
        { "tallslidewatch", 220, { 50, 50, 115, 240 }, 10, 10, 300, "1300x10", { 50, 220, 90, 57 }, 200, 1000,
          { 400, 1000, 1000, 1300, 1600 }, 440, "103:370,120 101:510,120", "説明",
          "Change DragDrop DragOver GotFocus KeyDown KeyPress KeyUp LostFocus Scroll Validate" },
        { "wideslidewatch", 210, { 50, 50, 115, 240 }, 10, 10, 300, "1300x10", { 50, 220, 90, 57 }, 200, 1000,
          { 400, 1000, 1000, 1300, 1600 }, 440, "103:370,120 101:510,120", "説明",
          "Change DragDrop DragOver GotFocus KeyDown KeyPress KeyUp LostFocus Scroll Validate" },
        { "clockwatch", 250, { 70, 50, 120, 70 }, 1, 1, 300, "1200", { 70, 210, 90, 57 }, 200, 1000,
          { 400, 1000, 1000, 1300, 1600 }, 440, "103:370,70 102:460,70 101:550,70", "スタート", "Timer" },
    };
    return all;
}

// Linear search by name; an unknown name aborts the run rather than returning a reference to
// nothing.
const Row& rowOf(const QString& deliverable)
{
    for (const Row& r : rows())
        if (deliverable == QLatin1String(r.deliverable))
            return r;
    // qFatal does not return, so the function needs no return after the loop.
    qFatal("no row for %s", qPrintable(deliverable));
}

// "1250,1200x7/1700x2" -> the widths in item order, and how many stand in column 1.
std::pair<std::vector<int>, int> itemWidths(const QString& text)
{
    // Example "1250,1200x7/1700x2": the run "1250" adds one 1250, "1200x7" adds seven 1200s,
    // column1 becomes 8, then "1700x2" adds two 1700s, giving ten widths.
    std::vector<int> widths;
    // Stays -1 until the first column is done, so only the first column sets it.
    int column1 = -1;
    const QStringList columns = text.split('/');
    for (const QString& column : columns) {
        for (const QString& run : column.split(',')) {
            const QStringList parts = run.split('x');
            // parts.value(1, "1") makes a run without "x" count once; insert adds that many copies
            // of the width.
            widths.insert(widths.end(), size_t(parts.value(1, "1").toInt()), parts[0].toInt());
        }
        // With no "/" the only column is column 1, so column1 equals the total, as in "1700x13"
        // giving 13 or clockwatch's "1200" giving 1.
        if (column1 < 0)
            column1 = int(widths.size());
    }
    return { widths, column1 };
}

QStringList eventCaptions(const Row& r)
{
    QStringList out;
    // photowatch's seven plain captions plus the six from "OLE" give its count of 13.
    for (const QString& e : QString::fromUtf8(r.events).split(' '))
        out << (e == "OLE" ? QString::fromLatin1(Ole6).split(' ') : QStringList { e });
    return out;
}

// A button a lesson adds to the frame's button row, with its caption.
struct RowButton {
    // Forms the object name "Command<number>" the button is created with.
    int number;
    // Lesson units; the Top comes from the row's buttonTop and the height is fixed at 30.
    double left, width;
    const char* caption;
};

// Only windowwatch adds a button, Command106; every other deliverable adds none. The probe lesson
// does not create these, so captionsFitTheirItems builds them itself.
std::vector<RowButton> lessonRowButtons(const QString& deliverable)
{
    if (deliverable == QLatin1String("windowwatch"))
        return { { 106, 360, 50, "Form2を  開く" } };
    return {};
}

// A lesson that only records what the frame asks of it.
class ProbeLesson : public LessonForm {
public:
    // With no captions given, the immediately invoked lambda names the items "Item1" to "ItemN"
    // from v.itemCount; it captures by reference and runs before the base is constructed, while v
    // is still alive.
    explicit ProbeLesson(const FrameValues& v, QStringList captions = {})
        : LessonForm(v, captions.isEmpty() ? [&] {
            QStringList c;
            for (int i = 1; i <= v.itemCount; ++i)
                c << QStringLiteral("Item%1").arg(i);
            return c;
        }() : captions)
    {
        // Each item's Click selects it, logs, then shows its explanation, so the log shows the
        // order in which the frame raises item Clicks relative to ResetLesson.
        for (int n = 1; n <= v.itemCount; ++n)
            Option(n).Click = [this, n] {
                Option(n).setValue(true);
                log << QStringLiteral("Option%1.Click").arg(n);
                ShowEventExplanation();
            };
        // Only logged; tests that compare the log remove these entries, because how often Option51
        // is clicked is not under test.
        Option(51).Click = [this] { log << "Option51.Click"; };
        // Logs only the pane's first line, the text before the first CRLF, so "pane:explanation 1"
        // and "pane:[pushwatch]について" identify what was written.
        Text(200).Change = [this] { log << "pane:" + Text(200).text().section("\r\n", 0, 0); };
    }
    void ResetLesson() override { log << "ResetLesson"; }
    // Writes the explanation of the selected item among 1 to eventItemCount; with none selected
    // the pane keeps its text. The trailing CRLF and three blanks match the general notes' ending.
    void ShowEventExplanation() override
    {
        for (int n = 1; n <= eventItemCount(); ++n)
            if (Option(n).value())
                Text(200).setText(QStringLiteral("explanation %1\r\n   ").arg(n));
    }
    QStringList log;
};

// pushwatch's values with only the start-up sequence replaced.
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
    // A fresh Stand for each test function; exitEndsTheProgram reads its ended() flag, and cleanup
    // drops it so the next test starts unended.
    void init() { stand = std::make_unique<testing::Stand>(); }
    void cleanup() { stand.reset(); }

    void startUpSequences_data()
    {
        QTest::addColumn<int>("sequence");
        QTest::addColumn<QStringList>("expected");
        // A: reset, then the general notes in the pane, then the first item's Click and its
        // explanation.
        QTest::newRow("A")
            << int(StartUp::A)
            << QStringList { "ResetLesson", "pane:[pushwatch]について", "Option1.Click", "pane:explanation 1" };
        // B: as A but without the general notes.
        QTest::newRow("B") << int(StartUp::B) << QStringList { "ResetLesson", "Option1.Click", "pane:explanation 1" };
        // C: the first item's Click and explanation come before the reset.
        QTest::newRow("C") << int(StartUp::C) << QStringList { "Option1.Click", "pane:explanation 1", "ResetLesson" };
    }
    void startUpSequences()
    {
        QFETCH(int, sequence);
        QFETCH(QStringList, expected);
        ProbeLesson form(rowWith(StartUp(sequence)));
        form.load();
        // Entries before the anchor, the first ResetLesson for A and B or the first Option1.Click
        // for C, are dropped; entries after the expected ones would make the comparison fail.
        QCOMPARE(form.log.mid(form.log.indexOf(sequence == int(StartUp::C) ? "Option1.Click" : "ResetLesson")), expected);
        // Whatever the sequence, the form ends with Option1 and Option51 selected and the first
        // item's explanation in the pane.
        QVERIFY(form.Option(1).value());
        QVERIFY(form.Option(51).value());
        QCOMPARE(form.Text(200).text(), QStringLiteral("explanation 1\r\n   "));
    }

    void markwatchSelectsItsFirstItemDuringLayout()
    {
        ProbeLesson form(frameValues("markwatch"));
        form.load();
        // Removing the usage item's Clicks leaves the first entry as the first item's own Click.
        form.log.removeAll("Option51.Click");
        // Option1 is off at creation, so the layout's selection raises its Click before the start-up sequence.
        QCOMPARE(form.log.first(), QStringLiteral("Option1.Click"));
        // Exactly two: one raised by the layout's selection and one by the start-up sequence.
        QCOMPARE(form.log.count("Option1.Click"), 2);
    }

    void resetRunsTheFirstItemOnceOrTwice_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("expected");
        // With Option1 already selected the reset runs it once, after ResetLesson.
        QTest::newRow("first item selected") << 1 << QStringList { "ResetLesson", "Option1.Click", "pane:explanation 1" };
        // With another item selected, Option1 is clicked before ResetLesson and again after it,
        // and the second Click adds no pane entry.
        QTest::newRow("another item selected")
            << 5 << QStringList { "Option1.Click", "pane:explanation 1", "ResetLesson", "Option1.Click" };
    }
    void resetRunsTheFirstItemOnceOrTwice()
    {
        QFETCH(int, selected);
        QFETCH(QStringList, expected);
        ProbeLesson form(frameValues("pushwatch"));
        form.load();
        // Moving the selection off the defaults and overwriting the pane gives the reset something
        // to restore.
        form.Option(selected).setValue(true);
        form.Option(52).setValue(true);
        form.Text(200).setText("other");
        // Drops the load-time entries so only the reset's entries are compared.
        form.log.clear();
        // Command101 is the button whose Click is under test as the reset.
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
        // 23 lines means 22 breaks, and the last line is three blanks.
        QCOMPARE(lines.size(), 23);
        QCOMPARE(lines.last(), QStringLiteral("   "));
        // Equal counts of CRLF, CR and LF prove that every break is a CRLF, with no lone CR or LF.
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
        // A click three pixels in from Frame1's bottom-right corner lands on the frame itself, not
        // on an item.
        QWidget* frame = testing::widget(form.widget(), "Frame1");
        testing::click(frame, QPoint(frame->width() - 3, frame->height() - 3));
        // The frame click shows the notes but leaves the selected item and Text(1) as they were.
        QVERIFY(form.Text(200).text().startsWith(QStringLiteral("[pushwatch]について\r\n")));
        QVERIFY(form.Option(4).value());
        QCOMPARE(form.Text(1).text(), QStringLiteral("kept"));
        form.Text(200).setText("other");
        testing::click(testing::widget(form.widget(), "Command103"));
        // A real click on Command103 gives exactly generalNotes(), even after the pane was
        // overwritten.
        QCOMPARE(form.Text(200).text(), form.generalNotes());
    }

    void exitEndsTheProgram()
    {
        ProbeLesson form(frameValues("pushwatch"));
        form.Show();
        // Command100 is the Exit button; its click must end the program through the Stand.
        testing::click(testing::widget(form.widget(), "Command100"));
        QVERIFY(stand->ended());
    }

    void everyDeliverableLaysOut_data()
    {
        QTest::addColumn<QString>("deliverable");
        // Every frame value needs a table row, and the counts must match, for the data rows to
        // cover all deliverables.
        QCOMPARE(allFrameValues().size(), rows().size());
        for (const Row& r : rows())
            QTest::newRow(r.deliverable) << QString::fromUtf8(r.deliverable);
    }
    void everyDeliverableLaysOut()
    {
        QFETCH(QString, deliverable);
        const Row& r = rowOf(deliverable);
        const auto [widths, column1] = itemWidths(QString::fromLatin1(r.widths));
        const QStringList events = eventCaptions(r);
        // The table's own consistency is checked first, so a mistyped row fails before the form's
        // layout is compared.
        QCOMPARE(int(widths.size()), r.count);
        QCOMPARE(column1, r.column1);
        QCOMPARE(int(events.size()), r.count);
        ProbeLesson form(frameValues(deliverable), events);
        form.load();
        // Loading must show no errors.
        QCOMPARE(vb::shownErrors().size(), size_t(0));
        QCOMPARE(form.caption(), deliverable == "clockwatch" ? QStringLiteral("Form1") : deliverable);
        QCOMPARE(form.Label(100).caption(), deliverable);
        QCOMPARE(form.Label(100).left(), r.titleLeft);
        // Returns Top, Left, Width, Height, the order of the Row arrays.
        const auto place = [](vb::Control& c) { return std::array<double, 4> { c.top(), c.left(), c.width(), c.height() }; };
        QCOMPARE(place(form.Frame1), r.frame1);
        QCOMPARE(place(form.Frame2), r.frame2);
        QCOMPARE(form.eventItemCount(), r.count);
        // The grid: column 1 at 200, column 2 at 1500 twips, Tops 400 + k * step.
        for (int n = 1; n <= r.count; ++n) {
            // Worked example, embedwatch with column1 10 and step 300: Option10 has k 9, Top 3100,
            // Left 200; Option11 has k 0, Top 400, Left 1500.
            const bool first = n <= r.column1;
            const int k = first ? n - 1 : n - 1 - r.column1;
            // Width comes from the parsed widths; Option1 is 195 high and every other item 180.
            QCOMPARE(place(form.Option(n)), (std::array<double, 4> { 400.0 + k * r.step, first ? 200.0 : 1500.0,
                                                                     double(widths[size_t(n - 1)]), n == 1 ? 195.0 : 180.0 }));
            QCOMPARE(form.Option(n).caption(), events[n - 1]);
        }
        // The five usage items Option51 to Option55 share Left, Width and height and differ only
        // in Top.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(place(form.Option(51 + i)), (std::array<double, 4> { double(r.usageTops[size_t(i)]), double(r.usageLeft),
                                                                          double(r.usageWidth), 180.0 }));
        const QStringList buttons = QString::fromLatin1(r.buttons).split(' ');
        for (int number : { 101, 102, 103, 104 }) {
            // Finds the "number:" entry; for example, tallslidewatch has no 102 entry, so
            // Command102 must be parked.
            const QStringList b = buttons.filter(QStringLiteral("%1:").arg(number));
            // embedwatch, tallslidewatch, wideslidewatch and clockwatch list no 104, so their
            // forms must not have that control at all.
            if (number == 104 && b.isEmpty()) {
                QVERIFY(!form.hasControl("Command104"));
                continue;
            }
            if (b.isEmpty()) { // a button the row parks
                QCOMPARE(form.Command(number).top(), Parked);
                continue;
            }
            // "102:370,70" gives Left 370 and Width 70; every row button is 30 high.
            const QStringList lw = b[0].section(':', 1).split(',');
            QCOMPARE(place(form.Command(number)), (std::array<double, 4> { r.buttonTop, lw[0].toDouble(), lw[1].toDouble(), 30.0 }));
        }
        QCOMPARE(form.Command(103).caption(), QString::fromUtf8(r.explainCaption));
        // The Exit button, its caption, the version text and the home-address prefix are the same
        // in every row.
        QCOMPARE(place(form.Command(100)), (std::array<double, 4> { 485, 2, 50, 20 }));
        QCOMPARE(form.Command(100).caption(), QStringLiteral("終了"));
        QCOMPARE(form.Text(110).text(), QStringLiteral("  V2.0"));
        QVERIFY(form.Text(100).text().startsWith(QStringLiteral(" \u3000Zelvorin-ソフト\u3000ホームアドレス\u3000=  ")));
        QVERIFY(form.generalNotes().startsWith("[" + deliverable + QStringLiteral("]について\r\n")));
    }

    // Every event item's caption fits the space its button leaves beside the mark, and every
    // caption of the button row and of Exit shows whole in its button (wrapped at a blank where one
    // line is too wide), in the run-time's font, in all eighteen rows (the home-address and version
    // lines are cut on purpose).
    void captionsFitTheirItems_data()
    {
        // 18 rows times two screen sizes give 36 cases.
        QTest::addColumn<QString>("deliverable");
        QTest::addColumn<QSize>("screen");
        for (const Row& r : rows())
            for (const QSize screen : { QSize(1024, 768), QSize(1280, 1024) })
                QTest::addRow("%s %dx%d", r.deliverable, screen.width(), screen.height())
                    << QString::fromUtf8(r.deliverable) << screen;
    }
    void captionsFitTheirItems()
    {
        QFETCH(QString, deliverable);
        QFETCH(QSize, screen);
        // The real event captions are passed, since the probe's "ItemN" names would fit trivially.
        ProbeLesson form(frameValues(deliverable), eventCaptions(rowOf(deliverable)));
        // The lesson-added buttons are owned here and destroyed at the end of the test, after the
        // form has been shown and measured.
        std::vector<std::unique_ptr<vb::CommandButton>> own;
        for (const RowButton& b : lessonRowButtons(deliverable)) {
            own.push_back(std::make_unique<vb::CommandButton>(&form, QStringLiteral("Command%1").arg(b.number)));
            own.back()->move(b.left, rowOf(deliverable).buttonTop, b.width, 30);
            own.back()->setCaption(QString::fromUtf8(b.caption));
        }
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
        // The window as the Load handler sizes it on that screen.
        form.setWindowWidth(screen.width() * vb::Screen::twipsPerPixelX() * 19 / 20);
        form.setWindowHeight(screen.height() * vb::Screen::twipsPerPixelY() * 18 / 20);
        for (int n = 1; n <= form.eventItemCount(); ++n) {
            auto* button = qobject_cast<QRadioButton*>(form.Option(n).widget());
            QVERIFY(button);
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            // The space is the radio button's contents rect; the caption's single-line advance
            // width must not exceed it.
            const QRect space = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
            const int needed = button->fontMetrics().horizontalAdvance(button->text());
            QVERIFY2(needed <= space.width(), qPrintable(QStringLiteral("%1 \"%2\": %3 px of text in %4 px")
                                                            .arg(form.Option(n).displayName(), button->text())
                                                            .arg(needed).arg(space.width())));
        }
        // Exit is always checked; row buttons only when present and not parked; then the
        // lesson-added ones.
        std::vector<vb::CommandButton*> buttons { &form.Command(100) };
        for (int number : { 101, 102, 103, 104 })
            if (form.hasControl(QStringLiteral("Command%1").arg(number)) && form.Command(number).top() != Parked)
                buttons.push_back(&form.Command(number));
        for (auto& b : own)
            buttons.push_back(b.get());
        for (vb::CommandButton* c : buttons) {
            auto* button = qobject_cast<QPushButton*>(c->widget());
            QVERIFY(button);
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect space = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            // The text rect centred in the contents rect must lie inside it, so nothing is
            // clipped.
            const QRect needed = button->fontMetrics().boundingRect(space, Qt::AlignCenter, button->text());
            // Removing blanks, newlines and full-width blanks lets the shown text differ from the
            // caption only by where it was wrapped.
            const auto words = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("[ \\n\u3000]"))); };
            QVERIFY2(space.contains(needed) && words(button->text()) == words(c->caption()),
                     qPrintable(QStringLiteral("%1 \"%2\" shown as \"%3\": %4x%5 px of text in %6x%7 px")
                                    .arg(c->displayName(), c->caption(), button->text())
                                    .arg(needed.width()).arg(needed.height()).arg(space.width()).arg(space.height())));
        }
        // The measurements only mean something in this font, so the application font is checked
        // too.
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("IPAGothic"));
    }

    void windowIsScreenRelative()
    {
        ProbeLesson form(frameValues("pushwatch"));
        form.load();
        // One pixel's worth of twips, since the window size is rounded to whole pixels.
        const double tolerance = vb::Screen::twipsPerPixelY();
        QVERIFY(qAbs(form.windowHeight() - vb::Screen::height() * 18 / 20) <= tolerance);
        QVERIFY(qAbs(form.windowWidth() - vb::Screen::width() * 19 / 20) <= tolerance);
        // The scale is fixed at 655 by 510 lesson units whatever the screen; Exit at Top 485 and
        // Height 20 ends at 505, inside it.
        QCOMPARE(form.scaleWidth(), 655.0);
        QCOMPARE(form.scaleHeight(), 510.0);
    }

private:
    std::unique_ptr<testing::Stand> stand;
};

// QTEST_MAIN supplies main, creates the application and runs every private slot of FrameTest.
QTEST_MAIN(FrameTest)
#include "test_frame.moc"
