// The OLE container's rules: when Resize(HeightNew, WidthNew), ObjectMove and Updated fire, the
// mouse order before an activation, the verb menu, CreateEmbed, Format, what screen readers read,
// and the geometry limit every control keeps.
#include "controls.h"
#include "form.h"
#include "olecontainer.h"
#include "testsupport.h"

#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

using namespace vb;

namespace {

// A form in the lesson scale with two containers and a button, logging the containers' events.
class OleForm : public Form {
public:
    OleForm()
        : Pic(this, "OLE10", -1, "Paint.Picture"), Icon(this, "OLE20", 0, "Paint.Picture"), Cmd(this, "Cmd")
    {
        setWindowWidth(12000);
        setWindowHeight(9000);
        Scale(0, 0, 655, 510);
        Pic.move(100, 100, 80, 70);
        Icon.move(300, 100, 80, 70);
        Icon.setDisplayType(vbOLEDisplayIcon);
        Cmd.move(10, 10, 60, 30);
        for (OleContainer* c : { &Pic, &Icon })
            watch(*c);
    }
    void watch(OleContainer& c)
    {
        const QString n = c.displayName();
        testing::logClicksAndFocus(c, log);
        c.MouseDown = [this, n](int b, int, Single, Single) { log << QStringLiteral("%1.MouseDown(%2)").arg(n).arg(b); };
        c.MouseUp = [this, n](int b, int, Single, Single) { log << QStringLiteral("%1.MouseUp(%2)").arg(n).arg(b); };
        c.KeyDown = [this, n](int& k, int) { log << QStringLiteral("%1.KeyDown(%2)").arg(n).arg(k); };
        c.Resize = [this, n] { log << n + ".Resize()"; };
        c.ResizeNew = [this, n](Single h, Single w) {
            log << QStringLiteral("%1.Resize(%2,%3)").arg(n, singleText(h), singleText(w));
            if (whileResizing)
                std::exchange(whileResizing, {})();
        };
        c.ObjectMove = [this, n](Single l, Single t, Single w, Single h) {
            log << QStringLiteral("%1.ObjectMove(%2,%3,%4,%5)").arg(n, singleText(l), singleText(t), singleText(w), singleText(h));
        };
        c.Updated = [this, n](int code) { log << QStringLiteral("%1.Updated(%2)").arg(n).arg(code); };
    }
    OleContainer Pic;
    OleContainer Icon;
    CommandButton Cmd;
    QStringList log;
    std::function<void()> whileResizing;
};

// Pixels of the lesson scale, as the form maps them, and back.
QString units(Form& f, double px) { return singleText(Single(f.unitsX(px))); }

QMenu* verbMenu(QWidget* owner)
{
    QMenu* menu = owner->findChild<QMenu*>("verbMenu");
    return menu && menu->isVisible() ? menu : nullptr;
}

} // namespace

class OleContainerTest : public QObject, public testing::ShownForm<OleForm> {
    Q_OBJECT
private slots:
    void init()
    {
        clearShownErrors();
        QVERIFY(open());
        form->Cmd.SetFocus();
        form->log.clear();
    }
    void cleanup() { close(); }

    // Height or Width assigned by code: Resize inside the assignment, with the new extent, once per
    // dimension that really changed, none when it stays; the argless Resize of other controls is not
    // raised. A size assigned inside a Resize handler comes once after it returns.
    void codeSizeChange_data()
    {
        QTest::addColumn<QList<double>>("heights");
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("height grows") << QList<double> { 73 } << QList<double> { 80 } << QStringList { "OLE10.Resize(73,80)" };
        QTest::newRow("width grows") << QList<double> { 70 } << QList<double> { 86 } << QStringList { "OLE10.Resize(70,86)" };
        QTest::newRow("both: one event each")
            << QList<double> { 51 } << QList<double> { 82 } << QStringList { "OLE10.Resize(51,80)", "OLE10.Resize(51,82)" };
        QTest::newRow("unchanged") << QList<double> { 70 } << QList<double> { 80 } << QStringList {};
        QTest::newRow("there and back") << QList<double> { 220, 70 } << QList<double> { 220, 80 }
                                        << QStringList { "OLE10.Resize(220,80)", "OLE10.Resize(220,220)",
                                                         "OLE10.Resize(70,220)", "OLE10.Resize(70,80)" };
    }
    void codeSizeChange()
    {
        QFETCH(QList<double>, heights);
        QFETCH(QList<double>, widths);
        QFETCH(QStringList, expected);
        form->Pic.setHeight(70);
        form->Pic.setWidth(80);
        QTest::qWait(0);
        form->log.clear();
        QStringList inside; // what each assignment raised before it returned
        for (qsizetype i = 0; i < heights.size(); ++i) {
            form->Pic.setHeight(heights[i]);
            inside << form->log;
            form->log.clear();
            form->Pic.setWidth(widths[i]);
            inside << form->log;
            form->log.clear();
        }
        QCOMPARE(inside, expected);
        QTest::qWait(0);
        QCOMPARE(form->log, QStringList {}); // nothing afterwards
        QCOMPARE(form->Pic.widget()->accessibleDescription(), QStringLiteral("Paint.Picture 内容"));
    }

