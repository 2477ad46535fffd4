// folderwatch on a copy of the sample tree: actions on the real widgets in, exact field texts out.
#include "form1.h"
#include "listlessontest.h"
#include "oledrag.h"
#include "scenario.h"

using namespace lesson;
using testing::act;
using testing::count;
using testing::on;

namespace {
// The three studied lists' names, used to build the expected field texts; D0 and D1 are the two
// elements of the Dir20 array.
const QString D10 = QStringLiteral("Dir10"), D0 = QStringLiteral("Dir20(0)"), D1 = QStringLiteral("Dir20(1)");
} // namespace

// Each slot gets a fresh form on a copy of the sample tree: init opens it before every slot and
// cleanup closes it after, so counts, selections and drop modes set in one slot cannot reach the
// next.
class FolderwatchTest : public QObject, public testing::ListLessonFixture<folderwatch::Form1> {
    Q_OBJECT
private slots:
    void init() { openOnSample(); }
    void cleanup() { closeSample(); }

    // Start parks every field (the Change item runs before ResetLesson); Reset shows the Change layout.
    void startAndReset()
    {
        folderwatch::Form1& f = *form;
        // Text1 to Text6 all sit at the Parked position right after start.
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(f.Text(i).top(), Parked);
        // All three studied lists, indexes 0 to 2, share one top, one height and the sample tree's
        // root as their path at start.
        for (int who = 0; who < 3; ++who) {
            QCOMPARE(f.studied(who).top(), 210.0);
            QCOMPARE(f.studied(who).height(), 100.0);
            QCOMPARE(f.studied(who).path(), tree->root());
        }
        // Options 1 and 51 are selected at start, and the notes pane Text200 opens with the Change
        // item's explanation.
        QVERIFY(f.Option(1).value() && f.Option(51).value());
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.[Changeの説明と主要ポイント]\r\n")));
        act(f, "button 101");
        testing::checkResultFieldPlaces(f, 3);
    }

