// A form's own life: Initialize, Load, Resize, Activate and Paint at a show, the Unload statement
// and the program's end after the last form, activation between the program's forms, Paint's
// sources, no event inside its own handler; drawing (Print, Cls); Move on any control.
#include "combobox.h"
#include "controls.h"
#include "form.h"
#include "formdrawing.h"
#include "listbox.h"
#include "testsupport.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace vb;

namespace {

// A form that logs its life-cycle events as "Name.Event".
class LifeForm : public Form {
public:
    explicit LifeForm(const QString& name, QStringList* log)
        : Form(name)
        , Caption1(this, QStringLiteral("Label1"))
        , Field(this, QStringLiteral("Text1"))
        , m_log(log)
    {
        setStartUpPosition(0);
        setWindowWidth(6000);
        setWindowHeight(4000);
        Caption1.move(100, 100, 1500, 300);
        Field.move(100, 600, 1500, 300);
        auto note = [this](const char* event) { return [this, event] { *m_log << this->name() + "." + event; }; };
        Initialize = note("Initialize");
        Load = [this] {
            *m_log << this->name() + ".Load";
            if (sizeInLoad) {
                setWindowWidth(7000);
                setWindowHeight(5000);
            }
        };
        Activate = note("Activate");
        Deactivate = note("Deactivate");
        Paint = note("Paint");
        Resize = note("Resize");
        Terminate = note("Terminate");
        QueryUnload = [this](int& cancel, int mode) {
            *m_log << QStringLiteral("%1.QueryUnload(%2)").arg(this->name()).arg(mode);
            cancel = refuseUnload;
        };
        Unload = [this](int&) { *m_log << this->name() + ".Unload"; };
    }

    Label Caption1;
    TextBox Field;
    bool sizeInLoad = false;
    int refuseUnload = 0;

private:
    QStringList* m_log;
};

// A form whose list box and combo box are filled in its design.
class ListsForm : public Form {
public:
    ListsForm()
        : Form(QStringLiteral("FormL"))
        , Pick(this, QStringLiteral("List1"))
        , Drop(this, QStringLiteral("Combo1"))
    {
        setStartUpPosition(0);
        Pick.move(100, 100, 1500, 900);
        Drop.move(100, 1200, 1500, 300);
        for (const char* item : { "a", "b", "c" })
            Pick.AddItem(QString::fromLatin1(item));
        Pick.setListIndex(1);
        Drop.AddItem(QStringLiteral("x"));
        Drop.AddItem(QStringLiteral("y"));
        Drop.setText(QStringLiteral("z"));
    }

    ListBox Pick;
    ComboBox Drop;
};

// Counts the exposures the window system reports for a window.
class ExposureCount : public QObject {
public:
    explicit ExposureCount(QWindow* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose)
            ++count;
        return false;
    }
};

// Waits until the events the run-time raises from the event loop have come.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QTest::qWait(1);
}

} // namespace

class TestForm : public QObject {
    Q_OBJECT

private slots:
    void init() { stand = std::make_unique<testing::Stand>(); log.clear(); }
    void cleanup() { stand.reset(); }

    void firstShowRaisesInitializeLoadResizeActivateThenPaint_data()
    {
        QTest::addColumn<bool>("sizeInLoad");
        QTest::newRow("sizes before the show") << false;
        QTest::newRow("sizes set in Load") << true;
    }
    void firstShowRaisesInitializeLoadResizeActivateThenPaint()
    {
        QFETCH(bool, sizeInLoad);
        LifeForm f(QStringLiteral("FormA"), &log);
        f.sizeInLoad = sizeInLoad;
        f.Show();
        QCOMPARE(log, QStringList({ "FormA.Initialize", "FormA.Load", "FormA.Resize", "FormA.Activate" }));
        QTRY_COMPARE(log.size(), 5);
        QCOMPARE(log.last(), QStringLiteral("FormA.Paint"));
        // A second Show of the shown form only brings it forward.
        f.Show();
        settle();
        QCOMPARE(log.size(), 5);
    }

