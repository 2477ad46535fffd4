// Drawing on a form (Circle, Cls, FillStyle) read back from the rendered window, and the Timer on
// the manual clock: when ticks come, and that a tick never nests inside its own handler.
#include "clock.h"
#include "controls.h"
#include "form.h"
#include "testsupport.h"

#include <QTest>

using namespace vb;

namespace {

constexpr uint32_t Red = RGB(255, 0, 0), Blue = RGB(0, 0, 255), Green = RGB(0, 255, 0);

// A form 800 by 400 pixels in the lessons' scale, so that a unit is wider than it is high.
class DrawForm : public Form {
public:
    DrawForm() : Cover(this, "Cover"), Clock10(this, "Clock10")
    {
        widget()->resize(800, 400);
        Scale(0, 0, 655, 510);
        setBackColor(0x00FFFFFF);
        Cover.setBackColor(Green);
        Cover.move(100, 100, 40, 40);
    }
    Label Cover;
    Timer Clock10;
};

QColor pixelAt(Form& f, QPointF units)
{
    const QPointF px = f.drawingPixels(units.x(), units.y());
    return f.widget()->grab().toImage().pixelColor(px.toPoint());
}

} // namespace

class DrawingClockTest : public QObject, public testing::ShownForm<DrawForm> {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(open());
    }
    void cleanup() { close(); }

    // A solid circle is filled and round in pixels (its radius counts in horizontal units); a
    // transparent one is an outline only; the controls stand above the drawing; Cls erases it.
    void circleFillAndCls()
    {
        const QColor white(255, 255, 255);
        form->setFillStyle(0);
        form->setFillColor(Red);
        form->Circle(490, 300, 70, Red);
        QCOMPARE(pixelAt(*form, { 490, 300 }), QColor(255, 0, 0));
        const double r = form->pixelsX(70);
        const QPointF centre = form->drawingPixels(490, 300);
        const QImage shot = form->widget()->grab().toImage();
        QCOMPARE(shot.pixelColor((centre + QPointF(0, r - 3)).toPoint()), QColor(255, 0, 0));
        QCOMPARE(shot.pixelColor((centre + QPointF(0, r + 3)).toPoint()), white);
        QCOMPARE(form->currentX(), 490.0);

        // A repaint shows it again: it lives in the backing image, not on the screen alone.
        form->widget()->repaint();
        QCOMPARE(pixelAt(*form, { 490, 300 }), QColor(255, 0, 0));

        form->Circle(120, 120, 60, Blue); // under the label
        QCOMPARE(pixelAt(*form, { 120, 120 }), QColor(0, 255, 0));

        form->Cls();
        QCOMPARE(pixelAt(*form, { 490, 300 }), white);
        QCOMPARE(form->currentX(), 0.0);

        form->setFillStyle(1);
        form->Circle(490, 300, 70, Blue);
        const QImage outline = form->widget()->grab().toImage();
        QCOMPARE(outline.pixelColor(centre.toPoint()), white);
        bool onOutline = false;
        for (int dx = -1; dx <= 1; ++dx)
            onOutline |= outline.pixelColor(QPoint(int(std::lround(centre.x() + r)) + dx, centre.toPoint().y())) == QColor(0, 0, 255);
        QVERIFY(onOutline);
    }

    // The drawing keeps one image of the client area, however much is drawn.
    void drawingDoesNotGrow()
    {
        const QSize before = form->canvas().size();
        for (int i = 0; i < 200; ++i)
            form->Circle(490, 300, 70, i % 2 ? Red : Blue);
        QCOMPARE(form->canvas().size(), before);
        QCOMPARE(before, form->widget()->size());
    }

    // Ticks come at the interval while Enabled, none at Interval 0 or disabled, and a new interval
    // starts a new period.
    void manualClockTicks()
    {
        ManualClock clock;
        QList<long long> at;
        form->Clock10.TimerEvent = [&] { at << clock.now(); };
        form->Clock10.setEnabled(true);
        clock.advance(1000);
        QVERIFY(at.isEmpty()); // Interval 0 raises nothing
        form->Clock10.setInterval(100);
        clock.advance(350);
        QCOMPARE(at, (QList<long long> { 1100, 1200, 1300 }));
        form->Clock10.setInterval(200);
        clock.advance(450);
        QCOMPARE(at, (QList<long long> { 1100, 1200, 1300, 1550, 1750 }));
        form->Clock10.setEnabled(false);
        clock.advance(1000);
        QCOMPARE(at.size(), 5);
        QVERIFY_EXCEPTION_THROWN(form->Clock10.setInterval(65536), RuntimeError);
        QCOMPARE(form->Clock10.interval(), 200);
    }

    // A tick that falls due while the handler runs is dropped; the handler is never re-entered.
    void nestedTickIsDropped()
    {
        ManualClock clock;
        int depth = 0, maxDepth = 0, ticks = 0;
        form->Clock10.TimerEvent = [&] {
            ++ticks;
            maxDepth = std::max(maxDepth, ++depth);
            if (ticks == 1)
                clock.advance(250); // two ticks fall due inside this one
            --depth;
        };
        form->Clock10.setInterval(100);
        clock.advance(100);
        QCOMPARE(ticks, 1);
        QCOMPARE(maxDepth, 1);
        clock.advance(100);
        QCOMPARE(ticks, 2); // and the timer goes on afterwards
    }

    // Two timers due at the same moments tick in the order they were started.
    void ticksInOrder()
    {
        ManualClock clock;
        Timer other(form.get(), "Clock20");
        QStringList log;
        form->Clock10.TimerEvent = [&] { log << "10"; };
        other.TimerEvent = [&] { log << "20"; };
        form->Clock10.setInterval(50);
        other.setInterval(100);
        clock.advance(200);
        QCOMPARE(log, (QStringList { "10", "10", "20", "10", "10", "20" }));
    }
};

QTEST_MAIN(DrawingClockTest)
#include "test_drawing_clock.moc"
