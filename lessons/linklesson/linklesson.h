#pragma once
// What the lessons with a DDE demonstration (the Label and the TextBox lessons) share: the DDE
// controls and their panel, the links the DDE start opens, the DDE buttons, the link events with
// their entries and boxes, the link items' prompt box and the link notes. A lesson derives its
// Form1 from its lesson base and from LinkLesson, passes its names and texts, and keeps the order
// of its own DDE start in its own code.
#include "lessonform.h"

#include <array>
#include <functional>

namespace linklesson {

// What the DDE start links to, and the names the DDE buttons build from the DDE fields.
inline const QString StartTopic = QStringLiteral("Excel|Sheet1");
inline const QString StartItem = QStringLiteral("R1C1");
QString spreadsheetCommand();                   // the platform's path of the spreadsheet program
QString sheetTopic(int sheet);                  // "Excel|Sheet" & sheet
QString cellItem(int row, int column);          // "R" & row & "C" & column
QString selectCommand(const QString& item);     // [SELECT("R1C1")]

// Runs one DDE action (the DDE start's links, a DDE button). A run-time error inside it (a DDE
// field that is no Integer, no spreadsheet program, a link nobody answers, a method on a closed
// link) is shown in an information box with the platform's error text, the rest of the action is
// left undone, and the program goes on. Returns false when the action was stopped.
bool ddeAction(const std::function<void()>& body);

enum class LinkEvent { Open, Notify, Error, Close };

// The texts that differ between the lessons.
struct LinkTexts {
    std::array<QString, 3> names;     // "Label10", "Label20(0)", "Label20(1)"
    QString separator;                // between a name and the event in entries and boxes: "_" or ","
    bool errorBoxNamesControl = false; // the LinkError box begins with the name and the separator
    // A lesson whose entries and boxes read otherwise gives its own (`who` 0 the single control,
    // 1 and 2 the array's elements).
    std::function<QString(LinkEvent event, int who)> entry, box;
    // The array's handlers act only while their event item is already selected.
    bool arrayWaitsForItem = false;
};

// The link entry a handler writes into its result row, and the text of its box. `value` is
// Cancel for LinkOpen and LinkErr for LinkError.
QString linkEntry(LinkEvent event, const QString& name, const LinkTexts& texts, int value = 0);
QString linkBoxText(LinkEvent event, const QString& name, const LinkTexts& texts, int value = 0);
// The result row of an event: Text1 LinkOpen, Text2 LinkNotify, Text3 LinkError, Text4 LinkClose.
int linkRow(LinkEvent event);
QString linkEventName(LinkEvent event);

// The picture Picture50 holds from design time: a 32 by 32 icon in 16 colours.
QImage ddeIcon();

class LinkLesson {
public:
    // `form` is the lesson's Form1, already constructed as a LessonForm.
    LinkLesson(lesson::LessonForm* form, LinkTexts texts);
    virtual ~LinkLesson();

    // The DDE controls, with their design-time properties.
    vb::TextBox Text7, Text8, Text9;               // DDE fields: sheet number, row, column
    vb::Label Label7, Label8, Label9;              // their captions
    vb::CommandButton Command31, Command32, Command33; // DDE buttons of the three
    vb::CommandButton Command105;                  // holds the DDE-demonstration flag in its Tag
    vb::PictureBox Picture50;                      // what LinkSend sends

    const LinkTexts& linkLessonTexts() const { return m_texts; }
    QString linkPromptText() const { return m_prompt; }

    // The DDE-start and DDE-demonstration flags, "0" or "1" in the Tags of Command103 and Command105.
    void setStartFlag(int on);
    void setDemoFlag(int on);
    bool flagsOff() const; // both read as 0

    // Pieces of the DDE start's layout, each as both lessons lay it out.
    // Text1..Text4 at Top 50, 75, 100, 125 (250 wide at Left 370), emptied; Label1..Label4 beside them.
    void placeLinkRows();
    // "LinkOpen", "LinkNotify", "LinkError", "LinkClose" beside the rows, which are emptied again.
    void captionLinkRows();
    // Label7, Label8, Label9, Label5 over Text7, Text8, Text9, Picture50; the fields read "1".
    void placeDdeFields();
    // Frame2 grown, the usage examples captioned with the four link methods, "LinkExecute" on.
    void placeLinkExamples();
    // Command31..Command33 under the three, captioned with their names.
    void placeDdeButtons();
    // Command31..Command33, Command105, Text7..Text9, Picture50 parked.
    void parkDdeControls();

    // Starts the spreadsheet program and links the three (manual, notify, automatic) and Picture50
    // (automatic) to R1C1 of Sheet1. The link events of the three arrive inside. Stops at the first
    // failure, shown as ddeAction shows it; returns false then.
    bool startSpreadsheetAndLink(const std::array<vb::Control*, 3>& studied);

    // The DDE start, in its order: ResetLesson, the linking phase (link rows, the links), ResetLesson
    // again, the Click item on and off, the DDE panel and the link notes. The lesson's own steps
    // go in between; a failed start stops as startSpreadsheetAndLink leaves it. Returns whether
    // the demonstration is on.
    struct DdeStartSteps {
        int clickItem = 2;
        std::function<void()> beforeLinks, beforeButtons, afterButtons;
    };
    bool runDdeStart(const std::array<vb::Control*, 3>& studied, const DdeStartSteps& steps);

    // A DDE button's Click: `set` (the lesson's Set) first; then, when `target` has a link, points
    // it at the sheet in Text7 and runs the link method of the selected usage example on the cell
    // of Text8 and Text9.
    void ddeButtonClick(vb::Control& target, const std::function<void()>& set);
    // Command31, Command32, Command33 run ddeButtonClick on the three in turn.
    void attachDdeButtons(const std::array<vb::Control*, 3>& studied, const std::function<void()>& set);

    // A link item's Click: its explanation, then, while both DDE flags are "0", the box that asks
    // for "Excelの起動". `boxHead` is the box's first line, such as "LinkOpenイベント".
    void linkItemClick(const QString& boxHead);

    // Connects the link events of the single control and the array. `items` are the event item
    // numbers of LinkOpen, LinkNotify, LinkError and LinkClose.
    void attachLinkEvents(vb::Events<>& single, vb::Events<int>& array, std::array<int, 4> items);
    // Lesson steps around a handler's own: `who` is 0 for the single control, 1 and 2 for the
    // array's elements. beforeEntry runs before the entry is written, afterBox after its box closed.
    std::function<void(int who, LinkEvent event)> beforeEntry, afterBox;

    // Writes the link notes (notes.link of the lesson's texts file) into the explanation pane.
    void showLinkNotes();

private:
    void linkEvent(int who, LinkEvent event, int value);

    lesson::LessonForm* m_form;
    LinkTexts m_texts;
    std::array<int, 4> m_items {};
    QString m_prompt;
};

} // namespace linklesson
