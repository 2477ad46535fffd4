/*
 * Builds the shared lesson window from one FrameValues row. The constructor creates every control
 * the row asks for, and the Load handler then runs layoutSkeleton, lessonLoad and runStartUp in
 * that order. Controls are owned through unique_ptr members or a map keyed by number. They are
 * reached through Option, Text, Label, Combo and Command, which raise ErrInvalidCall for a number
 * that was not created. The counts and lists in the row therefore decide which numbers later code
 * may use.
 */
#include "lessonform.h"
#include "platform.h"

namespace lesson {

using namespace vb;

namespace {
const QString kHomePage = QStringLiteral("https://zelvorin.example/");
const QString kDownloadSite = QStringLiteral("https://zelvorin.example/download/");
} // namespace

// Builds the footer text that layoutSkeleton puts into Text100.
QString homeAddressLine()
{
    return QStringLiteral(" \u3000Zelvorin-ソフト\u3000ホームアドレス\u3000=  ") + kHomePage;
}

// Ends every line with CR LF and appends three spaces after the last one. For example, {"a","b"}
// gives "a\r\nb\r\n   ".
QString paneText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text + QStringLiteral("   ");
}

// QString::arg replaces every %1, so the controlClass line names the class twice. The deliverable
// name fills only the first line.
QString generalNotesText(const FrameValues& v)
{
    const QString cls = v.controlClass;
    return paneText({
        QStringLiteral("[%1]について").arg(v.deliverable),
        QStringLiteral("   - この製品の目的は、Microsoft社のVisualBasicの理解を進めることにあります。"),
        QStringLiteral("   - この製品は、Microsoft社のVisualBasic及びMSDNライブラリーの理解を進めることを目的にしています。"),
        QStringLiteral("   - この製品の開発にあたり、Microsoft社のMSDNライブラリーを参照しています。"),
        QStringLiteral("   - 「はじめてのVisualBasic6.0 入門」(例題書房)等、たくさん市販されているの書物の補助としてご利用ください。"),
        QStringLiteral("   - この製品の開発環境は、[Visual Basic6.0 Enterprise Edition]にて行われています。"),
        QStringLiteral("   - またOSは、Windows98にて行われています。"),
        QStringLiteral("[1.各イベントの説明と主要ポイント]について"),
        QStringLiteral("   - イベントの使用する状況について説明しています。"),
        QStringLiteral("[2.操作手順]について"),
        QStringLiteral("   - キーあるいはスイッチの操作順について説明しています。"),
        QStringLiteral("[3.確認方法]について"),
        QStringLiteral("   - 使用されたイベントの結果を確認する方法についての説明しています。"),
        QStringLiteral("   - その他の重要ポイントを列挙します(有る時)。"),
        QStringLiteral("(注1)[動作の実行のスタート]について"),
        QStringLiteral("   - [イベントの項目]のオプションを選択しそれぞれの動作を実行し、機能を実感してください。"),
        QStringLiteral("(注2)「リセット」キーは必ずしも全てを初期設定するものでは有りません"),
        QStringLiteral("(注3)以下の製品を、ともに参照して下さい。"),
        QStringLiteral("   - 「%1のプロパティ」「%1のメソッド」").arg(cls),
        QStringLiteral("(注4)動作中、[イベントの項目]のフレームをクリックするとこの項が表示されます。"),
        QStringLiteral("(注5)これらソフトの 入手先サイトは %1 です。").arg(kDownloadSite),
        QStringLiteral("(注6)この製品ソフトは、今後改良のため予告なく変更されることがあります。"),
    });
}

