/*
 * Builds the table of per-deliverable frame values once and hands rows out by deliverable name.
 * row() fills the fields every lesson sets from its positional arguments, and gives each row
 * button row top 440 and the standard button row. Each block in buildRows then overrides only the
 * fields where its lesson differs before appending the row. allFrameValues keeps the finished
 * table in a function-local static, and frameValues scans it for a matching name.
 */
#include "framevalues.h"

#include <stdexcept>

namespace lesson {

namespace {

// Expands (width, count) runs into one width per item, in order. For example, {{1250,1},{1200,7}}
// gives 1250 followed by seven 1200s, eight entries in all. The run counts must add up to the
// row's itemCount, because layoutSkeleton reads itemWidths with at() for every item. A run with
// count 0 adds nothing.
std::vector<int> widths(std::initializer_list<std::pair<int, int>> runs)
{
    std::vector<int> w;
    for (auto [width, count] : runs)
        w.insert(w.end(), size_t(count), width);
    return w;
}

// The common button row: OLE, Set, Explain, Reset.
std::vector<ButtonPlace> standardRow(QString explainCaption = {})
{
    // Buttons 104, 102, 103 and 101 go at lefts 370, 435, 500 and 565, each 60 wide, so they sit
    // 65 apart. Only 103 can carry its own caption. An empty caption makes layoutSkeleton use its
    // fixed caption for that button number.
    return { { 104, 370, 60, {} }, { 102, 435, 60, {} }, { 103, 500, 60, std::move(explainCaption) }, { 101, 565, 60, {} } };
}

// Both frame arrays are ordered {top, left, width, height}, which differs from the (left, top,
// width, height) order of move() in layoutSkeleton. The button row top and the button list set
// here are defaults that the blocks in buildRows may overwrite.
FrameValues row(QString deliverable, QString controlClass, double titleLeft, std::array<double, 4> frame1,
                int count, int column1, int step, std::vector<int> itemWidths, std::array<double, 4> frame2,
                int usageLeft, int usageWidth, StartUp startUp)
{
    FrameValues v;
    v.deliverable = std::move(deliverable);
    v.controlClass = std::move(controlClass);
    v.titleLeft = titleLeft;
    v.frame1Top = frame1[0];
    v.frame1Left = frame1[1];
    v.frame1Width = frame1[2];
    v.frame1Height = frame1[3];
    v.itemCount = count;
    v.column1Count = column1;
    v.itemStep = step;
    v.itemWidths = std::move(itemWidths);
    v.frame2Top = frame2[0];
    v.frame2Left = frame2[1];
    v.frame2Width = frame2[2];
    v.frame2Height = frame2[3];
    v.usageLeft = usageLeft;
    v.usageWidth = usageWidth;
    v.buttonRowTop = 440;
    v.buttons = standardRow();
    v.startUp = startUp;
    return v;
}

// Each name appears once, and frameValues returns the first match, so a repeated name would hide
// every later row with that name.
std::vector<FrameValues> buildRows()
{
    std::vector<FrameValues> rows;
    // Used as usageCaptionsAtLoad, so layoutSkeleton captions the examples 使用例1 through 使用例5.
    const QString examples = QStringLiteral("使用例");

    { // OLE container lesson
        // Sixteen items, ten of them in the first column; the runs of 10 and 6 widths add up to
        // 16.
        auto v = row("embedwatch", "OLE", 240, { 50, 30, 200, 240 }, 16, 10, 300, widths({ { 1250, 10 }, { 1250, 6 } }),
                     { 50, 250, 90, 57 }, 200, 1000, StartUp::A);
        // This row has no button 104, since hasOleButton is false and the constructor never
        // creates it. Naming 104 here would make Command() raise during layout.
        v.buttons = { { 102, 370, 70, {} }, { 103, 460, 70, {} }, { 101, 550, 70, {} } };
        v.hasOleButton = false;
        v.usageCaptionsAtLoad = examples;
        v.selectorFill = SelectorFill::DropModes;
        rows.push_back(v);
    }
    { // PictureBox lesson
        // Twenty-six items split 13 and 13, with one run of widths for each column.
        auto v = row("canvaswatch", "PictureBox", 220, { 50, 20, 220, 290 }, 26, 13, 300,
                     widths({ { 1200, 13 }, { 1700, 13 } }), { 50, 247, 90, 65 }, 150, 1000, StartUp::A);
        v.usageTops = { 400, 1000, 0, 1300, 1600 };
        // Option53 is placed at Option52's top() plus 700, so usageTops[2] is never read for this
        // row.
        v.plusPrevious = { 0, 0, 700, 0, 0 };
        v.buttons = standardRow(QStringLiteral(" Excelの起動"));
        v.exitResetNoValidation = true;
        v.placeFieldCaptions = true;
        v.selectorFill = SelectorFill::DropAndDragModes;
        v.autoModeInDropSelectors = true;
        rows.push_back(v);
    }
    { // TextBox lesson
        // Twenty-four items: 13 in the first column and 11 in the second.
        auto v = row("typewatch", "TextBox", 230, { 50, 20, 220, 290 }, 24, 13, 300, widths({ { 1200, 13 }, { 1700, 11 } }),
                     { 50, 250, 87, 125 }, 120, 1100, StartUp::A);
        v.usageTops = { 300, 0, 0, 0, 0 };
        // Every example after Option51 is placed 300 below the one before it, so usageTops[1..4]
        // are not used.
        v.plusPrevious = { 0, 300, 300, 300, 300 };
        v.buttonRowTop = 430;
        // Here 103 sits at 435, left of 102 at 500. In the constructor, the name "typewatch" also
        // turns validation off for 102 and 101.
        v.buttons = { { 104, 370, 60, {} }, { 103, 435, 60, QStringLiteral("Excelの起動") }, { 102, 500, 60, {} }, { 101, 565, 60, {} } };
        v.keepsMaxButton = true;
        v.exitResetNoValidation = true;
        v.allResultFieldsMultiLine = true;
        v.placeFieldCaptions = true;
        rows.push_back(v);
    }
    { // Form lesson
        // Thirty-one items split 16 and 15, spaced 250 apart instead of 300.
        auto v = row("windowwatch", "Form", 260, { 50, 20, 220, 295 }, 31, 16, 250, widths({ { 1250, 16 }, { 1700, 15 } }),
                     { 50, 250, 90, 57 }, 200, 1000, StartUp::B);
        v.buttons = { { 104, 415, 50, {} }, { 102, 470, 50, {} }, { 103, 525, 50, QStringLiteral("Excelの　起動") }, { 101, 580, 50, {} } };
        v.manualPlacement = true;
        v.explanationLocked = true;
        v.exitResetNoValidation = true;
        v.placeFieldCaptions = true;
        // Parks all six result fields at load; the selectors are parked too.
        v.parkedAtLoad = { 1, 2, 3, 4, 5, 6 };
        v.parkSelectorsAtLoad = true;
        v.selectorFill = SelectorFill::DropAndDragModes;
        v.autoModeInDropSelectors = true;
        rows.push_back(v);
    }
    { // Label lesson
        // The runs add up to 1+8+1+1+7 = 18 widths, matching 18 items.
        auto v = row("captionwatch", "Label", 240, { 50, 20, 220, 240 }, 18, 10, 300,
                     widths({ { 1250, 1 }, { 1200, 8 }, { 1250, 1 }, { 1200, 1 }, { 1700, 7 } }), { 50, 250, 90, 57 }, 170,
                     1000, StartUp::A);
        v.buttons = standardRow(QStringLiteral("Excelの起動"));
        v.usageCaptionsAtLoad = examples;
        v.exitResetNoValidation = true;
        v.placeFieldCaptions = true;
        rows.push_back(v);
    }
    { // FileListBox lesson
        auto v = row("docwatch", "FileListBox", 210, { 50, 20, 220, 275 }, 22, 12, 300, widths({ { 1250, 12 }, { 1700, 10 } }),
                     { 50, 250, 90, 57 }, 170, 1000, StartUp::B);
        // Fields 2 and 3 get width 170. Since only fields 1 to 3 are sized at load, field 1 keeps
        // the default width of 250.
        v.resultFieldWidths = { { 2, 170 }, { 3, 170 } };
        v.sizedAtLoad = 3;
        v.parkedAtLoad = { 1, 2, 3 };
        v.selectorFill = SelectorFill::DropAndDragModes;
        rows.push_back(v);
    }
    { // ListBox lesson
        // The runs add up to 1+7+1+1+1+1+9 = 21, matching 21 items.
        auto v = row("pickwatch", "ListBox", 230, { 50, 20, 220, 275 }, 21, 12, 300,
                     widths({ { 1250, 1 }, { 1200, 7 }, { 1250, 1 }, { 1200, 1 }, { 1250, 1 }, { 1200, 1 }, { 1700, 9 } }),
                     { 50, 250, 90, 57 }, 170, 1000, StartUp::A);
        v.exitResetNoValidation = true;
        v.placeFieldCaptions = true;
        v.selectorFill = SelectorFill::DropAndDragModes;
        rows.push_back(v);
    }
    { // DirListBox lesson
        // StartUp::C clicks Option1 before ResetLesson runs, unlike A and B.
        auto v = row("folderwatch", "DirListBox", 220, { 50, 20, 220, 240 }, 20, 10, 300, widths({ { 1250, 10 }, { 1700, 10 } }),
                     { 50, 250, 90, 57 }, 170, 1000, StartUp::C);
        v.selectorFill = SelectorFill::DropModes;
        rows.push_back(v);
    }
    { // OptionButton lesson
        // The runs add up to 1+7+2+9 = 19. This row uses only the defaults from row().
        auto v = row("radiowatch", "OptionButton", 210, { 50, 20, 220, 240 }, 19, 10, 300,
                     widths({ { 1250, 1 }, { 1200, 7 }, { 1250, 2 }, { 1700, 9 } }), { 50, 250, 90, 57 }, 170, 1000, StartUp::A);
        rows.push_back(v);
    }
    { // CommandButton lesson
        // The runs add up to 1+7+1+1+1+6 = 17, matching 17 items.
        auto v = row("pushwatch", "CommandButton", 200, { 50, 20, 220, 240 }, 17, 10, 300,
                     widths({ { 1250, 1 }, { 1200, 7 }, { 1250, 1 }, { 1200, 1 }, { 1200, 1 }, { 1700, 6 } }),
                     { 50, 250, 90, 57 }, 150, 1000, StartUp::B);
        v.option1BackColor = 0x00C0C0C0;
        v.placeFieldCaptions = true;
        rows.push_back(v);
    }
    { // CheckBox lesson
        auto v = row("markwatch", "CheckBox", 220, { 50, 20, 220, 240 }, 18, 10, 300,
                     widths({ { 1250, 1 }, { 1200, 7 }, { 1250, 1 }, { 1200, 1 }, { 1200, 1 }, { 1700, 7 } }),
                     { 50, 250, 90, 57 }, 170, 1000, StartUp::B);
        // Option1 is left unselected when the control is created. layoutSkeleton and runStartUp
        // still select it during load.
        v.option1SelectedAtCreation = false;
        v.selectorFill = SelectorFill::DropModes;
        rows.push_back(v);
    }
    { // ComboBox lesson
        // The runs add up to 1+7+1+1+1+8 = 19. Only result fields 1 and 2 are emptied at load.
        auto v = row("dropwatch", "ComboBox", 220, { 50, 20, 220, 240 }, 19, 10, 300,
                     widths({ { 1250, 1 }, { 1200, 7 }, { 1250, 1 }, { 1200, 1 }, { 1200, 1 }, { 1700, 8 } }),
                     { 50, 250, 90, 57 }, 200, 1000, StartUp::B);
        v.option1BackColor = 0x00C0C0C0;
        v.usageCaptionsAtLoad = examples;
        v.emptiedAtLoad = 2;
        rows.push_back(v);
    }
    { // Image lesson
        // column1Count equals itemCount, so all 13 items stack in the first column.
        auto v = row("photowatch", "Image", 240, { 50, 50, 140, 255 }, 13, 13, 250, widths({ { 1700, 13 } }),
                     { 50, 230, 90, 65 }, 200, 1000, StartUp::A);
        v.usageTops = { 400, 700, 0, 1300, 1600 };
        // Option53 goes 700 below Option52, which is at 700, instead of using usageTops[2].
        v.plusPrevious = { 0, 0, 700, 0, 0 };
        rows.push_back(v);
    }
    { // DriveListBox lesson
        // The runs add up to 8+1+1+6 = 16, matching 16 items.
        auto v = row("volumewatch", "DriveListBox", 210, { 50, 20, 220, 240 }, 16, 10, 300,
                     widths({ { 1200, 8 }, { 1700, 1 }, { 1400, 1 }, { 1700, 6 } }), { 50, 250, 90, 57 }, 170, 1000, StartUp::B);
        v.selectorFill = SelectorFill::DropModes;
        rows.push_back(v);
    }
    { // Frame lesson
        auto v = row("groupwatch", "Frame", 240, { 50, 50, 140, 270 }, 13, 13, 270, widths({ { 1700, 13 } }),
                     { 50, 220, 90, 57 }, 200, 1000, StartUp::B);
        v.option1BackColor = 0x00C0C0C0;
        v.usageCaptionsAtLoad = examples;
        v.selectorFill = SelectorFill::DropModes;
        rows.push_back(v);
    }
    // Both scroll-bar lessons share every value except name, title left and start-up. The control
    // class is chosen by comparing the name.
    for (auto [name, titleLeft, startUp] : { std::tuple { "tallslidewatch", 220.0, StartUp::A },
                                             std::tuple { "wideslidewatch", 210.0, StartUp::B } }) {
        auto v = row(name, QString::fromLatin1(name) == "tallslidewatch" ? "VScrollBar" : "HScrollBar", titleLeft,
                     { 50, 50, 115, 240 }, 10, 10, 300, widths({ { 1300, 10 } }), { 50, 220, 90, 57 }, 200, 1000, startUp);
        // A negative left tells layoutSkeleton to park button 102 instead of placing and
        // captioning it.
        v.buttons = { { 101, 510, 120, {} }, { 102, -1, 0, {} }, { 103, 370, 120, {} } };
        v.hasOleButton = false;
        v.selectorFill = SelectorFill::DropModes;
        rows.push_back(v);
    }
    { // Timer lesson
        // A single item, so its one width is passed directly instead of through widths().
        auto v = row("clockwatch", "Timer", 250, { 70, 50, 120, 70 }, 1, 1, 300, { 1200 }, { 70, 210, 90, 57 }, 200, 1000,
                     StartUp::A);
        v.buttons = { { 101, 550, 70, {} }, { 102, 460, 70, QStringLiteral("ストップ") },
                      { 103, 370, 70, QStringLiteral("スタート") } };
        v.hasOleButton = false;
        v.setsWindowCaption = false;
        v.option1BackColor = 0x00C0C0C0;
        v.command102BackColor = 0x00FFFF80;
        v.command103CausesValidation = true;
        // With three result fields, emptiedAtLoad 2 and sizedAtLoad 3 stay in range.
        // layoutSkeleton also clamps both with min().
        v.resultFieldCount = 3;
        v.resultFieldWidths = { { 1, 70 } };
        v.sizedAtLoad = 3;
        v.parkedAtLoad = { 1, 2, 3 };
        v.emptiedAtLoad = 2;
        v.option51CaptionAtLoad = QStringLiteral("基本");
        v.fieldCaptionCount = 3;
        // No combo boxes are created, so the selector loop in layoutSkeleton does nothing for this
        // row.
        v.selectorCount = 0;
        rows.push_back(v);
    }
    return rows;
}

} // namespace

// The table is built on the first call and kept for the rest of the program. C++ makes this static
// initialisation happen once even across threads, and the returned reference stays valid.
const std::vector<FrameValues>& allFrameValues()
{
    static const std::vector<FrameValues> rows = buildRows();
    return rows;
}

// A linear scan over the table. An unknown name throws std::invalid_argument carrying that name.
const FrameValues& frameValues(const QString& deliverable)
{
    for (const FrameValues& v : allFrameValues())
        if (v.deliverable == deliverable)
            return v;
    throw std::invalid_argument("no frame values for " + deliverable.toStdString());
}

} // namespace lesson