    void unloadStatementEndsTheProgramAfterTheLastForm()
    {
        LifeForm a(QStringLiteral("FormA"), &log);
        LifeForm b(QStringLiteral("FormB"), &log);
        showBoth(a, b);
        // Refused: nothing goes.
        b.refuseUnload = 1;
        QVERIFY(!b.unload());
        QCOMPARE(log, QStringList({ "FormB.QueryUnload(1)" }));
        QVERIFY(b.loaded());
        b.refuseUnload = 0;
        log.clear();
        // The active form goes: the activation moves to the other one, which gets Activate alone.
        QVERIFY(b.unload());
        QCOMPARE(log, QStringList({ "FormB.QueryUnload(1)", "FormB.Unload", "FormA.Activate" }));
        QVERIFY(!b.widget()->isVisible());
        QVERIFY(!stand->ended());
        log.clear();
        // The last one: Terminate on each form object, then the program's normal end.
        QVERIFY(a.unload());
        QCOMPARE(log, QStringList({ "FormA.QueryUnload(1)", "FormA.Unload", "FormA.Terminate", "FormB.Terminate" }));
        QVERIFY(stand->ended());
    }

    void titleBarCloseUnloadsWithModeZero()
    {
        LifeForm a(QStringLiteral("FormA"), &log);
        LifeForm b(QStringLiteral("FormB"), &log);
        showBoth(a, b);
        a.widget()->close();
        QCOMPARE(log.mid(0, 2), QStringList({ "FormA.QueryUnload(0)", "FormA.Unload" }));
        QVERIFY(!a.loaded());
        QVERIFY(!stand->ended());
    }

    // Loaded again, the form starts from its design: its own properties and its controls' are
    // given back without an event, then Load runs (no Initialize).
    void showAfterUnloadLoadsAgainFromTheDesign()
    {
        LifeForm a(QStringLiteral("FormA"), &log);
        LifeForm b(QStringLiteral("FormB"), &log);
        a.Field.Change = [this] { log << QStringLiteral("FormA.Text1.Change"); };
        a.Caption1.Change = [this] { log << QStringLiteral("FormA.Label1.Change"); };
        a.Show();
        b.Show();
        a.setFontSize(20);
        a.setAutoRedraw(true);
        a.setCaption(QStringLiteral("dropped"));
        a.setKeyPreview(true);
        a.setOLEDropMode(1);
        a.Print(QStringLiteral("drawn"));
        a.Caption1.setCaption(QStringLiteral("changed"));
        a.Caption1.move(10, 20, 30, 40);
        a.Field.setText(QStringLiteral("typed"));
        a.Field.setTag(QStringLiteral("1"));
        a.Field.setDragMode(1);
        QVERIFY(a.unload());
        QVERIFY(a.printedLines().isEmpty());
        settle();
        log.clear();
        a.Show();
        QCOMPARE(log.mid(0, 5), QStringList({ "FormA.Load", "FormA.Resize", "FormB.Deactivate", "FormA.Activate" }).mid(0, 5));
        QCOMPARE(a.fontSize(), 9.0);
        QVERIFY(!a.autoRedraw());
        QCOMPARE(a.caption(), QStringLiteral("FormA"));
        QVERIFY(!a.keyPreview());
        QCOMPARE(a.oleDropMode(), 0);
        QCOMPARE(a.Caption1.caption(), QStringLiteral("Label1"));
        QCOMPARE((QList<double> { a.Caption1.left(), a.Caption1.top(), a.Caption1.width(), a.Caption1.height() }),
                 (QList<double> { 100, 100, 1500, 300 }));
        QCOMPARE(a.Field.text(), QStringLiteral("Text1"));
        QCOMPARE(a.Field.tag(), QString());
        QCOMPARE(a.Field.dragMode(), 0);
        // The handlers are the form's own again.
        a.Field.setText(QStringLiteral("again"));
        QCOMPARE(log.last(), QStringLiteral("FormA.Text1.Change"));
    }

