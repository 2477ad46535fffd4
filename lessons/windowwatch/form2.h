#pragma once
// Form2: the lesson's second window, which takes the activation from Form1 and gives it back.
#include "controls.h"
#include "form.h"

namespace windowwatch {

class Form1;

class Form2 : public vb::Form {
public:
    explicit Form2(Form1* form1);

    vb::CommandButton Command1; // "Form1の起動": shows Form1, loading it again after an unload
    vb::CommandButton Command2; // "Form1のSetFocusの起動": gives Form1 the activation

    QString boxText() const { return m_boxText; }

private:
    void box(const QString& message);

    Form1* m_form1;
    QString m_boxText;
};

} // namespace windowwatch
