#pragma once
// The values of the lesson frame that differ from one deliverable to the next: one row each.
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace lesson {

enum class StartUp { A, B, C };
enum class SelectorFill { None, DropModes, DropAndDragModes };

struct ButtonPlace {
    int number;        // 101 .. 104
    double left, width;
    QString caption;   // empty: the frame's own caption
};

struct FrameValues {
    QString deliverable;
    QString controlClass;          // the control the lesson studies, for the companion-lesson titles
    double titleLeft;
    double frame1Top, frame1Left, frame1Width, frame1Height;
    int itemCount, column1Count, itemStep;
    std::vector<int> itemWidths;   // in item order, twips
    double frame2Top, frame2Left, frame2Width, frame2Height;
    int usageLeft, usageWidth;
    // Tops of Option51..55 in twips; where `plusPrevious` is set, the Top is the previous one's plus it.
    std::array<int, 5> usageTops { 400, 1000, 1000, 1300, 1600 };
    std::array<int, 5> plusPrevious { 0, 0, 0, 0, 0 };
    double buttonRowTop;
    std::vector<ButtonPlace> buttons; // in the order the Load handler places them
    StartUp startUp;
    SelectorFill selectorFill = SelectorFill::None;
    bool autoModeInDropSelectors = false; // "2-自動" after "0-なし", "1-手動"
    bool placeFieldCaptions = false;
    bool exitResetNoValidation = false;
    bool keepsMaxButton = false;
    bool manualPlacement = false;         // placed at Left 300, Top 50 twips instead of centred
    bool explanationLocked = false;
    bool allResultFieldsMultiLine = false;
    bool option1SelectedAtCreation = true;
    std::optional<uint32_t> option1BackColor;
    QString usageCaptionsAtLoad;          // "使用例" gives 使用例1..5; empty leaves ""
    bool hasOleButton = true;
    bool setsWindowCaption = true;
    int resultFieldCount = 6;
    int emptiedAtLoad = 6;                 // result fields emptied by the Load handler
    std::vector<int> parkedAtLoad;         // result fields parked by the Load handler
    bool parkSelectorsAtLoad = false;
    int sizedAtLoad = 6;                   // result fields given Height, Width and Left at Load
    std::vector<std::pair<int, double>> resultFieldWidths; // widths other than 250
    std::optional<uint32_t> command102BackColor;
    bool command103CausesValidation = false;
    QString option51CaptionAtLoad;
    int fieldCaptionCount = 6;
    int selectorCount = 6;
};

// The row of one deliverable; raises nothing, returns a copy.
const FrameValues& frameValues(const QString& deliverable);
const std::vector<FrameValues>& allFrameValues();

} // namespace lesson