    // The items of lists and combo boxes, their choice and a combo's own text come back too.
    void listsLoadAgainFromTheDesign()
    {
        ListsForm a;
        LifeForm b(QStringLiteral("FormB"), &log);
        a.Show();
        b.Show();
        a.Pick.Clear();
        a.Pick.AddItem(QStringLiteral("other"));
        a.Drop.AddItem(QStringLiteral("added"));
        a.Drop.setListIndex(2);
        QVERIFY(a.unload());
        settle();
        a.Show();
        QCOMPARE((QStringList { a.Pick.list(0), a.Pick.list(1), a.Pick.list(2) }), (QStringList { "a", "b", "c" }));
        QCOMPARE(a.Pick.listCount(), 3);
        QCOMPARE(a.Pick.listIndex(), 1);
        QCOMPARE(a.Drop.listCount(), 2);
        QCOMPARE(a.Drop.listIndex(), -1);
        QCOMPARE(a.Drop.text(), QStringLiteral("z"));
    }

    void activationMovesOnlyBetweenTheProgramsForms()
    {
        LifeForm a(QStringLiteral("FormA"), &log);
        LifeForm b(QStringLiteral("FormB"), &log);
        a.Show();
        settle();
        log.clear();
        b.Show();
        QCOMPARE(log.mid(0, 4), QStringList({ "FormB.Initialize", "FormB.Load", "FormB.Resize", "FormA.Deactivate" }));
        QCOMPARE(log.at(4), QStringLiteral("FormB.Activate"));
        settle();
        log.clear();
        a.SetFocus();
        QCOMPARE(log, QStringList({ "FormB.Deactivate", "FormA.Activate" }));
        log.clear();
        a.SetFocus();
        b.Show();
        a.Show();
        QCOMPARE(log, QStringList({ "FormA.Deactivate", "FormB.Activate", "FormB.Deactivate", "FormA.Activate" }));
        // SetFocus on an unloaded form: error 5, and it stays unloaded.
        LifeForm c(QStringLiteral("FormC"), &log);
        bool raised = false;
        try {
            c.SetFocus();
        } catch (const RuntimeError& e) {
            raised = e.number() == ErrInvalidCall;
        }
        QVERIFY(raised);
        QVERIFY(!c.loaded());
    }

    void aRealMessageBoxClosingRaisesNoActivate()
    {
        stand.reset(); // the real boxes, answered by a timer
        LifeForm a(QStringLiteral("FormA"), &log);
        LifeForm b(QStringLiteral("FormB"), &log);
        a.Deactivate = [&] {
            log << "FormA.Deactivate";
            QTimer::singleShot(50, [] {
                if (QWidget* box = vb::openBox())
                    box->close();
            });
            MsgBox(QStringLiteral("deactivated"), vbInformation);
        };
        a.Show();
        settle();
        log.clear();
        b.Show();
        QTest::qWait(200);
        QCOMPARE(log.count("FormA.Activate"), 0);
        QCOMPARE(log.count("FormB.Activate"), 1);
        QCOMPARE(Form::activeForm(), &b);
        stand = std::make_unique<testing::Stand>();
    }

    void resizeOncePerRealChangeAndNeverInsideItself()
    {
        LifeForm a(QStringLiteral("FormA"), &log);
        a.Show();
        settle();
        log.clear();
        a.setWindowWidth(a.windowWidth());
        QCOMPARE(log.count("FormA.Resize"), 0);
        a.setWindowWidth(a.windowWidth() - 600);
        QCOMPARE(log.count("FormA.Resize"), 1);
        // A handler that resizes (or opens a box while the user resizes) gets one Resize afterwards.
        log.clear();
        int depth = 0;
        a.Resize = [&] {
            log << "FormA.Resize";
            QCOMPARE(depth, 0);
            ++depth;
            if (log.count("FormA.Resize") == 1)
                a.setWindowWidth(a.windowWidth() - 300);
            --depth;
        };
        a.setWindowHeight(a.windowHeight() - 300);
        QCOMPARE(log.count("FormA.Resize"), 1);
        QTRY_COMPARE(log.count("FormA.Resize"), 2);
        settle();
        QCOMPARE(log.count("FormA.Resize"), 2);
    }

