#pragma once
// A lesson's Form1 for the length of one test function, the start-state checks of the lessons
// (those that study three controls of one class in a row, the result fields), and steps the lesson
// tests share (the OLE mode's set-up, a picture dropped, the link example's inputs).
#include "errors.h"
#include "lessonform.h"
#include "oledragscript.h"
#include "scenario.h"
#include "testsupport.h"

#include <QBuffer>
#include <QMimeData>
#include <QStringList>
#include <QTest>
#include <array>
#include <memory>

namespace testing {

// A lesson's Form1, loaded and shown over stand-ins for message boxes and End. A test class derives
// from it and calls open() in init() and close() in cleanup().
template <typename Form>
struct ShownLesson : ShownForm<Form> {
    void open() { this->show(); }
    // Acts out the lines of a scenario; then Text1, Text2... hold `fields`, and no error box was shown.
    void runScenario(const QStringList& actions, const QStringList& fields)
    {
        Form& f = *this->form;
        for (const QString& a : actions)
            act(f, a);
        for (int i = 1; i <= int(fields.size()); ++i)
            QCOMPARE(f.Text(i).text(), expectedText(f, fields[i - 1]));
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }
};

// Text1..Text6 after a counted event of the Report family: the name and its sentence, the count.
inline QStringList reportFields(const QString& name, const QString& sentence, int count)
{
    return { name + sentence, QStringLiteral("%1 上での回数= %2").arg(name).arg(count), "", "", "", "" };
}
// Text1..Text6 after a counted event that writes three fields (position, key families).
inline QStringList threeFields(const QString& name, const QString& first, const QString& second, int count)
{
    return { first, second, QStringLiteral("%1 上での回数= %2").arg(name).arg(count), "", "", "" };
}

// The title in the window caption and Label100; the three controls under study at their home places
// (Top 250, Left 370, 460, 550, Height 50) with this width, their captions and colours, DragMode 0.
template <typename Form>
void checkHomeRow(Form& f, const QString& title, double width, const std::array<QString, 3>& captions,
                  const std::array<uint32_t, 3>& colours)
{
    QCOMPARE(f.caption(), title);
    QCOMPARE(f.Label(100).caption(), title);
    for (int i = 0; i < 3; ++i) {
        auto& c = f.studied(i);
        QCOMPARE(c.left(), 370.0 + 90 * i);
        QCOMPARE(c.top(), 250.0);
        QCOMPARE(c.width(), width);
        QCOMPARE(c.height(), 50.0);
        QCOMPARE(c.caption(), captions[size_t(i)]);
        QCOMPARE(c.backColor(), colours[size_t(i)]);
        QCOMPARE(c.dragMode(), 0);
        QCOMPARE(c.oleDropMode(), 0);
    }
}

// The result fields where a lesson starts and where Reset puts them: Text1 at Top 50, Text2 at 100,
// Text3 up to Text`lastParked` parked.
template <typename Form>
void checkResultFieldPlaces(Form& f, int lastParked = 6)
{
    QCOMPARE(f.Text(1).top(), 50.0);
    QCOMPARE(f.Text(2).top(), 100.0);
    for (int i = 3; i <= lastParked; ++i)
        QCOMPARE(f.Text(i).top(), lesson::Parked);
}

// Text1..Text6 empty and the six selectors parked, as a fresh window has them.
template <typename Form>
void checkFieldsEmptySelectorsParked(Form& f)
{
    for (int i = 1; i <= 6; ++i) {
        QCOMPARE(f.Text(i).text(), QString());
        QCOMPARE(f.Combo(i).top(), lesson::Parked);
    }
}

// Opens the OLE mode, chooses `choice` in selector ComboN and sets it.
template <typename Form>
void setOleMode(Form& f, int combo, const QString& choice)
{
    act(f, QStringLiteral("button 104"));
    act(f, QStringLiteral("text Combo%1 %2").arg(combo).arg(choice));
    act(f, QStringLiteral("button 102"));
}

// Chooses the link demonstration's usage example `example` and types its sheet, row and column
// (`inputs`) into Text7, Text8 and Text9.
template <typename Form>
void fillLinkExample(Form& f, int example, const QStringList& inputs)
{
    f.Option(example).setValue(true);
    f.Text7.setText(inputs[0]);
    f.Text8.setText(inputs[1]);
    f.Text9.setText(inputs[2]);
}

// Ends a scripted OLE drag of a picture on `target` (two moves over it, then the drop), then checks
// Text1..Text6 against `fields`, "@" standing for the handle of the picture `source`, and that the
// target took that picture.
template <typename Form, typename Target>
void dropPictureOn(Form& f, Target& target, const QStringList& fields, qint32 source)
{
    namespace script = vb::ole::script;
    script::moveOver(&target, QPoint(0, 0));
    script::moveOver(&target, QPoint(0, 0));
    script::drop(&target, QPoint(0, 0));
    for (int i = 1; i <= 6; ++i)
        QCOMPARE(f.Text(i).text(), QString(fields[i - 1]).replace("@", QString::number(source)));
    QCOMPARE(target.picture().handle(), source);
}

// Another program's drops on `target` (drop mode manual, the arguments example chosen): a text is
// answered 0, changes no picture and leaves "Data=" empty in Text5; a bitmap of `size` replaces
// the picture.
template <typename Form, typename Target>
void dropTextThenBitmap(Form& f, Target& target, QSize size)
{
    namespace script = vb::ole::script;
    const qint32 before = target.picture().handle();
    const int effect = script::OutsideDrag::text("abc").drop(&target, QPoint(0, 0));
    QCOMPARE(effect, 0);
    QCOMPARE(target.picture().handle(), before);
    QCOMPARE(f.Text(5).text(), target.displayName() + QStringLiteral(" Effect=3 Button=1 Shift=0\r\nData= N=0 X=0 Y=0"));
    QVERIFY(script::OutsideDrag::image(QImage(size, QImage::Format_RGB32)).drop(&target, QPoint(0, 0)) != 0);
    QVERIFY(target.picture().handle() != before);
}

// The rows of bitmaps another program may offer that no one can decode.
inline void undecodableBitmapRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("example"); // 51 "ロード有り", 52 "ロード無し" (whose texts read the data first)
    for (const char* kind : { "cut PNG", "60000 x 60000", "absurd palette" })
        for (int example : { 51, 52 })
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromLatin1(kind)).arg(example))) << QString::fromLatin1(kind) << example;
}