    // Each row pairs actions, run in order on the real widgets, with the exact texts expected in
    // the result fields, in field order.
    void scenarios_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("opening a folder is Change")
            << QStringList { "button 101", "dblentry Dir20(0) a" } << QStringList { on(D0, "Change"), count(D0, 1) };
        QTest::newRow("Enter opens the selected folder")
            << QStringList { "button 101", "entry Dir10 b", "key Dir10 enter" } << QStringList { on(D10, "Change"), count(D10, 1) };
        // Entries c and then a are both clicked on Dir20(1), so its count reaches 2; this sentence
        // is written out in full because it has no blank before の.
        QTest::newRow("Dir20(1)'s Click has no blank")
            << QStringList { "item 2", "entry Dir20(1) c", "entry Dir20(1) a" }
            << QStringList { QStringLiteral("Dir20(1)の上でClickされました。"), count(D1, 2) };
        QTest::newRow("Dir20(0)'s Click has its blank")
            << QStringList { "item 2", "entry Dir20(0) c" } << QStringList { on(D0, "Click"), count(D0, 1) };
        // After Reset the Change item is selected, and a click on an entry is expected to leave
        // both fields empty.
        QTest::newRow("a Click is not logged under the Change item")
            << QStringList { "button 101", "entry Dir10 a" } << QStringList { "", "" };
        QTest::newRow("MouseDown")
            << QStringList { "item 10", "press Dir10" } << QStringList { on(D10, "MouseDown"), "{XY Dir10}", count(D10, 1) };
        // Both modifiers are held, but only Shift is named in the first field; the reported 3 is
        // the Shift bit 1 plus the Ctrl bit 2 of the usual VB shift mask.
        QTest::newRow("Shift and Ctrl held: Shift wins")
            << QStringList { "item 6", "key Dir20(0) a shift ctrl" }
            << QStringList { "Shiftキーが押されました。", "Shift=3が押されました。", count(D0, 1) };
        QTest::newRow("a Japanese character")
            << QStringList { "item 7", "char Dir10 あ" } << QStringList { "文字は あ", "ANSIコードは-32096です。", count(D10, 1) };
        // Focus moves Dir10, then Dir20(0), then Dir20(1); only Dir10's Validate is expected,
        // once.
        QTest::newRow("Validate, and none on the way to Dir20(1)")
            << QStringList { "item 20", "focus Dir10", "focus Dir20(0)", "focus Dir20(1)" }
            << QStringList { D10 + QStringLiteral(" の上でValidateイベントが発生しました。"), count(D10, 1) };
        // Button 102 is Set: outside the OLE mode it empties the fields even after a Click was
        // logged.
        QTest::newRow("Set empties the fields outside the OLE mode")
            << QStringList { "item 2", "entry Dir10 a", "button 102" } << QStringList { "", "" };
        // Button 104 enters the OLE mode, Combo2 at 1-手動 plus Set lets Dir10 take drops, and link
        // 50 starts the drag from Dir20(0) after its entry c is clicked; the second field,
        // OLESetData, stays empty.
        QTest::newRow("OLE mode: the drop selects the dragged index")
            << QStringList { "button 104", "text Combo2 1-手動", "button 102", "entry Dir20(0) c", "link 50", "oleover Dir10",
                             "oledrop Dir10" }
            << QStringList { on(D0, "OLEStartDrag"), "", on(D0, "OLEGiveFeedback"), on(D10, "OLEDragOver"),
                             on(D10, "OLEDragDrop"), on(D0, "OLECompleteDrag") };
    }
    void scenarios()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fields);
        runScenario(actions, fields);
        // Only the OLE row gets these checks: Dir20(0) is at 2 because entry c was clicked, and
        // Dir10 is at 2 because the drop selected the index it carried.
        if (QString(QTest::currentDataTag()) == "OLE mode: the drop selects the dragged index") {
            QCOMPARE(form->Dir20(0).listIndex(), 2); // the entry "c" the drag carried
            QCOMPARE(form->Dir10.listIndex(), 2);
        }
    }

    // The drop selects the index it carries, when the target has that entry; anything else is
    // reported and changes nothing (the Path that OLESetData gives among them).
    void drops_data()
    {
        // The drop column is an action for act(), except "dragout", which the slot builds by hand;
        // listIndex is Dir10's selection after the drop.
        QTest::addColumn<QString>("drop");
        QTest::addColumn<int>("listIndex");
        QTest::newRow("an index") << "in Dir10 2" << 2;
        // -2 is taken as it stands; 3 is past Dir10's entries and 40000 is above 32767, the
        // largest Integer, so both leave Dir10 at -1.
        QTest::newRow("an ancestor") << "in Dir10 -2" << -2;
        QTest::newRow("past the entries") << "in Dir10 3" << -1;
        QTest::newRow("past an Integer") << "in Dir10 40000" << -1;
        QTest::newRow("a path") << "in Dir10 /tmp" << -1;
        QTest::newRow("no text") << "in-notext Dir10" << -1;
        QTest::newRow("the Path OLESetData gives") << "dragout" << -1;
    }
    void drops()
    {
        QFETCH(QString, drop);
        QFETCH(int, listIndex);
        // Every row first enters the OLE mode, sets Combo2 to 1-手動 and applies it with Set, so
        // Dir10 accepts the drop.
        for (const char* a : { "button 104", "text Combo2 1-手動", "button 102" })
            act(*form, a);
        if (drop == "dragout") {
            // A data object that promised text without giving it: the target's asking gets the Path.
            vb::DataObject promised;
            promised.SetData(vb::vbCFText);
            promised.onDataRequested = [&](int) { promised.SetData(form->Dir20(0).path(), vb::vbCFText); };
            // The drop goes straight to the engine with the copy effect, bypassing act().
            vb::OleDragEngine::instance().drop(&form->Dir10, promised, vb::vbDropEffectCopy, {});
        } else {
            act(*form, drop);
        }
        // Accepted or refused, every row logs OLEDragDrop in Text5 and shows no error box.
        QCOMPARE(form->Text(5).text(), on(D10, "OLEDragDrop"));
        QCOMPARE(form->Dir10.listIndex(), listIndex);
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }

    void oleLayout()
    {
        folderwatch::Form1& f = *form;
        // Combo1 is set to 1-自動 and applied while the OLE mode is off; Dir10's oleDragMode then
        // reads 1.
        act(f, "text Combo1 1-自動");
        act(f, "button 102"); // Set works with the mode off, on the parked selectors too
        QCOMPARE(f.Dir10.oleDragMode(), 1);
        act(f, "button 104");
        act(f, "button 104"); // twice: the same layout
        // The OLE layout after two presses: Label40 at 310, the selectors showing what was set,
        // and all six fields empty.
        QCOMPARE(f.Label40.top(), 310.0);
        QCOMPARE(f.Label51.caption(), QStringLiteral("Dir20(1)\u3000OLEDragスタート"));
        QCOMPARE(f.Combo(1).text(), QStringLiteral("1-自動"));
        QCOMPARE(f.Combo(3).text(), QStringLiteral("0-手動"));
        QCOMPARE(f.Combo(4).text(), QStringLiteral("0-なし"));
        QCOMPARE(fields(), (QStringList { "", "", "", "", "", "" }));
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.OLE..の説明\r\n    - 各コントロール Dir10,Dir20(0),Dir20(1)")));
        // Dir10's automatic drag carries its selected folder's path, and OLEStartDrag adds nothing.
        act(f, "entry Dir10 b");
        act(f, "link 40");
        QCOMPARE(vb::ole::script::dropOutside(vb::vbDropEffectCopy).toString(), tree->path("b"));
    }

    void explanations_data()
    {
        // Twenty event names in item order; events[i] pairs with sections[i].
        const char* const events[20] = { "Change", "Click", "DragDrop", "DragOver", "GotFocus", "KeyDown", "KeyPress", "KeyUp",
                                   "LostFocus", "MouseDown", "MouseMove", "MouseUp", "OLECompleteDrag", "OLEDragDrop",
                                   "OLEDragOver", "OLEGiveFeedback", "OLESetData", "OLEStartDrag", "Scroll", "Validate" };
        // Each item's own prefixes, section by section (listlessontest.h spells them).
        const char* const mouse = "44mTTTmTTT4";
        // Three prefix strings per item, one per explanation section; the explanations slot
        // fetches item, event and s1 to s3, the columns these rows fill.
        const char* const sections[20][3] = { { "44", "4", "44" }, { "44", "44", "44" }, { "444", "1424", "444" },
                                              { "11", "4", "44TTTT4" }, { "444", "4", "44" }, { "44", "4", "44TTTTT4" },
                                              { "44", "4", "444" }, { "44", "4", "44TTTTT4" }, { "444", "4", "44" },
                                              { "44", "4", mouse }, { "44", "4", mouse }, { "44", "4", mouse },
                                              { "44", "4", "44" }, { "4", "4", "444" }, { "4", "4", "444" },
                                              { "4", "44", "4444" }, { "444", "44", "44" }, { "444", "1424", "44" },
                                              { "4", "n", "4" }, { "444", "4", "44TTT4" } };
        testing::sectionRows(events, sections);
    }
    void explanations()
    {
        QFETCH(int, item);
        QFETCH(QString, event);
        QFETCH(QString, s1);
        QFETCH(QString, s2);
        QFETCH(QString, s3);
        // The notes pane for the item is compared against the event name and the three sections.
        checkExplanation(item, event, { s1, s2, s3 });
    }
};

QTEST_MAIN(FolderwatchTest)
#include "test_folderwatch.moc"