LessonForm::LessonForm(const FrameValues& values, const QStringList& captions)
    : Form(QStringLiteral("Form1"))
    , Frame1(this, QStringLiteral("Frame1"))
    , Frame2(this, QStringLiteral("Frame2"))
    , Timer10(this, QStringLiteral("Timer10"))
    , m_values(values)
    , m_title(this, QStringLiteral("Label100"))
{
    setAppTitle(values.deliverable);
    setBackColor(0x00C0FFC0);
    setMaxButton(values.keepsMaxButton);
    if (values.manualPlacement)
        setStartUpPosition(0);

    m_title.setBackColor(0x00C0FFC0);
    m_title.setForeColor(0x00FF0000);
    Frame1.setBackColor(0x00FF8080);
    Frame2.setBackColor(0x0080FF80);

    // Option1 is 195 high and every other item 180. An item with no caption in the list keeps its
    // default caption, so a short captions list is allowed.
    for (int i = 1; i <= values.itemCount; ++i) {
        auto item = std::make_unique<OptionButton>(&Frame1, QStringLiteral("Option%1").arg(i));
        item->setHeight(i == 1 ? 195 : 180);
        if (i - 1 < captions.size())
            item->setCaption(captions.at(i - 1));
        m_eventItems.push_back(std::move(item));
    }
    // front() needs itemCount to be at least 1, which holds for every row in the table.
    if (values.option1BackColor)
        m_eventItems.front()->setBackColor(*values.option1BackColor);
    if (values.option1SelectedAtCreation) {
        // Selected at creation: no handler is attached yet, so nothing is raised.
        m_eventItems.front()->setValue(true);
    }
    for (int i = 51; i <= 55; ++i) {
        auto example = std::make_unique<OptionButton>(&Frame2, QStringLiteral("Option%1").arg(i));
        example->setHeight(180);
        m_usageExamples.push_back(std::move(example));
    }

    // Stores each button in m_commands under its number. A button that was never created can only
    // be reached through Command(), which then raises.
    auto button = [this](int number, uint32_t back, bool validates) {
        auto b = std::make_unique<CommandButton>(this, QStringLiteral("Command%1").arg(number));
        b->setBackColor(back);
        b->setCausesValidation(validates);
        m_commands[number] = std::move(b);
    };
    // Buttons are created in the order 100, 104 (only if the row has it), 102, 103, 101.
    button(100, 0x00FFFFFF, true);
    if (values.hasOleButton)
        button(104, 0x00FFFFC0, false);
    // Button 102 uses its default colour unless the row sets command102BackColor. Only "typewatch"
    // turns validation off for 102 and 101.
    button(102, values.command102BackColor.value_or(0x0080C0FF), values.deliverable != QLatin1String("typewatch"));
    button(103, 0x0080FFFF, values.command103CausesValidation);
    button(101, 0x00C0FFFF, values.deliverable != QLatin1String("typewatch"));

    m_homeAddress = std::make_unique<TextBox>(this, QStringLiteral("Text100"));
    m_version = std::make_unique<TextBox>(this, QStringLiteral("Text110"));
    m_explanation = std::make_unique<TextBox>(this, QStringLiteral("Text200"), -1, true, 3);
    if (values.explanationLocked)
        m_explanation->setLocked(true);
    // The last argument is true for field 1, and for every field when allResultFieldsMultiLine is
    // set.
    for (int i = 1; i <= values.resultFieldCount; ++i)
        m_resultFields.push_back(std::make_unique<TextBox>(this, QStringLiteral("Text%1").arg(i), -1,
                                                           i == 1 || values.allResultFieldsMultiLine));
    for (int i = 1; i <= values.fieldCaptionCount; ++i) {
        auto l = std::make_unique<vb::Label>(this, QStringLiteral("Label%1").arg(i));
        l->setBackColor(0x00C0FFC0);
        // Label1 gets a different fore colour from the other field captions.
        l->setForeColor(i == 1 ? 0x00C00000 : 0x00FF0000);
        m_fieldCaptions.push_back(std::move(l));
    }
    for (int i = 1; i <= values.selectorCount; ++i)
        m_selectors.push_back(std::make_unique<ComboBox>(this, QStringLiteral("Combo%1").arg(i)));

    // The frame's handlers.
    Command(100).Click = [] { End(); };
    Command(101).Click = [this] { resetClick(); };
    Command(103).Click = [this] { ShowGeneralNotes(); };
    Frame1.Click = [this] { ShowGeneralNotes(); };
    // Layout runs first so that lessonLoad sees the controls already placed. runStartUp comes last
    // because it may fire Option1's Click.
    Load = [this] {
        layoutSkeleton();
        lessonLoad();
        runStartUp();
    };
}

LessonForm::~LessonForm() = default;

// Numbers 1 to itemCount map to the event items and 51 to 55 to the usage examples. Any other
// number raises.
OptionButton& LessonForm::Option(int n)
{
    if (n >= 1 && n <= int(m_eventItems.size()))
        return *m_eventItems[size_t(n - 1)];
    if (n >= 51 && n <= 55)
        return *m_usageExamples[size_t(n - 51)];
    raiseError(ErrInvalidCall, QStringLiteral("Option%1 はありません。").arg(n));
}

// Numbers 1 to resultFieldCount are result fields, and 100, 110 and 200 are the fixed boxes.
TextBox& LessonForm::Text(int n)
{
    if (n >= 1 && n <= int(m_resultFields.size()))
        return *m_resultFields[size_t(n - 1)];
    if (n == 100)
        return *m_homeAddress;
    if (n == 110)
        return *m_version;
    if (n == 200)
        return *m_explanation;
    raiseError(ErrInvalidCall, QStringLiteral("Text%1 はありません。").arg(n));
}

