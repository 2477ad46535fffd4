#pragma once
// One line of an OLE-mode scenario on a study lesson, driven through the scripted backend of the OLE
// engine: the buttons, links and selectors are clicked on their real widgets; the pointer's way is
// the script's. NAME is one of the three controls under study, by its control name.
//   ole | set | reset (the frame's buttons) | item N | pick N TEXT (types TEXT into ComboN)
//   link 40|50|51 (clicks the drag-start link) | over NAME | drop NAME | away | cancel
//   outside (the drag ends in another program that takes the text; what it took goes to `tookOutside`)
//   in NAME TEXT | in-notext NAME (another program's drag dropped on NAME)
//   panedrag (drags the first five characters of the explanation pane)
#include "oledrag.h"
#include "oledragscript.h"
#include "errors.h"
#include "testsupport.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <memory>

namespace testing {

template <typename Form>
auto& studiedNamed(Form& f, const QString& name)
{
    for (int who = 0; who < 3; ++who)
        if (f.control(who).displayName() == name)
            return f.studied(who);
    qFatal("no control under study named %s", qPrintable(name));
}

template <typename Form>
void actOle(Form& f, const QString& line, QStringList* tookOutside = nullptr)
{
    namespace script = vb::ole::script;
    const QStringList w = line.split(' ', Qt::SkipEmptyParts);
    const QString op = w.value(0);
    if (op == "ole")
        click(f.Command(104).widget());
    else if (op == "set")
        click(f.Command(102).widget());
    else if (op == "reset")
        click(f.Command(101).widget());
    else if (op == "item")
        click(f.Option(w[1].toInt()).widget(), QPoint(2, 2));
    else if (op == "pick")
        f.Combo(w[1].toInt()).setText(line.section(' ', 2));
    else if (op == "link")
        click(widget(f.widget(), "Label" + w[1]));
    else if (op == "over")
        script::moveOver(&studiedNamed(f, w[1]));
    else if (op == "drop")
        script::drop(&studiedNamed(f, w[1]));
    else if (op == "away")
        script::moveAway();
    else if (op == "cancel")
        script::cancel();
    else if (op == "outside") {
        const QString took = script::dropOutside(vb::vbDropEffectCopy).toString();
        if (tookOutside)
            *tookOutside << took;
    } else if (op == "in" || op == "in-notext") {
        auto drag = op == "in" ? script::OutsideDrag::text(line.section(' ', 2)) : script::OutsideDrag::noText();
        drag.moveOver(&studiedNamed(f, w[1]));
        drag.drop(&studiedNamed(f, w[1]));
    } else if (op == "panedrag") {
        vb::TextBox& pane = f.Text(200);
        pane.setSelStart(0);
        pane.setSelLength(5);
        auto* edit = static_cast<QPlainTextEdit*>(pane.widget());
        QTextCursor at = edit->textCursor();
        at.setPosition(2);
        const QPoint p = edit->cursorRect(at).center();
        press(edit->viewport(), Qt::LeftButton, p);
        move(edit->viewport(), p + QPoint(QApplication::startDragDistance() + 3, 0), Qt::LeftButton);
    } else {
        qFatal("unknown action %s", qPrintable(line));
    }
}

// The sentence an event of a control under study writes: "NAME の上でEVENTされました。"
inline QString eventSentence(const QString& who, const char* event)
{
    return who + QStringLiteral(" の上で") + QString::fromLatin1(event) + QStringLiteral("されました。");
}

// The OLE prompt box of an OLE event item chosen while the OLE mode is off.
inline QString olePrompt(const char* event)
{
    return QString::fromLatin1(event) + QStringLiteral("イベント\r\rOLE... キーを押してください。\r\r一連の動作として実行されます。");
}

// Text1..Text6 as they stand, parked or not.
template <typename Form>
QStringList resultFields(Form& f)
{
    QStringList out;
    for (int i = 1; i <= 6; ++i)
        out << f.Text(i).text();
    return out;
}

// The captions of the three controls under study, in order.
template <typename Form>
QStringList studiedCaptions(Form& f)
{
    return { f.studied(0).caption(), f.studied(1).caption(), f.studied(2).caption() };
}

// A lesson's Form1 for one OLE-mode test function: shown over stand-ins for message boxes and End,
// with drags on the scripted backend. A test class derives from it and calls open() in init() and
// close() in cleanup().
template <typename Form>
struct OleLesson : ShownForm<Form> {
    std::unique_ptr<vb::ole::script::Session> session;

    void open()
    {
        session = std::make_unique<vb::ole::script::Session>();
        this->show();
        vb::clearShownErrors();
    }
    void close()
    {
        ShownForm<Form>::close();
        session.reset();
    }

    // Acts out the lines; then no drag is under way, Text1..Text6 (wherever they stand) hold
    // `expected`, the controls under study show `captions`, the boxes shown were `boxes`, and no
    // error was raised nor the program ended.
    void runOleScenario(const QStringList& actions, const QStringList& expected, const QStringList& captions,
                        const QStringList& boxes, QStringList* tookOutside = nullptr)
    {
        Form& f = *this->form;
        for (const QString& a : actions)
            actOle(f, a, tookOutside);
        QVERIFY(!vb::ole::script::dragging());
        QCOMPARE(resultFields(f), expected);
        QCOMPARE(studiedCaptions(f), captions);
        QCOMPARE(this->stand->boxes().prompts(), boxes);
        QVERIFY(vb::shownErrors().empty());
        QVERIFY(!this->stand->ended());
    }

    // Set with a stray text in Text1 and `text` in Combo4, the drop mode of the second control
    // under study, which an earlier Set made 1: its drop mode is then `mode` (a text that is no
    // item leaves the 1), the first one's stays 0, and Text1 is emptied.
    void setSecondDropMode(const QString& text, int mode)
    {
        Form& f = *this->form;
        actOle(f, "ole");
        f.Combo(4).setText(QStringLiteral("1-手動"));
        actOle(f, "set");
        QCOMPARE(f.studied(1).oleDropMode(), 1);
        f.Text(1).setText(QStringLiteral("x"));
        f.Combo(4).setText(text);
        actOle(f, "set");
        QCOMPARE(f.studied(1).oleDropMode(), mode);
        QCOMPARE(f.studied(0).oleDropMode(), 0);
        QCOMPARE(f.Text(1).text(), QString());
    }

    // Set before the OLE mode was ever opened changes no drop mode and empties the fields.
    void setBeforeOleMode()
    {
        Form& f = *this->form;
        f.Text(1).setText(QStringLiteral("x"));
        actOle(f, "set");
        for (int who = 0; who < 3; ++who)
            QCOMPARE(f.studied(who).oleDropMode(), 0);
        QCOMPARE(resultFields(f), QStringList(6, QString()));
    }
};

} // namespace testing
