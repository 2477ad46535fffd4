// typewatch's DDE demonstration against the real sheet program: the DDE start launches it and
// links the three text boxes in three modes, the DDE buttons poke, request, select and send, a
// cell changed by another program reaches the automatic and the notify link, and the sheet going
// away raises LinkClose on each text box.
#include "form1.h"
#include "linklesson.h"
#include "linkclient.h"
#include "sheetprocesses.h"
#include "testsupport.h"

#include <QTest>

using typewatch::Form1;

class TypewatchDdeTest : public QObject, LessonAgainstTheSheet<Form1> {
    Q_OBJECT

    QStringList boxes() const { return stand->boxes().prompts(); }
    void press(const char* button) { testing::click(testing::widget(form->widget(), button)); }

private slots:
    void initTestCase() { open(); }
    void cleanupTestCase() { close(); }

    void ddeStartLaunchesTheSheet()
    {
        press("Command103");
        QCOMPARE(boxes(), (QStringList { "Text10,LinkOpenイベントが発生しました。", "Text20(0),LinkOpenイベントが発生しました。",
                                         "Text20(1),LinkOpenイベントが発生しました。" }));
        QCOMPARE(sheetProcesses().size(), 1);
        QCOMPARE(form->Text10.linkMode(), 2);
        QCOMPARE(form->Text20(0).linkMode(), 3);
        QCOMPARE(form->Text20(1).linkMode(), 1);
        QCOMPARE(form->Picture50.linkMode(), 1);
        QVERIFY(form->Text(200).text().startsWith(QStringLiteral("1.LINKの説明")));
    }

    void pokeRequestExecuteSend()
    {
        Form1& f = *form;
        stand->boxes().boxes.clear();
        f.Text8.setText(QStringLiteral("2"));
        f.Text9.setText(QStringLiteral("3"));
        f.Text10.setText(QStringLiteral("typed in Text10"));
        f.Option(52).setValue(true); // LinkPoke: Text10's text into R2C3
        press("Command31");
        f.Option(53).setValue(true); // LinkRequest: R2C3 into Text20(0)
        press("Command32");
        QCOMPARE(f.Text20(0).text(), QStringLiteral("typed in Text10"));
        QCOMPARE(f.Text20(0).linkItem(), QStringLiteral("R2C3"));
        f.Option(51).setValue(true); // LinkExecute: the sheet's cursor to R2C3
        press("Command33");
        f.Option(54).setValue(true); // LinkSend: Picture50's icon to R2C3 of Sheet1
        press("Command31");
        QVERIFY2(stand->boxes().boxes.empty(), qPrintable(boxes().join(" / ")));
        // Picture50's automatic link, moved to R2C3, first takes the cell's text as a picture; the
        // cell then holds what Picture50 sent.
        checkExecuteAndSend(QStringLiteral("R2C3"), f.Picture50.picture().image());
    }

    void aChangedCellReachesTheLinks()
    {
        stand->boxes().boxes.clear();
        // Another program writes the cells the text boxes are linked to.
        vb::link::LinkClient other;
        openManualLink(other, QStringLiteral("Excel|Sheet1"), QStringLiteral("R1C1"));
        other.poke(QStringLiteral("from outside"));
        QTRY_COMPARE(form->Text20(1).text(), QStringLiteral("from outside"));
        // Text20(0) is on R2C3 since its LinkRequest: a change there notifies it, and it fetches the cell.
        other.setItem(QStringLiteral("R2C3"));
        other.poke(QStringLiteral("again"));
        QTRY_COMPARE(form->Text20(0).text(), QStringLiteral("again"));
        QCOMPARE(boxes(), QStringList { "Text20(0),LinkNotifyイベントが発生しました。" });
        QCOMPARE(form->Text(2).text(), QStringLiteral("Text20(0),LinkNotify DDE 通信 のデータが変更されました。"));
        QCOMPARE(form->Text10.text(), QStringLiteral("typed in Text10")); // manual: nothing moves
    }

    void closingTheSheetRaisesLinkClose()
    {
        endTheSheet();
        QCOMPARE(boxes(), (QStringList { "Text10,LinkCloseイベントが発生しました。", "Text20(0),LinkCloseイベントが発生しました。",
                                         "Text20(1),LinkCloseイベントが発生しました。" }));
        QCOMPARE(form->Text(4).text(), QStringLiteral("Text20(1),LinkClose DDE 通信 が終了しました。"));
        // A DDE button now finds no spreadsheet: an information box, and the lesson goes on.
        stand->boxes().boxes.clear();
        press("Command31");
        QCOMPARE(boxes().size(), 1);
        QVERIFY(boxes().front().startsWith(QStringLiteral("実行時エラー '282':")));
    }
};

int main(int argc, char** argv) { return runAgainstTheSheet<TypewatchDdeTest>(argc, argv); }

#include "test_e2e_typewatch_dde.moc"