    void paintComesFromRefreshAndExposureOnly()
    {
        LifeForm a(QStringLiteral("FormA"), &log);
        showPainted(a);
        // Writing a child repaints the child, not the form.
        a.Caption1.setCaption(QStringLiteral("changed"));
        a.Field.setText(QStringLiteral("changed"));
        a.Caption1.Refresh();
        settle();
        QCOMPARE(log.count("FormA.Paint"), 0);
        // Refresh raises it at once.
        a.Refresh();
        QCOMPARE(log, QStringList({ "FormA.Paint" }));
        // Growing exposes new surface.
        log.clear();
        a.setWindowWidth(a.windowWidth() + 600);
        QTRY_COMPARE(log.count("FormA.Paint"), 1);
        // None at all while AutoRedraw is True.
        log.clear();
        a.setAutoRedraw(true);
        a.Refresh();
        a.setWindowWidth(a.windowWidth() + 600);
        settle();
        QCOMPARE(log.count("FormA.Paint"), 0);
    }

    // The window system reports a resize's exposure a moment after it, often after the resize's
    // Paint has run: that report asks for no second Paint, nor for one after a shrink.
    void oneResizeRaisesOnePaintAtMost_data()
    {
        QTest::addColumn<int>("wider");
        QTest::addColumn<int>("taller");
        QTest::addColumn<int>("paints");
        QTest::newRow("wider") << 600 << 0 << 1;
        QTest::newRow("taller") << 0 << 600 << 1;
        QTest::newRow("wider, then taller") << 600 << 600 << 1;
        QTest::newRow("wider, then lower") << 600 << -600 << 1;
        QTest::newRow("narrower") << -600 << 0 << 0;
    }
    void oneResizeRaisesOnePaintAtMost()
    {
        QFETCH(int, wider);
        QFETCH(int, taller);
        QFETCH(int, paints);
        LifeForm a(QStringLiteral("FormA"), &log);
        showPainted(a);
        ExposureCount exposures(a.widget()->windowHandle());
        if (wider)
            a.setWindowWidth(a.windowWidth() + wider);
        if (taller)
            a.setWindowHeight(a.windowHeight() + taller);
        // A growth the window system reports as new surface; a shrink it may report or not.
        if (paints)
            QTRY_VERIFY(exposures.count > 0);
        else
            (void)QTest::qWaitFor([&] { return exposures.count > 0; }, 500);
        settle();
        QCOMPARE(log.count("FormA.Paint"), paints);
    }

    void paintIsNeverRaisedInsideItsOwnHandler()
    {
        LifeForm a(QStringLiteral("FormA"), &log);
        showPainted(a);
        int depth = 0, maxDepth = 0;
        a.Paint = [&] {
            log << "FormA.Paint";
            maxDepth = std::max(maxDepth, ++depth);
            if (log.count("FormA.Paint") == 1) {
                a.Refresh();
                a.Refresh();
            }
            --depth;
        };
        a.Refresh();
        QTRY_COMPARE(log.count("FormA.Paint"), 2);
        settle();
        QCOMPARE(log.count("FormA.Paint"), 2);
        QCOMPARE(maxDepth, 1);
    }

