#pragma once
// The standard controls. Each owns one Qt widget; the platform's rules for its properties live in
// its setters.
#include "combobox.h"
#include "control.h"
#include "picture.h"

#include <QFont>
#include <QImage>
#include <QStringList>

namespace vb {

class Clock;
class Ticker;

// Font properties the lessons set on captions.
struct FontSettings {
    bool bold = false, underline = false, italic = false;
    double size = 0; // 0: the platform's default size
};

// Text-bearing controls keep their caption exactly as written; the widget shows it as plain text.
class CommandButton : public Control {
public:
    // Style 1 (graphical) shows the BackColor; Style 0 draws the system face.
    CommandButton(Container* container, const QString& name, int index = -1, int style = 1);
    QString caption() const { return m_caption; }
    QString accessibleCaption() const override { return m_caption; }
    void setCaption(const QString& caption);
    int appearance() const { return m_appearance; }
    void setAppearance(int flat3d); // 0 flat, 1 3D
    void setToolTipText(const QString& text);
    bool takesFocus() const override { return true; }
    bool hasDblClick() const override { return false; }
    bool clickBeforeMouseUp() const override { return true; }

protected:
    void applyColors() override;

private:
    QString m_caption;
    int m_style;
    int m_appearance = 1;
};

class Label : public Control {
public:
    Label(Container* container, const QString& name, int index = -1);
    QString caption() const { return m_caption; }
    QString accessibleCaption() const override { return m_caption; }
    // Raises Change when the caption changes.
    void setCaption(const QString& caption);
    void setFont(const FontSettings& font);
    void setAlignment(int alignment); // 0 left, 1 right, 2 centre

protected:
    void linkDataArrived(const link::LinkValue& value) override;
    link::LinkValue linkValue() const override;

private:
    QString m_caption;
};

// Says, in one box once no handler runs, which fields kept only part of a text that arrived (a
// drop, a paste, a poke): `capacity` is what the field holds.
void noteTextCut(const QString& controlName, int capacity);

class TextBox : public Control {
public:
    // What the platform's edit control holds, in characters (CR LF counts two): a multi-line box
    // about 64 K, one line 32,767. Of a longer text a box keeps what fits and says so.
    static constexpr int MultiLineCapacity = 65535;
    static constexpr int SingleLineCapacity = 32767;

    // MultiLine and ScrollBars (0 none, 1 horizontal, 2 vertical, 3 both) are fixed at creation.
    TextBox(Container* container, const QString& name, int index = -1, bool multiLine = false, int scrollBars = 0);
    ~TextBox() override;
    QString text() const { return m_text; }
    int capacity() const { return m_multiLine ? MultiLineCapacity : SingleLineCapacity; }
    // Raises Change when the text changes. A text longer than the capacity is cut to it (and a
    // box says so): false then.
    bool setText(const QString& text);
    bool multiLine() const { return m_multiLine; }
    bool locked() const { return m_locked; }
    void setLocked(bool locked);
    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;
    // Replaces the selection with as much of `text` as there is room for: false when not all of it
    // was taken (a box says so).
    bool setSelText(const QString& text);
    bool takesFocus() const override { return true; }
    bool widgetHandlesMouse() const override { return true; }

    // The widget's text changed under the user's hands.
    void textEditedByUser();
    // A paste into the multi-line widget: what of `text` (the widget's line breaks) there is room
    // for, after the selection goes; the rest is not taken, and a box says so. The widget is made
    // ready to lay the result out.
    QString fitPaste(QString text);

