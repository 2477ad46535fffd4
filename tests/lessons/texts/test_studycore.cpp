// The shared core under a lesson whose controls have no Caption: the OLE mode carries what the
// lesson's payload hook says, an event's sentence comes from its row unless the lesson's texts
// override it for all three controls or for one, and events like Change report through their rows.
#include "lessonfixture.h"
#include "studycore.h"

#include <QTest>

using namespace lesson;

namespace {

class TextLesson : public StudyCore {
public:
    TextLesson()
        : StudyCore(frameValues(QStringLiteral("pushwatch")),
                    eventItems({ Ev::Click, Ev::Change, Ev::OLEDragDrop, Ev::OLEStartDrag }),
                    StudyTexts { { "Text10", "Text20(0)", "Text20(1)" }, {}, QStringLiteral("payload") })
        , Text10(this, QStringLiteral("Text10"))
        , Text20(this, QStringLiteral("Text20"), { 0, 1 })
    {
        StudyCore::attachStudied(Text10, Text20, { &Text10, &Text20(0), &Text20(1) });
    }
    vb::TextBox Text10;
    vb::ControlArray<vb::TextBox> Text20;
    vb::TextBox& box(int who) { return static_cast<vb::TextBox&>(control(who)); }

    void ResetLesson() override
    {
        placeStudiedHome(80);
        parkResultFields();
        zeroCounters();
        Command(104).setTag(QStringLiteral("0"));
    }

protected:
    void putPayload(int who, vb::DataObject& data) override { data.SetData(box(who).text(), vb::vbCFText); }
    void takePayload(int who, vb::DataObject& data) override { box(who).setText(data.GetData(vb::vbCFText).toString()); }
};

} // namespace

class CaptionFreeCore : public QObject, public testing::ShownLesson<TextLesson> {
    Q_OBJECT
private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void sentencesFromRowsAndOverrides()
    {
        TextLesson& f = *form;
        f.Option(1).setValue(true); // Click
        vb::fire(f.Text10.Click);
        QCOMPARE(f.Text(1).text(), QStringLiteral("Text10 の上でClickされました。"));
        vb::fire(f.Text20(1).Click);
        QCOMPARE(f.Text(1).text(), QStringLiteral("Text20(1) だけの文です。"));
        QCOMPARE(f.Text(2).text(), QStringLiteral("Text20(1) 上での回数= 1"));

        // Change reports through its row, in the lesson's own sentence, and counts on the same counters.
        f.Option(2).setValue(true);
        QCOMPARE(f.Text(200).text(), QStringLiteral("1.[Changeの説明と主要ポイント]\r\n   "));
        f.Text20(0).setText(QStringLiteral("abc"));
        QCOMPARE(f.Text(1).text(), QStringLiteral("Text20(0) のテキストが変更されました。"));
        QCOMPARE(f.Text(2).text(), QStringLiteral("Text20(0) 上での回数= 1"));
    }

    void oleModeCarriesTheLessonsPayload()
    {
        TextLesson& f = *form;
        // An OLE item asks for the OLE button with the lesson's line.
        f.Option(3).setValue(true);
        QCOMPARE(f.promptText(),
                 QStringLiteral("OLEDragDropイベント\r\rOLEのボタンを押してください。\r\r一連の動作として実行されます。"));

        vb::fire(f.Command(104).Click);
        QCOMPARE(f.Text(200).text(), QStringLiteral("1.OLE..の説明\r\n   "));
        f.Text10.setText(QStringLiteral("from Text10"));
        vb::DataObject out;
        int allowed = 0;
        vb::fire(f.Text10.OLEStartDrag, out, allowed);
        QCOMPARE(out.GetData(vb::vbCFText).toString(), QStringLiteral("from Text10"));
        QCOMPARE(allowed, vb::vbDropEffectCopy | vb::vbDropEffectMove);
        QCOMPARE(f.Text(1).text(), QStringLiteral("Text10 の上でOLEStartDragされました。"));

        vb::DataObject in;
        in.SetData(QStringLiteral("dropped"), vb::vbCFText);
        int effect = 0;
        vb::fire(f.Text20(0).OLEDragDrop, in, effect, 1, 0, vb::Single(0), vb::Single(0));
        QCOMPARE(f.Text20(0).text(), QStringLiteral("dropped"));
        QCOMPARE(f.Text(5).text(), QStringLiteral("Text20(0) の上でOLEDragDropされました。"));
        QVERIFY(f.Option(3).value());
    }
};

QTEST_MAIN(CaptionFreeCore)
#include "test_studycore.moc"
