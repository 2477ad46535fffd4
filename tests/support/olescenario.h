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
#include "testsupport.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStringList>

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

} // namespace testing
