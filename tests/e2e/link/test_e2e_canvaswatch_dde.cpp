// canvaswatch's DDE demonstration against the real sheet program, pictures on every link: the DDE
// start launches it, a picture poked into a cell comes back by LinkRequest, LinkExecute moves the
// cursor of another sheet, LinkSend puts Picture50's picture into a cell, a cell typed into by
// another program reaches the automatic link as a picture of its text and notifies the notify link
// while its item is selected, and the sheet going away raises LinkClose.
#include "form1.h"
#include "linkclient.h"
#include "scenario.h"
#include "sheetprocesses.h"
#include "testsupport.h"

#include <QTest>

using canvaswatch::Form1;

class CanvaswatchDdeTest : public QObject, LessonAgainstTheSheet<Form1> {
    Q_OBJECT
private slots:
    void initTestCase() { open(); }
    void cleanupTestCase() { close(); }

    void ddeStartLaunchesTheSheet()
    {
        testing::act(*form, "button 103");
        QCOMPARE(stand->boxes().prompts(), (QStringList { "Picture10の LinkOpenイベントが発生しました。",
                                                  "Picture20(0)の LinkOpenイベントが発生しました。",
                                                  "Picture20(1)の LinkOpenイベントが発生しました。" }));
        QCOMPARE(sheetProcesses().size(), 1);
        QCOMPARE(form->Combo(2).text(), QStringLiteral("3-通知"));
    }

    void pictureGoesThereAndBack()
    {
        Form1& f = *form;
        stand->boxes().boxes.clear();
        f.Text8.setText(QStringLiteral("2"));
        f.Text9.setText(QStringLiteral("3"));
        f.Option(52).setValue(true); // LinkPoke: Picture10's picture into R2C3
        testing::act(f, "button 31");
        f.Option(53).setValue(true); // LinkRequest: R2C3 into Picture20(0)
        const qint32 before = f.Picture20(0).picture().handle();
        testing::act(f, "button 32");
        QVERIFY(f.Picture20(0).picture().handle() != before);
        QCOMPARE(f.Picture20(0).picture().image().convertToFormat(QImage::Format_RGB32),
                 f.Picture10.picture().image().convertToFormat(QImage::Format_RGB32));
        f.Text7.setText(QStringLiteral("2"));
        f.Option(51).setValue(true); // LinkExecute: the cursor of Sheet2 to R2C3
        testing::act(f, "button 33");
        QCOMPARE(f.Picture20(1).linkTopic(), QStringLiteral("Excel|Sheet2"));
        QCOMPARE(askTheSheet(QStringLiteral("Excel|Sheet2"), QStringLiteral("Selection")).text, QStringLiteral("R2C3"));
        // LinkSend: Picture50's picture into R4C5 of Sheet1, Picture50's own sheet. (Its automatic
        // link then follows that cell: back to R1C1 afterwards for the typed text below.)
        f.Text7.setText(QStringLiteral("1"));
        f.Text8.setText(QStringLiteral("4"));
        f.Text9.setText(QStringLiteral("5"));
        f.Option(54).setValue(true);
        testing::act(f, "button 31");
        const QImage sent = askTheSheet(QStringLiteral("Excel|Sheet1"), QStringLiteral("R4C5"), vb::link::LinkFormat::Picture).picture;
        QCOMPARE(sent.convertToFormat(QImage::Format_RGB32), f.Picture50.picture().image().convertToFormat(QImage::Format_RGB32));
        f.Picture50.setLinkItem(QStringLiteral("R1C1"));
        QVERIFY2(stand->boxes().boxes.empty(), qPrintable(stand->boxes().prompts().join(" / ")));
    }

    void typedTextReachesThePictureLinks()
    {
        stand->boxes().boxes.clear();
        testing::act(*form, "item 12"); // LinkNotify: Picture20(0) reports once its item is on
        vb::link::LinkClient other;
        openManualLink(other, QStringLiteral("Excel|Sheet1"), QStringLiteral("R2C3"));
        other.poke(QStringLiteral("typed"));
        QTRY_VERIFY(stand->boxes().prompts().contains(QStringLiteral("Picture20(0)の LinkNotifyイベントが発生しました。")));
        QCOMPARE(form->Text(2).text(), QStringLiteral("Picture20(0) の上でLinkNotifyされました。"));
        // Picture50 stays on R1C1 of Sheet1, automatic: a text there arrives as its picture.
        const QSize before = form->Picture50.picture().image().size();
        other.setItem(QStringLiteral("R1C1"));
        other.poke(QStringLiteral("a longer text in the cell"));
        QTRY_VERIFY(form->Picture50.picture().image().size() != before);
    }

    void closingTheSheetRaisesLinkClose()
    {
        endTheSheet();
        QCOMPARE(stand->boxes().prompts(), (QStringList { "Picture10の LinkCloseイベントが発生しました。",
                                                  "Picture20(0)の LinkCloseイベントが発生しました。",
                                                  "Picture20(1)の LinkCloseイベントが発生しました。" }));
        QCOMPARE(form->Text(4).text(), QStringLiteral("Picture20(1) の上でLinkCloseされました。"));
    }

};

int main(int argc, char** argv) { return runAgainstTheSheet<CanvaswatchDdeTest>(argc, argv); }

#include "test_e2e_canvaswatch_dde.moc"