    // An automatic drag starts on the selected text and carries it.
    bool pressStartsAutomaticDrag(QWidget* part, QPoint at) const override;
    bool automaticOleData(DataObject& data, int& allowedEffects) override;
    bool holdsPressForOleDrag() const override { return true; }
    void oleDragPressReleased(QWidget* part, QPoint at) override;

protected:
    void applyColors() override;
    void linkDataArrived(const link::LinkValue& value) override;
    link::LinkValue linkValue() const override;

private:
    void showText();
    // Lines of one unbroken run this long make the widget's word wrap slow (every line looks ahead
    // to the run's end): such a text is wrapped anywhere.
    void chooseWrap(const QString& widgetText);
    bool m_multiLine;
    bool m_locked = false;
    bool m_showing = false;
    QString m_text;
};

// A control that holds controls placed in twips, whatever the form's scale: a frame, a picture box.
class TwipsContainer : public Control, public Container {
public:
    using Control::Control;
    QWidget* surface() const override { return widget(); }
    Form* form() override { return Control::form(); }
    Form* form() const override { return Control::form(); }
    double pixelsX(double twips) const override;
    double pixelsY(double twips) const override;
    double unitsX(double pixels) const override;
    double unitsY(double pixels) const override;
};

class Frame : public TwipsContainer {
public:
    Frame(Container* container, const QString& name, int index = -1);
    QString caption() const { return m_caption; }
    QString accessibleCaption() const override { return m_caption; }
    void setCaption(const QString& caption);

private:
    QString m_caption;
};

class OptionButton : public Control {
public:
    // Style 1 (graphical) is a button that stays pressed while the option is on.
    OptionButton(Container* container, const QString& name, int index = -1, int style = 0);
    QString caption() const { return m_caption; }
    QString accessibleCaption() const override { return m_caption; }
    void setCaption(const QString& caption);
    bool value() const { return m_value; }
    // True while off raises Click inside the assignment and turns the others of its container off;
    // True while on raises nothing; False leaves the group with none on.
    void setValue(bool on);
    int style() const { return m_style; }
    bool takesFocus() const override { return true; }
    void userClick() override;

protected:
    void applyColors() override;

private:
    void showValue();
    QString m_caption;
    bool m_value = false;
    int m_style;
};

class CheckBox : public Control {
public:
    CheckBox(Container* container, const QString& name, int index = -1);
    QString caption() const { return m_caption; }
    QString accessibleCaption() const override { return m_caption; }
    void setCaption(const QString& caption);
    int value() const { return m_value; }
    // A change of Value raises Click, as a user's toggle does.
    void setValue(int value);
    bool takesFocus() const override { return true; }
    bool hasDblClick() const override { return false; }
    void userClick() override;

private:
    QString m_caption;
    int m_value = 0;
};

// A picture box: a container with its own scale (twips) that shows a picture.
class PictureBox : public TwipsContainer {
public:
    PictureBox(Container* container, const QString& name, int index = -1);
    Picture picture() const { return m_picture; }
    // Raises Change, as the platform does when a picture box's Picture changes, and marks it for Paint.
    void setPicture(const Picture& picture);
    // A new picture of the image (with a Handle of its own).
    void setPicture(const QImage& image) { setPicture(Picture::fromImage(image)); }
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    // Repaints the box at once: Paint comes before Refresh returns.
    void Refresh() override;
    // Clears what was drawn on the box; the Picture stays.
    void Cls();

    QPointF eventPosition(QPointF pixels) const override;
    bool takesFocus() const override { return true; }
    const Picture* shownPicture() const override { return &m_picture; }
    bool takePicture(const Picture& picture) override;

protected:
    void linkDataArrived(const link::LinkValue& value) override;
    link::LinkValue linkValue() const override;

private:
    Picture m_picture;
    bool m_autoSize = false;
};

class Timer : public QObject {
public:
    Timer(Container* container, const QString& name);
    std::function<void()> TimerEvent; // the platform's Timer event
    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    QString name() const { return objectName(); }
    ~Timer() override;

private:
    void update();
    void tick();
    // Ticks come from the clock service (runtime/clock.h); a tick that falls due while the
    // Timer handler still runs is dropped, never nested.
    std::unique_ptr<Ticker> m_ticker;
    Clock* m_tickerClock = nullptr;
    bool m_ticking = false;
    int m_interval = 0;
    bool m_enabled = true;
};

} // namespace vb
