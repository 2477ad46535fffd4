/*
 * Runs the Timer lesson for Timer10. Start reads an interval in milliseconds from Text1 and
 * enables the timer. While Option51 is on, each tick switches the fill colour between red and
 * blue, draws a filled circle, and writes a message and a running count. Start and Stop act only
 * while Option1, the single event item, is selected; Frame1 clears it. Reset stops the timer,
 * clears the drawing and goes back through option1Click, which itself calls ResetLesson before
 * showing the three fields.
 */
#include "form1.h"
#include "lessontexts.h"
#include "platform.h"

namespace clockwatch {

using namespace vb;
using lesson::Parked;

namespace {
constexpr uint32_t Red = RGB(255, 0, 0);
constexpr uint32_t Blue = RGB(0, 0, 255);
} // namespace

Form1::Form1()
    : LessonForm(lesson::frameValues(QStringLiteral("clockwatch")), { QStringLiteral("Timer") })
{
    // The form's design: the desktop colour as FillColor, so the first tick draws red.
    setFillColor(0x80000001);
    Frame1.Click = [this] { frame1Click(); };
    Command(101).Click = [this] { resetClick(); };
    Command(102).Click = [this] { stop(); };
    Command(103).Click = [this] { start(); };
    Option(1).Click = [this] { option1Click(); };
    Timer10.TimerEvent = [this] { tick(); };
}

// Reads the lesson text file on every call and joins the key's lines.
QString Form1::text(const QString& key) const { return lesson::lessonTexts(QStringLiteral("clockwatch")).joined(key); }

void Form1::lessonLoad()
{
    // The field captions' design size, 495 by 255 twips, in the lesson scale.
    for (int i = 1; i <= 3; ++i) {
        // Converts twips to pixels, then to lesson units: at 15 twips per pixel that is 33 by 17
        // pixels.
        Label(i).setWidth(unitsX(495 / Screen::twipsPerPixelX()));
        Label(i).setHeight(unitsY(255 / Screen::twipsPerPixelY()));
    }
}

void Form1::frame1Click()
{
    ShowGeneralNotes();
    // Deselecting the event item leaves Start and Stop inert until it is chosen again.
    Option(1).setValue(false);
}

void Form1::option1Click()
{
    Option(1).setValue(true);
    Option(51).setValue(true);
    ResetLesson();
    Text(1).setTop(70);
    Text(2).setTop(120);
    Text(3).setTop(170);
    Text(1).setText(QStringLiteral("100"));
    Text(2).setText(QString());
    Text(3).setText(QString());
    for (int i = 1; i <= 3; ++i) {
        vb::Label& caption = Label(i);
        caption.setTop(Text(i).top() + 3);
        // Each caption sits 3 below its field's top and fills the 120 units to its left, from 330
        // up to the field's left of 450.
        caption.setLeft(Text(i).left() - 120);
        caption.setWidth(120);
        caption.setCaption(text(QStringLiteral("caption.Label%1").arg(i)));
    }
    ShowEventExplanation();
}

void Form1::ResetLesson()
{
    // Text1 holds the short interval; Text2 and Text3 hold the message and the count.
    static const double widths[3] = { 70, 170, 170 };
    for (int i = 1; i <= 3; ++i) {
        TextBox& field = Text(i);
        field.setTop(Parked);
        field.setHeight(20);
        field.setWidth(widths[i - 1]);
        field.setLeft(450);
    }
    Text(1).setText(QStringLiteral("0"));
    Text(2).setText(QString());
    Text(3).setText(QString());
    for (int i = 1; i <= 3; ++i)
        Label(i).setTop(Parked);
    Option(51).setCaption(QStringLiteral("基本"));
    for (int i = 52; i <= 55; ++i)
        Option(i).setCaption(QString());
    m_tickCount = 0;
}

void Form1::ShowEventExplanation()
{
    Text(200).setText(lesson::paneText(lesson::lessonTexts(QStringLiteral("clockwatch")).lines(QStringLiteral("explanation.Timer"))));
}

void Form1::resetClick()
{
    Timer10.setEnabled(false);
    Cls();
    ResetLesson();
    ShowGeneralNotes();
    Option(1).setValue(true);
    Option(51).setValue(true);
    option1Click();
}

void Form1::start()
{
    if (!Option(1).value())
        return;
    const QString interval = Text(1).text();
    // An empty interval is replaced by 0 and, like a zero one, leaves the timer as it was.
    if (interval.isEmpty()) {
        Text(1).setText(intText(0));
        return;
    }
    if (CDbl(interval) == 0)
        return;
    // The interval is converted and checked before the timer is touched, so that a bad one leaves
    // it as it was, running or stopped.
    const int ms = CLng(interval);
    if (ms < 0 || ms > 65535)
        raiseError(ErrInvalidProperty);
    Timer10.setEnabled(true);
    Timer10.setInterval(ms);
}

void Form1::stop()
{
    if (!Option(1).value())
        return;
    // m_tickCount is not zeroed here, so after 5 ticks, a Stop and a Start, the next tick shows 6.
    Timer10.setEnabled(false);
    Cls();
    Text(2).setText(QString());
    Text(3).setText(QString());
}

void Form1::tick()
{
    if (!Option(51).value())
        return;
    // Red turns blue; any other colour, the design's included, turns red.
    const uint32_t colour = fillColor() == Red ? Blue : Red;
    setFillStyle(0);
    setFillColor(colour);
    Circle(490, 300, 70, colour);
    Text(2).setText(text(QStringLiteral("message.Timer")));
    ++m_tickCount;
    Text(3).setText(text(QStringLiteral("count.Timer")) + intText(m_tickCount));
}

} // namespace clockwatch