// Another program's data offering a bitmap of `kind` (a row above) that cannot be decoded.
inline QMimeData* undecodableBitmap(const QString& kind)
{
    auto* data = new QMimeData;
    if (kind == QLatin1String("cut PNG")) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        filled(40, 40, Qt::red).save(&buffer, "PNG");
        data->setData(QStringLiteral("image/png"), png.left(png.size() / 2));
        return data;
    }
    // A bitmap's headers alone: 60000 by 60000 pixels, or 8 bits a pixel with 16 million colours.
    const bool huge = kind == QLatin1String("60000 x 60000");
    QByteArray bmp(54, '\0');
    auto put = [&bmp](int at, quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp[at + i] = char((v >> (8 * i)) & 0xff);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, 54 + 1024, 4);          // file size
    put(10, 54, 4);                // where the pixels start
    put(14, 40, 4);                // info header size
    put(18, huge ? 60000 : 4, 4);  // width
    put(22, huge ? 60000 : 4, 4);  // height
    put(26, 1, 2);                 // planes
    put(28, huge ? 24 : 8, 2);     // bits a pixel
    put(46, huge ? 0 : 0xFFFFFF, 4); // colours used
    data->setData(QStringLiteral("image/bmp"), bmp + QByteArray(1024, '\x7f'));
    return data;
}

// Another program drops a bitmap of the row's kind on `target`, the single control under study
// (drop mode manual, set from Combo2), under the row's usage example: the error box says it cannot
// be read, the picture stays, and the drop is answered 0 (none), so that a source that moves by
// default keeps its data.
template <typename Form, typename Target>
void dropUndecodableBitmap(Form& f, Target& target)
{
    namespace script = vb::ole::script;
    QFETCH(QString, kind);
    QFETCH(int, example);
    script::Session session;
    setOleMode(f, 2, QStringLiteral("1-手動"));
    f.Option(example).setValue(true);
    const qint32 before = target.picture().handle();
    vb::clearShownErrors();
    script::OutsideDrag drag(undecodableBitmap(kind));
    QCOMPARE(drag.drop(&target, QPoint(0, 0)), int(vb::vbDropEffectNone));
    QCOMPARE(target.picture().handle(), before);
    QVERIFY(!vb::shownErrors().empty());
    for (const vb::ShownError& e : vb::shownErrors())
        QCOMPARE(e.number, int(vb::ErrInvalidFormat));
}

} // namespace testing
