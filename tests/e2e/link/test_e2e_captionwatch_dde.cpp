// captionwatch's DDE demonstration against the real sheet program: the DDE start launches it,
// poke, request and execute go to it, a cell changed by another program reaches the automatic
// link, a second start leaves one sheet running, and the sheet going away raises LinkClose.
#include "form1.h"
#include "linklesson.h"
#include "linkclient.h"
#include "scenario.h"
#include "sheetprocesses.h"
#include "testsupport.h"

#include <QTest>

using captionwatch::Form1;

class CaptionwatchDdeTest : public QObject, LessonAgainstTheSheet<Form1> {
    Q_OBJECT
private slots:
    void initTestCase() { open(); }
    void cleanupTestCase() { close(); }

    void ddeStartLaunchesTheSheet()
    {
        testing::act(*form, "button 103");
        QCOMPARE(stand->boxes().prompts(), (QStringList { "Label10_LinkOpenイベントが発生しました。", "Label20(0)_LinkOpenイベントが発生しました。",
                                                  "Label20(1)_LinkOpenイベントが発生しました。" }));
        QCOMPARE(sheetProcesses().size(), 1);
        QCOMPARE(form->Label20(1).linkMode(), 1);
        QCOMPARE(form->Picture50.linkMode(), 1);
    }

    void pokeRequestExecute()
    {
        Form1& f = *form;
        stand->boxes().boxes.clear();
        f.Text8.setText(QStringLiteral("2"));
        f.Text9.setText(QStringLiteral("3"));
        f.Option(52).setValue(true); // LinkPoke: Label10's caption into R2C3
        testing::act(f, "button 31");
        f.Option(53).setValue(true); // LinkRequest: R2C3 into Label20(0)
        testing::act(f, "button 32");
        QCOMPARE(f.Label20(0).caption(), QStringLiteral("Label10"));
        f.Option(51).setValue(true); // LinkExecute: the sheet's cursor to R2C3
        testing::act(f, "button 33");
        f.Option(54).setValue(true); // LinkSend: Picture50's icon to R2C3 of Sheet1
        testing::act(f, "button 31");
        QVERIFY2(stand->boxes().boxes.empty(), qPrintable(stand->boxes().prompts().join(" / ")));
        // Picture50's automatic link, moved to R2C3, first takes the cell's text as a picture; the
        // cell then holds what Picture50 sent.
        checkExecuteAndSend(QStringLiteral("R2C3"), f.Picture50.picture().image());
    }

    void aChangedCellReachesTheAutomaticLink()
    {
        stand->boxes().boxes.clear();
        // Another program writes the cell the labels are linked to.
        vb::link::LinkClient other;
        openManualLink(other, QStringLiteral("Excel|Sheet1"), QStringLiteral("R1C1"));
        other.poke(QStringLiteral("from outside"));
        QTRY_COMPARE(form->Label20(1).caption(), QStringLiteral("from outside"));
        // Label20(0) is on R2C3 since its LinkRequest: a change there notifies it.
        other.setItem(QStringLiteral("R2C3"));
        other.poke(QStringLiteral("again"));
        QTRY_VERIFY(stand->boxes().prompts().contains(QStringLiteral("Label20(0)_LinkNotifyイベントが発生しました。")));
        QCOMPARE(form->Label10.caption(), QStringLiteral("Label10")); // manual: nothing moves
    }

    void aSecondStartKeepsOneSheet()
    {
        stand->boxes().boxes.clear();
        testing::act(*form, "button 103");
        QTest::qWait(1500); // the second program hands over to the first and ends
        QCOMPARE(sheetProcesses().size(), 1);
        QCOMPARE(form->Command105.tag(), QStringLiteral("1"));
    }

    void closingTheSheetRaisesLinkClose()
    {
        endTheSheet();
        QCOMPARE(stand->boxes().prompts(), (QStringList { "Label10_LinkCloseイベントが発生しました。", "Label20(0)_LinkCloseイベントが発生しました。",
                                                  "Label20(1)_LinkCloseイベントが発生しました。" }));
        QCOMPARE(form->Text(4).text(), QStringLiteral("Label20(1)_LinkClose DDE 通信 が終了しました。"));
    }

};

int main(int argc, char** argv) { return runAgainstTheSheet<CaptionwatchDdeTest>(argc, argv); }

#include "test_e2e_captionwatch_dde.moc"
