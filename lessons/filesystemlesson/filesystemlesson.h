#pragma once
// The design the drive, folder and file lessons share: three lists under study on the shared
// study-lesson core, placed, coloured and given their OLE payload from a table of what differs.
// Each lesson writes its own ResetLesson (and docwatch its Set and input items) in the order of
// its steps.
#include "filelists.h"
#include "studycore.h"

namespace lesson {

// What one drag of the OLE mode carries from a list to the list it is dropped on.
enum class ListPayload {
    BackColor, // the source's colour as a number; the target takes it
    ListIndex, // the source's ListIndex (its Path when OLESetData is asked); the target selects it
};

// The values in which the three lessons differ.
struct ListLessonTable {
    QString stem;      // "Drive": the lists are Drive10, Drive20(0), Drive20(1)
    double homeTop;
    double homeHeight; // 0: the list keeps the height it has (a drive list's one line)
    ListPayload payload;
    double linkTop;         // the drag-start links in the OLE mode
    bool dragModeSelectors; // the OLE mode's upper row of selectors sets OLEDragMode
};

template <typename T>
class ListLesson : public StudyCore {
public:
    ListLesson(const QString& deliverable, std::vector<EventItem> items, ListLessonTable table)
        : StudyCore(frameValues(deliverable), std::move(items), textsOf(table), stepsOf(table))
        , m_table(std::move(table))
    {
    }

    T& studied(int who) { return static_cast<T&>(control(who)); }
    const ListLessonTable& table() const { return m_table; }

protected:
    void attachLists(T& single, vb::ControlArray<T>& array)
    {
        attachStudied(single, array, { &single, &array(0), &array(1) });
        // The design colours: light grey, light orange, light blue.
        const uint32_t colours[3] = { 0x00E0E0E0, 0x00C0E0FF, 0x00FFC0C0 };
        for (int who = 0; who < 3; ++who)
            studied(who).setBackColor(colours[who]);
    }

    // The lists at home: Left 370, 460, 550, Width 80, the lesson's Top and Height.
    void placeListsHome()
    {
        const double lefts[3] = { 370, 460, 550 };
        for (int who = 0; who < 3; ++who) {
            T& list = studied(who);
            list.setWidth(80);
            list.setTop(m_table.homeTop);
            list.setLeft(lefts[who]);
            if (m_table.homeHeight > 0)
                list.setHeight(m_table.homeHeight);
        }
    }

    void putPayload(int who, vb::DataObject& data) override
    {
        T& list = studied(who);
        if (m_table.payload == ListPayload::BackColor) {
            data.SetData(QString::number(int32_t(list.backColor())), vb::vbCFText);
            return;
        }
        // The single list's automatic drag keeps the data the list gave by itself.
        if (who == 0 && list.oleDragMode() == vb::vbOLEDragAutomatic)
            return;
        if (who == 0)
            data.Clear();
        data.SetData(QString::number(list.listIndex()), vb::vbCFText);
    }

    void setDataPayload(int who, vb::DataObject& data) override
    {
        if (m_table.payload == ListPayload::BackColor)
            putPayload(who, data);
        else
            data.SetData(studied(who).path(), vb::vbCFText);
    }

    // Whatever arrives, the target changes only for a value it can take: a colour, or the index of
    // one of its entries. The drop is reported either way.
    void takePayload(int who, vb::DataObject& data) override
    {
        if (!data.GetFormat(vb::vbCFText))
            return;
        const QString text = data.GetData(vb::vbCFText).toString();
        T& list = studied(who);
        if (m_table.payload == ListPayload::BackColor) {
            if (const auto colour = vb::quietCLng(text); colour && vb::validColor(*colour))
                list.setBackColor(uint32_t(*colour));
        } else if (const auto index = vb::quietCInt(text); index && !list.list(*index).isEmpty()) {
            list.setListIndex(*index);
        }
    }

private:
    static StudyTexts textsOf(const ListLessonTable& table)
    {
        StudyTexts t;
        t.displayNames = { table.stem + QStringLiteral("10"), table.stem + QStringLiteral("20(0)"),
                           table.stem + QStringLiteral("20(1)") };
        return t;
    }
    static StudySteps stepsOf(const ListLessonTable& table)
    {
        StudySteps s;
        s.loadWritesDropModes = true; // the Load handler writes OLEDropMode 0 on the three
        s.linkTop = table.linkTop;
        s.dragModeSelectors = table.dragModeSelectors;
        return s;
    }

    ListLessonTable m_table;
};

} // namespace lesson