    void printWritesLinesUntilCls()
    {
        LifeForm a(QStringLiteral("FormA"), &log);
        a.Show();
        a.Scale(0, 0, 655, 510);
        a.setFontSize(20);
        a.setForeColor(0x000000FF);
        a.setCurrentX(0);
        a.setCurrentY(0);
        a.Print(QStringLiteral("ドロップ"));
        QVERIFY(a.currentY() > 0);
        QCOMPARE(a.currentX(), 0.0);
        a.Print(QStringLiteral("second"));
        QCOMPARE(a.printedLines(), QStringList({ "ドロップ", "second" }));
        QCOMPARE(a.widget()->accessibleDescription(), QStringLiteral("ドロップ\nsecond"));
        // The text is on the window, beneath the controls, in ForeColor.
        const QImage shot = a.widget()->grab().toImage();
        bool red = false;
        for (int y = 0; y < 40 && !red; ++y)
            for (int x = 0; x < 120 && !red; ++x)
                red = shot.pixelColor(x, y).red() > 200 && shot.pixelColor(x, y).blue() < 80;
        QVERIFY(red);
        a.Cls();
        QVERIFY(a.printedLines().isEmpty());
        QCOMPARE(a.widget()->accessibleDescription(), QString());
        QCOMPARE(a.currentY(), 0.0);
    }

    void scaleWidthAndHeightSetters()
    {
        LifeForm a(QStringLiteral("FormA"), &log);
        a.Scale(0, 0, 1000, 1000);
        a.setScaleHeight(2310);
        a.setScaleWidth(5565);
        QCOMPARE(a.scaleWidth(), 5565.0);
        QCOMPARE(a.scaleHeight(), 2310.0);
        a.Caption1.move(5565 / 2.0, 0, 100, 100);
        QCOMPARE(a.Caption1.widget()->x(), a.widget()->width() / 2);
    }

    void moveTakesLeftThenWhatIsGiven_data()
    {
        QTest::addColumn<QList<double>>("args");
        QTest::addColumn<QList<double>>("place");
        QTest::addColumn<int>("resizes");
        QTest::newRow("left") << QList<double> { 50 } << QList<double> { 50, 20, 100, 40 } << 0;
        QTest::newRow("left, top") << QList<double> { 50, 60 } << QList<double> { 50, 60, 100, 40 } << 0;
        QTest::newRow("same width") << QList<double> { 50, 60, 100 } << QList<double> { 50, 60, 100, 40 } << 0;
        QTest::newRow("new width") << QList<double> { 50, 60, 120 } << QList<double> { 50, 60, 120, 40 } << 1;
        QTest::newRow("new size") << QList<double> { 50, 60, 120, 80 } << QList<double> { 50, 60, 120, 80 } << 1;
    }
    void moveTakesLeftThenWhatIsGiven()
    {
        QFETCH(QList<double>, args);
        QFETCH(QList<double>, place);
        QFETCH(int, resizes);
        LifeForm a(QStringLiteral("FormA"), &log);
        a.Scale(0, 0, 400, 300);
        PictureBox pic(&a, QStringLiteral("Picture1"));
        Label lbl(&a, QStringLiteral("Label2"));
        for (Control* c : std::initializer_list<Control*> { &pic, &lbl }) {
            c->move(10, 20, 100, 40);
            int raised = 0;
            c->Resize = [&] { ++raised; };
            // Late-bound, as a DragDrop handler moves its Source.
            Control* source = c;
            auto at = [&](int i) { return i < args.size() ? std::optional<double>(args[i]) : std::nullopt; };
            source->Move(args[0], at(1), at(2), at(3));
            QCOMPARE(QList<double>({ c->left(), c->top(), c->width(), c->height() }), place);
            QCOMPARE(raised, resizes);
        }
    }

private:
    // Shows both forms (b ends active) and lets their first events pass; the log starts empty.
    void showBoth(LifeForm& a, LifeForm& b)
    {
        a.Show();
        b.Show();
        settle();
        log.clear();
    }
    // Shows the form and waits for the Paint of its show; the log starts empty afterwards.
    void showPainted(LifeForm& f)
    {
        f.Show();
        QTRY_COMPARE(log.count(f.name() + ".Paint"), 1);
        log.clear();
    }

    std::unique_ptr<testing::Stand> stand;
    QStringList log;
};

QTEST_MAIN(TestForm)
#include "test_form.moc"
