// windowwatch on a real X server: start-up and a Form2 round trip with real message boxes (the
// window manager's activations after a box closes raise no extra Activate), the DDE start against
// the real sheet program, and another program linking to Form1 as a link source.
#include "form1.h"
#include "form2.h"
#include "linkclient.h"
#include "scenario.h"
#include "sheetprocesses.h"
#include "testsupport.h"

#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

using windowwatch::Form1;

namespace {

// The real message boxes, each answered a moment after it opened, as a person answers them.
class AnsweredBoxes : public vb::QtMessageBoxes {
public:
    QStringList prompts;
    int show(const QString& prompt, int style, const QString& title) override
    {
        prompts << prompt;
        QTimer::singleShot(150, [] {
            if (auto* box = qobject_cast<QMessageBox*>(vb::openBox()))
                box->accept();
        });
        return QtMessageBoxes::show(prompt, style, title);
    }
};

// Lets the window manager answer what the program asked of it (activations, exposure).
void letTheWindowManagerAnswer(QWidget* active)
{
    QTest::qWaitFor([active] { return QApplication::activeWindow() == active; }, 5000);
    QTest::qWait(500);
}

} // namespace

class WindowwatchE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(sheetProcesses().isEmpty(), "a sheet program of this build is running already");
        boxes = std::make_shared<AnsweredBoxes>();
        previousBoxes = vb::setMessageBoxes(boxes);
        form = std::make_unique<Form1>();
        form->Show();
        letTheWindowManagerAnswer(form->widget());
    }
    void cleanupTestCase()
    {
        form.reset();
        vb::setMessageBoxes(previousBoxes);
        endSheets();
    }

    void startUpRaisesOneActivate()
    {
        QCOMPARE(boxes->prompts, QStringList({ "Form1のInitializeイベントが発生しました。", "Form1のLoadイベントが発生しました。",
                                               "Form1のResizeイベントが発生しました。", "Form1のActivateイベントが発生しました。" }));
        QCOMPARE(form->Text(2).text(), QStringLiteral("Form1 上での回数= 1"));
    }

    void form2RoundTripRaisesNoExtraActivate()
    {
        testing::act(*form, "item 4");
        boxes->prompts.clear();
        testing::act(*form, "click Command106");
        letTheWindowManagerAnswer(form->form2().widget());
        QCOMPARE(boxes->prompts, QStringList({ "Form1のDeactivateイベントが発生しました。" }));
        QCOMPARE(vb::Form::activeForm(), &form->form2());
        testing::act(*form, "item 1");
        boxes->prompts.clear();
        testing::click(form->form2().Command1.widget());
        letTheWindowManagerAnswer(form->widget());
        QCOMPARE(boxes->prompts, QStringList({ "Form1のActivateイベントが発生しました。" }));
        QCOMPARE(form->Text(2).text(), QStringLiteral("Form1 上での回数= 1"));
        form->form2().widget()->close();
    }

    void paintFromUncoveringNotFromOurBoxes()
    {
        testing::act(*form, "item 27");
        letTheWindowManagerAnswer(form->widget());
        // One of our boxes over Form1 closes: no Paint.
        vb::MsgBox(QStringLiteral("a box over Form1"), vb::vbInformation);
        QTest::qWait(500);
        QCOMPARE(form->Text(1).text(), QString());
        // Form2 over Form1 goes away: what it uncovers is painted.
        testing::act(*form, "click Command106");
        letTheWindowManagerAnswer(form->form2().widget());
        QVERIFY(form->form2().widget()->geometry().intersects(form->widget()->geometry()));
        form->form2().widget()->close();
        QTRY_COMPARE(form->Text(1).text(), QStringLiteral("Form1 の上でPaintされました。"));
    }

    void ddeStartAgainstTheSheet()
    {
        boxes->prompts.clear();
        testing::act(*form, "click Command103");
        QCOMPARE(sheetProcesses().size(), 1);
        // The sheet carried out [SELECT("R1C1")]: it refuses any other command with an error.
        QCOMPARE(boxes->prompts, QStringList());
        QCOMPARE(form->linkItem(), QStringLiteral("R1C1"));
        form->Text8.setText(QStringLiteral("3"));
        form->Text9.setText(QStringLiteral("2"));
        testing::act(*form, "click Command31");
        QCOMPARE(boxes->prompts, QStringList());
        vb::link::LinkClient reader;
        QString cell;
        reader.dataArrived = [&](const vb::link::LinkValue& v) { cell = v.text; };
        reader.setTopic(QStringLiteral("Excel|Sheet1"));
        reader.setItem(QStringLiteral("R3C2"));
        reader.setMode(vb::link::LinkModeManual);
        reader.request();
        QTRY_COMPARE(cell, QStringLiteral("LinkPoke"));
    }

    void anotherProgramLinksToForm1()
    {
        // The DDE start made Form1 answer on "Excel|Sheet1" under the program's name.
        QCOMPARE(form->linkTopic(), QStringLiteral("Excel|Sheet1"));
        boxes->prompts.clear();
        QProcess peer;
        peer.start(QStringLiteral(LINK_PEER), { "--timeout", "300", "open", "windowwatch|Excel|Sheet1", "execute", "[SELECT(\"R9C9\")]", "end" });
        QVERIFY(peer.waitForStarted(10000));
        QVERIFY(QTest::qWaitFor([&] { return peer.state() == QProcess::NotRunning; }, 60000));
        const QByteArray heard = peer.readAllStandardOutput();
        QVERIFY2(heard.startsWith("LINK open\nLINK failed 285"), heard.constData());
        QVERIFY2(heard.endsWith("LINK ended\n"), heard.constData());
        QTRY_COMPARE(boxes->prompts, QStringList({ "Form1の LinkOpenイベントが発生しました。", "Form1の LinkExecuteイベントが発生しました。",
                                                   "Form1の LinkCloseイベントが発生しました。" }));
    }

private:
    std::shared_ptr<AnsweredBoxes> boxes;
    std::shared_ptr<vb::MessageBoxes> previousBoxes;
    std::unique_ptr<Form1> form;
};

int main(int argc, char** argv) { return runAgainstTheSheet<WindowwatchE2eTest>(argc, argv); }

#include "test_e2e_windowwatch.moc"