// Numbers 1 to fieldCaptionCount are field captions, and 100 is the title label.
vb::Label& LessonForm::Label(int n)
{
    if (n >= 1 && n <= int(m_fieldCaptions.size()))
        return *m_fieldCaptions[size_t(n - 1)];
    if (n == 100)
        return m_title;
    raiseError(ErrInvalidCall, QStringLiteral("Label%1 はありません。").arg(n));
}

ComboBox& LessonForm::Combo(int n)
{
    if (n >= 1 && n <= int(m_selectors.size()))
        return *m_selectors[size_t(n - 1)];
    raiseError(ErrInvalidCall, QStringLiteral("Combo%1 はありません。").arg(n));
}

// Goes through the map, so only buttons that were actually created resolve.
CommandButton& LessonForm::Command(int n)
{
    auto it = m_commands.find(n);
    if (it == m_commands.end())
        raiseError(ErrInvalidCall, QStringLiteral("Command%1 はありません。").arg(n));
    return *it->second;
}

// findChild searches recursively by default, so controls inside Frame1 and Frame2 are found as
// well.
bool LessonForm::hasControl(const QString& name) const
{
    return widget()->findChild<QWidget*>(name) != nullptr;
}

QString LessonForm::generalNotes() const { return generalNotesText(m_values); }

void LessonForm::ShowGeneralNotes() { Text(200).setText(generalNotes()); }

