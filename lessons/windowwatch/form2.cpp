#include "form2.h"
#include "form1.h"
#include "platform.h"

namespace windowwatch {

using namespace vb;

Form2::Form2(Form1* form1)
    : Form(QStringLiteral("Form2"))
    , Command1(this, QStringLiteral("Command1"), -1, 0)
    , Command2(this, QStringLiteral("Command2"), -1, 0)
    , m_form1(form1)
{
    setStartUpPosition(0);
    Load = [this] {
        // Window sizes and places in twips, the buttons in the form's own scale.
        setWindowHeight(Single(Screen::height()) * 4 / 10);
        setWindowWidth(Single(Screen::width()) * 4 / 10);
        Scale(0, 0, 1000, 1000);
        setScaleHeight(2310);
        setScaleWidth(5565);
        setWindowTop(4000);
        setWindowLeft(6800);
        setWindowHeight(2200);
        setWindowWidth(5180);
        Command1.move(120, 120, 5900, 380);
        Command1.setCaption(QStringLiteral("Form1の起動"));
        Command2.move(120, 600, 5900, 380);
        Command2.setCaption(QStringLiteral("Form1のSetFocusの起動"));
    };
    Command1.Click = [this] { m_form1->Show(); };
    Command2.Click = [this] { m_form1->SetFocus(); };
    // A form takes the focus only when none of its controls can: with two buttons, never.
    GotFocus = [this] { box(QStringLiteral("Form2のGotFocusイベントが発生しました。")); };
    LostFocus = [this] { box(QStringLiteral("Form2のLostFocusイベントが発生しました。")); };
    Activate = [] {};
    Deactivate = [] {};
}

void Form2::box(const QString& message)
{
    m_boxText = message;
    MsgBox(message, vbInformation);
}

} // namespace windowwatch
