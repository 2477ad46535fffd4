// A multi-line text box as assistive technology reads its text: where each character stands on
// the screen and which character stands at a point, as the box shows them, scrolled or not, with
// lines that wrap or run on.
#include "controls.h"
#include "form.h"
#include "testsupport.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>

using namespace vb;

namespace {

class TextForm : public Form {
public:
    TextForm() : Runs(this, "Runs", -1, true, 3), Wraps(this, "Wraps", -1, true, 2)
    {
        setWindowWidth(9000);
        setWindowHeight(7000);
        Scale(0, 0, 600, 400);
        Runs.move(10, 10, 250, 150);
        Wraps.move(300, 10, 250, 150);
    }
    TextBox Runs, Wraps;
};

// The offset in the box's text (a line break is one character there) of line `line`, column `column`.
int offsetOf(QPlainTextEdit* e, int line, int column)
{
    return e->document()->findBlockByNumber(line).position() + column;
}

} // namespace

class TextAccessTest : public QObject, public testing::ShownForm<TextForm> {
    Q_OBJECT
private slots:
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }

    void characterPlaces_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("lines that run on") << "Runs";
        QTest::newRow("lines that wrap") << "Wraps";
    }
    // Each line's characters stand one line below the previous line's; a character's place and the
    // character at that place agree; scrolling moves every character up by the lines scrolled.
    void characterPlaces()
    {
        QFETCH(QString, box);
        auto& t = *dynamic_cast<TextBox*>(controlOfWidget(testing::widget(form->widget(), box)));
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << QStringLiteral("行%1 abc def").arg(i);
        t.setText(lines.join(QStringLiteral("\r\n")));
        auto* e = static_cast<QPlainTextEdit*>(t.widget());
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(e)->textInterface();
        QVERIFY(text);
        const QRect viewport(e->viewport()->mapToGlobal(QPoint(0, 0)), e->viewport()->size());

        const QRect first = text->characterRect(offsetOf(e, 0, 0));
        const int lineStep = text->characterRect(offsetOf(e, 1, 0)).top() - first.top();
        QVERIFY(lineStep > 0);
        QVERIFY(viewport.contains(first.topLeft()));
        for (int line = 0; line < 5; ++line) {
            for (int column : { 0, 1, 5 }) {
                const int offset = offsetOf(e, line, column);
                const QRect r = text->characterRect(offset);
                QCOMPARE(r.top(), first.top() + line * lineStep);
                QVERIFY(r.width() > 0 && r.height() > 0);
                QCOMPARE(text->offsetAtPoint(r.center()), offset);
            }
        }
        QVERIFY(text->characterRect(offsetOf(e, 0, 1)).left() > first.left());

        // Scrolled by three lines, the fourth line is the first shown and the first ones stand above.
        e->verticalScrollBar()->setValue(3);
        const QRect shownFirst = text->characterRect(offsetOf(e, 3, 0));
        QVERIFY(qAbs(shownFirst.top() - first.top()) < lineStep / 2);
        QCOMPARE(text->characterRect(offsetOf(e, 5, 1)).top(), shownFirst.top() + 2 * lineStep);
        QCOMPARE(text->characterRect(offsetOf(e, 0, 0)).top(), shownFirst.top() - 3 * lineStep);
        QCOMPARE(text->offsetAtPoint(first.center()), offsetOf(e, 3, 0));
        const QRect later = text->characterRect(offsetOf(e, 6, 5));
        QCOMPARE(text->offsetAtPoint(later.center()), offsetOf(e, 6, 5));
        // Outside the box no character stands.
        QCOMPARE(text->offsetAtPoint(viewport.bottomRight() + QPoint(5, 5)), -1);
    }

    // A paragraph too long for the box wraps: its later part stands on the next line, and the
    // paragraph after it below that.
    void wrappedParagraph()
    {
        TextBox& t = form->Wraps;
        t.setText(QString(120, QLatin1Char('x')) + QStringLiteral("\r\nnext"));
        auto* e = static_cast<QPlainTextEdit*>(t.widget());
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(e)->textInterface();
        const QRect start = text->characterRect(0);
        const QRect end = text->characterRect(119);
        QVERIFY(end.top() > start.top());
        QCOMPARE(text->offsetAtPoint(end.center()), 119);
        const QRect next = text->characterRect(121);
        QVERIFY(next.top() > end.top());
        QCOMPARE(text->offsetAtPoint(next.center()), 121);
        QCOMPARE(text->text(121, 125), QStringLiteral("next"));
    }
};

QTEST_MAIN(TextAccessTest)
#include "test_textaccess.moc"