void LessonForm::layoutSkeleton()
{
    const FrameValues& v = m_values;
    // Window size first (multiply, then divide, in single precision), then the lesson scale.
    setWindowHeight(Single(Screen::height()) * 18 / 20);
    setWindowWidth(Single(Screen::width()) * 19 / 20);
    // The moves of the title, frames, buttons and fields below use this 655 by 510 coordinate
    // scale.
    Scale(0, 0, 655, 510);
    if (v.manualPlacement) {
        setWindowLeft(300);
        setWindowTop(50);
    }
    if (v.setsWindowCaption)
        setCaption(v.deliverable);

    m_title.move(v.titleLeft, 10, 350, 20);
    m_title.setCaption(v.deliverable);
    m_title.setFont({ .bold = true, .underline = true, .italic = false, .size = 16 });
    m_title.setForeColor(0x00FF0000);

    Frame1.move(v.frame1Left, v.frame1Top, v.frame1Width, v.frame1Height);
    Frame1.setCaption(QStringLiteral("イベントの項目"));
    // Items before column1Count go at left 200, the rest at 1500, each column restarting its row
    // count. For canvaswatch, item 13 (i=12) gets top 400+12*300 = 4000, and item 14 (i=13) starts
    // the second column at top 400.
    for (int i = 0; i < v.itemCount; ++i) {
        const bool first = i < v.column1Count;
        const int k = first ? i : i - v.column1Count;
        OptionButton& item = *m_eventItems[size_t(i)];
        item.setLeft(first ? 200 : 1500);
        item.setTop(400 + k * v.itemStep);
        // at() throws if the row has fewer widths than items.
        item.setWidth(v.itemWidths.at(size_t(i)));
    }

    Frame2.move(v.frame2Left, v.frame2Top, v.frame2Width, v.frame2Height);
    Frame2.setCaption(QStringLiteral("使用例の項目"));
    for (int i = 0; i < 5; ++i) {
        OptionButton& example = *m_usageExamples[size_t(i)];
        example.setLeft(v.usageLeft);
        example.setWidth(v.usageWidth);
        // plusPrevious[0] must stay 0, because a nonzero value would index the example before the
        // first.
        example.setTop(v.plusPrevious[size_t(i)] ? m_usageExamples[size_t(i - 1)]->top() + v.plusPrevious[size_t(i)]
                                                 : v.usageTops[size_t(i)]);
        // A non-empty prefix is numbered from 1 to 5, and an empty one clears every example
        // caption.
        example.setCaption(v.usageCaptionsAtLoad.isEmpty() ? QString() : v.usageCaptionsAtLoad + QString::number(i + 1));
    }
    if (!v.option51CaptionAtLoad.isEmpty())
        Option(51).setCaption(v.option51CaptionAtLoad);
    Option(51).setValue(true);

    for (const ButtonPlace& b : v.buttons) {
        CommandButton& c = Command(b.number);
        // A negative left parks the button and also skips its caption.
        if (b.left < 0) {
            c.setTop(Parked);
            continue;
        }
        c.move(b.left, v.buttonRowTop, b.width, 30);
        // at() throws for a number without a fixed caption, so the rows list only buttons 101 to
        // 104.
        static const std::map<int, QString> captions = {
            { 101, QStringLiteral("リセット") }, { 102, QStringLiteral("セット") },
            { 103, QStringLiteral("説明") }, { 104, QStringLiteral("OLE...") } };
        c.setCaption(b.caption.isEmpty() ? captions.at(b.number) : b.caption);
    }
    Command(100).move(2, 485, 50, 20);
    Command(100).setCaption(QStringLiteral("終了"));
    Command(100).setAppearance(0);
    Command(100).setBackColor(0x00FFFFFF);
    if (v.exitResetNoValidation) {
        Command(100).setCausesValidation(false);
        Command(101).setCausesValidation(false);
    }

    Text(100).move(60, 485, 280, 5);
    Text(110).move(610, 485, 40, 5);
    // min() keeps the loop inside the fields that exist; for clockwatch, min(2, 3) = 2.
    for (int i = 1; i <= std::min(v.emptiedAtLoad, v.resultFieldCount); ++i)
        Text(i).setText(QString());
    Text(200).move(20, 350, 320, 120);
    // Each field keeps its current top and gets width 250 unless resultFieldWidths names it; the
    // last matching entry wins. In docwatch, fields 2 and 3 become 170.
    for (int i = 1; i <= std::min(v.sizedAtLoad, v.resultFieldCount); ++i) {
        double w = 250;
        for (auto [field, width] : v.resultFieldWidths)
            if (field == i)
                w = width;
        TextBox& t = Text(i);
        t.move(370, t.top(), w, 20);
    }
    Text(110).setText(QStringLiteral("  V2.0"));
    Text(100).setText(homeAddressLine());
    // Every listed number must be an existing result field, or Text() raises.
    for (int i : v.parkedAtLoad)
        Text(i).setTop(Parked);

    if (v.placeFieldCaptions)
        for (auto& l : m_fieldCaptions)
            l->move(370, 400, 50, 20);

    // Selects Option1 even for rows that skip selecting it at creation.
    Option(1).setValue(true);

    // Pairs of combo boxes share a left, and index i-1 limits selectorCount to 6.
    static const double selectorLefts[6] = { 370, 370, 460, 460, 550, 550 };
    for (int i = 1; i <= int(m_selectors.size()); ++i) {
        ComboBox& c = Combo(i);
        c.setWidth(70);
        c.setLeft(selectorLefts[i - 1]);
        if (v.parkSelectorsAtLoad)
            c.setTop(Parked);
        // Even-numbered combo boxes are drop rows. DropModes fills only those, while
        // DropAndDragModes fills all six. Combo2, for example, gets 0-なし and 1-手動, plus 2-自動 when
        // autoModeInDropSelectors is set, and Combo1 gets 0-手動 and 1-自動.
        const bool dropRow = i % 2 == 0;
        const bool fill = v.selectorFill == SelectorFill::DropAndDragModes
            || (v.selectorFill == SelectorFill::DropModes && dropRow);
        if (!fill)
            continue;
        c.Clear();
        if (dropRow) {
            c.AddItem(QStringLiteral("0-なし"));
            c.AddItem(QStringLiteral("1-手動"));
            if (v.autoModeInDropSelectors)
                c.AddItem(QStringLiteral("2-自動"));
        } else {
            c.AddItem(QStringLiteral("0-手動"));
            c.AddItem(QStringLiteral("1-自動"));
        }
    }
}

// Runs Option1's Click handler through fire, as if the user had clicked it.
void LessonForm::callOption1Click() { fire(Option(1).Click); }

void LessonForm::runStartUp()
{
    // A shows the notes before clicking Option1, and B does the same without the notes. C clicks
    // Option1 first and only then resets and reselects.
    switch (m_values.startUp) {
    case StartUp::A:
        ResetLesson();
        ShowGeneralNotes();
        Option(1).setValue(true);
        Option(51).setValue(true);
        callOption1Click();
        break;
    case StartUp::B:
        ResetLesson();
        Option(1).setValue(true);
        Option(51).setValue(true);
        callOption1Click();
        break;
    case StartUp::C:
        callOption1Click();
        ResetLesson();
        Option(1).setValue(true);
        Option(51).setValue(true);
        break;
    }
}

// Reselects Option1 and Option51 before ResetLesson, then replays the Option1 click so the first
// event runs again.
void LessonForm::resetClick()
{
    Option(1).setValue(true);
    Option(51).setValue(true);
    ResetLesson();
    callOption1Click();
}

} // namespace lesson
