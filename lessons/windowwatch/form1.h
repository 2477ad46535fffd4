#pragma once
// windowwatch: the Form lesson. The object under study is this window, Form1, itself: its life
// cycle, input, drag, link-source and OLE events; Form2 takes the activation away and gives it
// back; the DDE demonstration links Text50 to the spreadsheet while Form1 answers as a source.
#include "lessonform.h"

#include <memory>

namespace vb {
class DataObject;
}

namespace windowwatch {

class Form2;

class Form1 : public lesson::LessonForm {
public:
    Form1();
    ~Form1() override;

    // The lesson's own controls.
    vb::CommandButton Command105; // "Drag": the classic drag source; its Tag is free
    vb::CommandButton Command106; // "Form2を  開く"
    vb::Label Label40;            // the drag-start link: Form1.OLEDrag
    vb::CommandButton Command31;  // "LinkPokeの実行"
    vb::TextBox Text50;           // the DDE client of the spreadsheet
    vb::TextBox Text7, Text8, Text9;
    vb::Label Label7, Label8, Label9;

    Form2& form2() { return *m_form2; }

    void ResetLesson() override;
    void ShowEventExplanation() override;

    // Form-level state the tests read.
    long eventCount() const { return m_count; }
    long dragStarts() const { return m_dragStarts; }
    QString boxText() const { return m_boxText; }
    int linkRow() const { return m_linkRow; }
    int linkColumn() const { return m_linkColumn; }
    QString linkItem() const { return m_linkItem; }

    // The caption of event item n (1..31), as the frame shows it.
    static QString eventName(int item);

protected:
    void lessonLoad() override;

private:
    void designTime();
    void attachEvents();
    void attachOleEvents();
    void box(const QString& message);
    bool selected(int item) { return Option(item).value(); }
    // The common pattern of the handlers: message in Text1, the argument text (if any) in Text2,
    // then the count in the next field.
    void report(const QString& message, const QString& argument = QString());
    // A handler of the family: reports while its item is selected; its box (by default
    // "Form1のEventイベントが発生しました。") never, while selected, or on every event.
    enum BoxWhen { BoxNever, BoxWhenSelected, BoxAlways };
    void logged(int item, const QString& message, const QString& argument = QString(), BoxWhen when = BoxNever,
                const QString& boxMessage = QString());
    void keyReport(const QString& verb, int keyCode, int shift);

    void basicItemClick(int item);
    void linkItemClick(int item);
    void linkExecuteItemClick();
    void oleItemClick(int item);
    void enterOleMode();
    void startSpreadsheet();
    void ShowLinkPanel();
    void linkPokeClick();
    void selectLinkCell();
    void setClick();
    void command105KeyPress();
    bool flag(int command) { return Command(command).tag().toInt() != 0; }

    std::unique_ptr<Form2> m_form2;
    long m_count = 0;       // counts on past 32767
    long m_dragStarts = 0;  // never set back
    int m_linkRow = 0, m_linkColumn = 0;
    QString m_linkItem, m_linkSheetName;
    QString m_boxText;
};

} // namespace windowwatch