    void sizeAssignedInsideResize()
    {
        form->whileResizing = [this] {
            form->Pic.setHeight(95);
            form->log << QStringLiteral("assigned");
        };
        form->Pic.setHeight(90);
        QCOMPARE(form->log, (QStringList { "OLE10.Resize(90,80)", "assigned", "OLE10.Resize(95,80)" }));
    }

    // A left double click: MouseDown, MouseUp, Click, DblClick, MouseUp, then the document is active
    // in place; while it is, the mouse and keys reach the document, not the container's events, and
    // Esc ends it.
    void doubleClickActivatesInPlace()
    {
        QWidget* view = form->Pic.widget();
        testing::doubleClick(view);
        QCOMPARE(form->log, (QStringList { "OLE10.MouseDown(1)", "OLE10.GotFocus", "OLE10.MouseUp(1)",
                                            "OLE10.Click", "OLE10.DblClick", "OLE10.MouseUp(1)" }));
        QVERIFY(form->Pic.inPlaceActive());
        QCOMPARE(view->accessibleDescription(), QStringLiteral("Paint.Picture 内容 編集中"));
        form->log.clear();
        QWidget* editor = form->Pic.inPlaceEditor();
        QVERIFY(editor && editor->isVisible());
        testing::click(view, QPoint(2, view->height() / 2 + 12)); // on the hatched frame
        testing::keyClick(editor, Qt::Key_A, {}, "a");
        QCOMPARE(form->log, QStringList {});
        testing::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!form->Pic.inPlaceActive());
        QCOMPARE(view->accessibleDescription(), QStringLiteral("Paint.Picture 内容"));
        testing::click(view);
        QCOMPARE(form->log, (QStringList { "OLE10.MouseDown(1)", "OLE10.MouseUp(1)", "OLE10.Click" }));
    }

    void clickElsewhereEndsActivation()
    {
        form->Pic.DoVerb(1);
        QVERIFY(form->Pic.inPlaceActive());
        testing::click(form->Cmd.widget());
        QVERIFY(!form->Pic.inPlaceActive());
    }

    // Moving the in-place frame gives ObjectMove; sizing it gives Resize then ObjectMove; both in
    // the form's units; the container stays where it was (the handler leaves it).
    void frameMoveAndSize_data()
    {
        QTest::addColumn<bool>("byHandle");
        QTest::newRow("moved by its band") << false;
        QTest::newRow("sized by the bottom right handle") << true;
    }
    void frameMoveAndSize()
    {
        QFETCH(bool, byHandle);
        form->Pic.DoVerb(1);
        QWidget* view = form->Pic.widget();
        const QRect start = view->geometry();
        const QPoint grab = byHandle ? QPoint(view->width() - 3, view->height() - 3) : QPoint(view->width() / 4, 2);
        const QPoint by(30, 20);
        testing::press(view, Qt::LeftButton, grab);
        testing::move(view, grab + QPoint(10, 5), Qt::LeftButton);
        QWidget* outline = form->widget()->findChild<QWidget*>("frameOutline");
        QVERIFY(outline && outline->isVisible());
        testing::release(view, Qt::LeftButton, grab + by);
        QVERIFY(!form->widget()->findChild<QWidget*>("frameOutline"));
        const QRect r = byHandle ? start.adjusted(0, 0, by.x(), by.y()) : start.translated(by);
        const QString move = QStringLiteral("OLE10.ObjectMove(%1,%2,%3,%4)")
                                 .arg(units(*form, r.x()), singleText(Single(form->unitsY(r.y()))), units(*form, r.width()),
                                      singleText(Single(form->unitsY(r.height()))));
        QStringList expected { move };
        if (byHandle)
            expected.prepend(QStringLiteral("OLE10.Resize(%1,%2)").arg(singleText(Single(form->unitsY(r.height()))), units(*form, r.width())));
        QCOMPARE(form->log, expected);
        QCOMPARE(form->Pic.left(), 100.0);
        QCOMPARE(form->Pic.width(), 80.0);
        QVERIFY(form->Pic.inPlaceActive());
    }

    // The right button: MouseDown and MouseUp with Button 2, then the verb menu; "開く" opens the
    // document's own window, whose opening raises no Resize.
    void verbMenuOpensWindow()
    {
        QWidget* view = form->Pic.widget();
        testing::press(view, Qt::RightButton);
        testing::release(view, Qt::RightButton);
        QCOMPARE(form->log, (QStringList { "OLE10.MouseDown(2)", "OLE10.MouseUp(2)" }));
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = verbMenu(view)));
        QStringList verbs;
        for (QAction* a : menu->actions())
            verbs << a->text();
        QCOMPARE(verbs, (QStringList { "編集", "開く" }));
        menu->actions().at(1)->trigger();
        menu->close();
        QWidget* window = form->Pic.documentWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("画像 - OLE10"));
        QCOMPARE(view->accessibleDescription(), QStringLiteral("Paint.Picture 内容 編集中"));
        QTest::qWait(0);
        QCOMPARE(form->log, (QStringList { "OLE10.MouseDown(2)", "OLE10.MouseUp(2)" }));
    }

    // A container showing an icon opens its window for every verb.
    void iconOpensForEveryVerb()
    {
        QCOMPARE(form->Icon.widget()->accessibleDescription(), QStringLiteral("Paint.Picture アイコン"));
        form->Icon.DoVerb(1);
        QVERIFY(!form->Icon.inPlaceActive());
        QVERIFY(form->Icon.documentWindow());
    }

    // The own window: sizes that arrive together give one Resize with the last; a size that comes
    // while a Resize handler runs is raised once after it returns, never inside it.
    void windowResizesCoalesced()
    {
        form->Pic.DoVerb(2);
        QWidget* window = form->Pic.documentWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->resize(300, 260);
        window->resize(320, 280);
        const auto sizeText = [&](int w, int h) {
            return QStringLiteral("OLE10.Resize(%1,%2)").arg(singleText(Single(form->unitsY(h))), units(*form, w));
        };
        QTRY_COMPARE(form->log, QStringList { sizeText(320, 280) });
        int depth = 0, deepest = 0;
        form->whileResizing = [&] {
            ++depth;
            deepest = std::max(deepest, depth);
            window->resize(340, 300);
            QTest::qWait(20); // a box of the handler stays open meanwhile
            --depth;
        };
        window->resize(330, 290);
        QTRY_COMPARE(form->log.size(), 3);
        QCOMPARE(form->log.mid(1), (QStringList { sizeText(330, 290), sizeText(340, 300) }));
        QCOMPARE(deepest, 1);
    }

    // Updated: 0 after a stroke, 1 on "保存", 2 when the window closes.
    void updatedCodes()
    {
        form->Pic.DoVerb(1);
        QWidget* canvas = form->Pic.inPlaceEditor();
        testing::press(canvas, Qt::LeftButton, QPoint(5, 5));
        testing::move(canvas, QPoint(20, 20), Qt::LeftButton);
        testing::release(canvas, Qt::LeftButton, QPoint(30, 25));
        QCOMPARE(form->log, QStringList { "OLE10.Updated(0)" });
        auto* picture = dynamic_cast<PictureDocument*>(form->Pic.document().get());
        QVERIFY(picture);
        QVERIFY(picture->image() != PictureDocument().image()); // the stroke is in the picture
        form->Pic.DoVerb(2);
        QVERIFY(!form->Pic.inPlaceActive());
        QWidget* window = form->Pic.documentWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        testing::click(testing::widget(window, "saveButton"));
        window->close();
        QVERIFY(!form->Pic.documentWindow());
        QCOMPARE(form->log, (QStringList { "OLE10.Updated(0)", "OLE10.Updated(1)", "OLE10.Updated(2)" }));
    }

    // CreateEmbed: a known class replaces the object without an event (an open window of the old
    // one closes first); an unknown class is an error that keeps the old object.
    void createEmbed()
    {
        form->Pic.DoVerb(2);
        QVERIFY(form->Pic.documentWindow());
        form->Pic.CreateEmbed("", "MSGRAPH");
        QVERIFY(!form->Pic.documentWindow());
        QCOMPARE(form->Pic.oleClass(), QStringLiteral("MSGRAPH"));
        QVERIFY(dynamic_cast<ChartDocument*>(form->Pic.document().get()));
        QCOMPARE(form->Pic.widget()->accessibleDescription(), QStringLiteral("MSGRAPH 内容"));
        const auto chart = form->Pic.document();
        QVERIFY(!guarded([&] { form->Pic.CreateEmbed("", "Nothing.Here"); }));
        QCOMPARE(shownErrors().size(), size_t(1));
        QVERIFY(shownErrors().back().message.contains("Nothing.Here"));
        QCOMPARE(form->Pic.document(), chart);
        QCOMPARE(form->log, QStringList {});
    }

    // The chart's grid: a number is taken (Updated 0); text that is no number gives the box and the
    // old value stays, with no event.
    void chartGrid()
    {
        form->Pic.CreateEmbed("", "MSGRAPH");
        form->Pic.DoVerb(2);
        auto* grid = form->Pic.documentWindow()->findChild<QTableWidget*>("chartGrid");
        QVERIFY(grid);
        auto* chart = dynamic_cast<ChartDocument*>(form->Pic.document().get());
        const double before = chart->value(0, 1);
        grid->item(0, 1)->setText("abc");
        QCOMPARE(stand->boxes().prompts(), QStringList { "数値を入力してください。" });
        QCOMPARE(stand->boxes().boxes.back().style, int(vbInformation));
        QCOMPARE(chart->value(0, 1), before);
        QCOMPARE(grid->item(0, 1)->text(), QLocale::c().toString(before, 'g', 7));
        QCOMPARE(form->log, QStringList {});
        grid->item(0, 1)->setText(" 42.5 ");
        QCOMPARE(chart->value(0, 1), 42.5);
        QCOMPARE(form->log, QStringList { "OLE10.Updated(0)" });
    }

    void propertyRules()
    {
        QCOMPARE(form->Pic.widget()->accessibleName(), QStringLiteral("OLE10"));
        QCOMPARE(form->Icon.widget()->accessibleName(), QStringLiteral("OLE20(0)"));
        form->Pic.setFormat("CF_TEXT");
        QCOMPARE(form->Pic.format(), QStringLiteral("CF_TEXT"));
        for (auto set : std::initializer_list<std::function<void()>> {
                 [&] { form->Pic.setFormat("CF_NOTHING"); }, [&] { form->Pic.setSizeMode(4); },
                 [&] { form->Pic.setDisplayType(2); }, [&] { form->Pic.setAutoActivate(-1); } }) {
            clearShownErrors();
            QVERIFY(!guarded(set));
            QCOMPARE(shownErrors().front().number, 380);
        }
        QCOMPARE(form->Pic.format(), QStringLiteral("CF_TEXT"));
    }

    // Places and sizes far beyond the screen stay what was written; the widget takes its limit.
    void geometryClamp()
    {
        form->Pic.setHeight(1e12);
        form->Cmd.setWidth(5e9);
        QCOMPARE(form->Pic.height(), 1e12);
        QCOMPARE(form->Pic.widget()->height(), QWIDGETSIZE_MAX - form->Pic.widget()->y());
        QCOMPARE(form->Cmd.widget()->width(), QWIDGETSIZE_MAX - form->Cmd.widget()->x());
        form->Pic.setTop(-1e15);
        QCOMPARE(form->Pic.top(), -1e15);
        QCOMPARE(form->Pic.widget()->y(), -QWIDGETSIZE_MAX);
    }
};

QTEST_MAIN(OleContainerTest)
#include "test_olecontainer.moc"
