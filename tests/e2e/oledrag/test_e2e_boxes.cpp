// The run-time's own boxes under a real X server, with real keys and mouse (xdotool): what a person
// types into the open dialog reaches it also while the dialog's completion list is open, and a drop
// from another program is answered with what the lesson really did with it.
#include "lessonprocess.h"

namespace {

using namespace e2e;

// Waits until the program's open box has the text field `edit`; its place, empty when none came.
QJsonArray waitForEdit(Program& p, const QString& edit)
{
    QJsonArray r;
    (void)QTest::qWaitFor([&] {
        r = p.request("dump")["box"].toObject()["edits"].toObject()[edit].toArray();
        return !r.isEmpty();
    }, 10000);
    return r;
}

QString pictureOf(const QJsonObject& report, const QString& name)
{
    return report["pictures"].toObject()[name].toString();
}

} // namespace

class E2eBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server (./test runs these under Xvfb)");
        if (QProcess::execute("xdotool", { "version" }) != 0)
            QSKIP("needs xdotool");
    }

    // canvaswatch's Change item: a click on Picture20(0) opens the open dialog in the data folder's
    // "windows"; a person clicks its file-name field and types. The first letter opens the field's
    // completion list, a window of its own; every further key must still reach the dialog.
    void typingIntoTheOpenDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("keys"); // pressed after the name
        QTest::addColumn<QString>("error");    // the error box's first line, empty for none
        QTest::addColumn<bool>("loaded");
        QTest::newRow("an icon") << "hello.ico" << QStringList { "Return" } << "" << true;
        QTest::newRow("a name that is not there") << "help.ico" << QStringList { "Return" } << "実行時エラー '53':" << false;
        QTest::newRow("a file that holds no picture") << "../make-pictures.py" << QStringList { "Return" }
                                                      << "実行時エラー '481':" << false;
        // With the completion list open, the first Escape closes the list and the second the dialog.
        QTest::newRow("Escape") << "hel" << QStringList { "Escape", "Escape" } << "" << false;
    }
    void typingIntoTheOpenDialog()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, keys);
        QFETCH(QString, error);
        QFETCH(bool, loaded);
        const QString p0 = QStringLiteral("Picture20(0)");
        Program lesson(CANVASWATCH, {});
        QVERIFY(lesson.started());
        QTRY_VERIFY_WITH_TIMEOUT(!lesson.request("dump").isEmpty(), 10000);
        lesson.moveTo({ 0, 0 });
        lesson.request("click Option1"); // the Change item
        const QString before = pictureOf(lesson.request("dump"), p0);
        QVERIFY(!before.isEmpty());

        pointerTo(lesson.centreOf(p0));
        pause(300);
        xdotool({ "click", "1" });
        const QJsonArray field = waitForEdit(lesson, "fileNameEdit");
        QVERIFY2(!field.isEmpty(), "no open dialog");
        pointerTo({ field[0].toInt() + field[2].toInt() / 2, field[1].toInt() + field[3].toInt() / 2 });
        pause(300);
        xdotool({ "click", "1" });
        pause(300);
        xdotool({ "type", "--delay", "120", typed });
        pause(500);
        QCOMPARE(waitForEdit(lesson, "fileNameEdit")[4].toString(), typed);
        for (const QString& key : keys) {
            xdotool({ "key", key });
            pause(400);
        }

        if (!error.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(lesson.request("dump")["box"].toObject()["text"].toString().startsWith(error), 10000);
            QVERIFY(answerBox(lesson));
        }
        QTRY_VERIFY_WITH_TIMEOUT(lesson.request("dump")["box"].toObject().isEmpty(), 10000);
        const QJsonObject after = lesson.request("dump");
        QCOMPARE(pictureOf(after, p0) != before, loaded);
        const QJsonObject fields = after["fields"].toObject();
        QCOMPARE(fields["Text1"].toString(), loaded ? QStringLiteral("Picture20(0) の上でChangeされました。") : QString());
        QCOMPARE(fields["Text2"].toString(), loaded ? QStringLiteral("Picture20(0) 上での回数= 1") : QString());
    }
};

QTEST_GUILESS_MAIN(E2eBoxesTest)
#include "test_e2e_boxes.moc"
