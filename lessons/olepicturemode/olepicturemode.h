#pragma once
// The OLE mode of the lessons whose three controls under study show pictures (a single control and
// the two elements of its array): the OLE button's layout, selectors and notes, the drag-start
// links, Set in the OLE mode, and the six OLE event handlers, which carry the controls' pictures in
// format 2 and write either their messages ("ロード有り") or their argument texts ("ロード無し").
// What differs between the lessons is the Setup.
#include "lessonform.h"
#include "ole.h"

#include <array>
#include <functional>
#include <optional>

namespace olepictures {

enum class OleEvent { StartDrag, SetData, GiveFeedback, DragOver, DragDrop, CompleteDrag };

struct Setup {
    std::array<QString, 3> names;          // "Picture10", "Picture20(0)", "Picture20(1)"
    std::array<QString, 3> linkCaptions;   // the drag-start links' captions
    // The event item of each OLE event, in the order of OleEvent.
    std::array<int, 6> items {};
    // The OLE button's place for Frame2 (lesson units) and the captionless usage examples (twips);
    // an empty value keeps what ResetLesson gave.
    double frameTop = 250, frameHeight = 65;
    std::optional<double> frameWidth;
    std::optional<double> option53Top, option54Top;
    bool option53BelowOption52 = false;    // Option53 at Option52's Top + 700
    // The OLE button writes DragMode 0 on the three.
    bool enterZeroesDragModes = false;
    // Set applies the selectors only in the OLE mode (Command104's Tag reads 1).
    bool setTestsOleFlag = false;
    // The single control's OLECompleteDrag clears what is drawn on it (its picture stays).
    std::function<void()> singleCls;
    // The counter whose count " N=" shows: `raise` true adds one (the array's OLEDragOver under
    // "ロード無し"); either way it returns the count.
    std::function<long(bool raise)> countN;
    QStringList notes;                     // the eleven lines of the OLE notes
};

// The shared core's payload hook for a control that shows a picture: its picture goes out in format
// 2 (none when it has none), a bitmap that comes in replaces it.
void putPicture(const vb::Control& control, vb::DataObject& data);
void takePicture(vb::Control& control, vb::DataObject& data);

class PictureMode {
public:
    // `studied`: the single control, then the array's elements 0 and 1; `links`: Label40, Label50, Label51.
    PictureMode(lesson::LessonForm& form, std::array<vb::Control*, 3> studied, std::array<vb::Label*, 3> links, Setup setup);

    // Binds the six OLE events of the single control and of the array (elements 0 and 1 only),
    // and the links' Clicks.
    void attach(vb::Events<>& single, vb::Events<int>& array);

    // The OLE button's Click.
    void enter();
    // Set's OLE part: applies the six selectors and empties the six fields. False (and nothing
    // done) when the setup tests the OLE flag and the OLE mode is off.
    bool applySelectors();
    bool oleModeOn() const;

    // The texts, as the handlers write them.
    QString message(int who, OleEvent event) const;
    static QString eventName(OleEvent event);

private:
    void handle(int who, OleEvent event, const std::function<QString()>& argumentText,
                const std::function<void()>& before, const std::function<void()>& after);
    void startDrag(int who, vb::DataObject& data, int& allowed);
    void setData(int who, vb::DataObject& data, int& format);
    void giveFeedback(int who, int& effect, bool& defaultCursors);
    void dragOver(int who, vb::DataObject& data, int& effect, int button, int shift, vb::Single x, vb::Single y, int state);
    void dragDrop(int who, vb::DataObject& data, int& effect, int button, int shift, vb::Single x, vb::Single y);
    void completeDrag(int who, int& effect);
    // "Picture10 " for the single control, "Picture20(0) " for an element.
    QString head(int who) const { return m_setup.names.at(size_t(who)) + QLatin1Char(' '); }
    bool loaded() { return m_form.Option(51).value(); }     // "ロード有り"
    bool notLoaded() { return m_form.Option(52).value(); }  // "ロード無し"
    const vb::Picture* picture(int who) const;
    QString dataText(vb::DataObject& data) const;

    lesson::LessonForm& m_form;
    std::array<vb::Control*, 3> m_studied;
    std::array<vb::Label*, 3> m_links;
    Setup m_setup;
};

} // namespace olepictures
