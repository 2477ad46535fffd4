#pragma once
// A form: a top-level window, its user scale, its life-cycle events, and the focus and drag state
// of everything on it.
#include "control.h"
#include "formdrawing.h"

#include <QPointer>
#include <QDeadlineTimer>
#include <QRegion>
#include <optional>
#include <QWidget>

namespace vb {

class ClassicDrag;
class DesignState;
class FormLinkSource;

// The screen in twips.
struct Screen {
    static double width();
    static double height();
    static double twipsPerPixelX();
    static double twipsPerPixelY();
    static Control* activeControl();
    static int mousePointer();
    static void setMousePointer(int pointer);
};

// The owner of the program's message boxes (the active form's window).
QWidget* messageBoxOwner();

class Form : public Control, public Container, public FormDrawing {
    // An event that is never raised inside its own handler: one more follows when asked meanwhile.
    struct Reentry {
        bool running = false;
        bool pending = false;
    };

public:
    explicit Form(QString name = QStringLiteral("Form1"));
    ~Form() override;

    // Form events beyond those of a control.
    std::function<void()> Load, Activate, Deactivate, Terminate, Initialize;
    std::function<void(int& /*Cancel*/, int /*UnloadMode*/)> QueryUnload;
    std::function<void(int& /*Cancel*/)> Unload;
    // A client of this form as a link source sent a command. Cancel starts non-zero (refused); the
    // command itself is never run by the run-time.
    std::function<void(const QString& /*CmdStr*/, int& /*Cancel*/)> LinkExecute;

    // Initialize once per form object, before its first Load; then Load. A form unloaded before
    // is loaded again from its design (its own properties and all its controls'), without Initialize.
    void load();
    // Loads, shows and activates; a shown form is brought forward and activated.
    void Show();
    bool loaded() const { return m_loaded; }
    // The Unload statement: QueryUnload (UnloadMode 1), Unload; then the window, the links and
    // the drawing go. False when a handler cancelled. When no form of the program stays loaded,
    // Terminate is raised on every form and the program ends normally.
    bool unload(int unloadMode = 1);
    // Gives the form the activation (Activate/Deactivate as it moves); error 5 on an unloaded form.
    void SetFocus();
    // The program's active form: the last one shown, focused or clicked into that is still loaded.
    static Form* activeForm();

    // Place and size: a form moves its window (twips).
    void Move(double left, std::optional<double> top = {}, std::optional<double> width = {},
              std::optional<double> height = {}) override;
    // Repaints the form and raises its Paint at once (none while AutoRedraw is True).
    void Refresh() override;
    // A form's Paint: none while unloaded, hidden or AutoRedraw is True, never inside its own.
    void paintDue() override;


    // As a link source (LinkMode 0 none, 1 source); a form never opens a client link.
    QString linkTopic() const override;
    void setLinkTopic(const QString& topic) override;
    int linkMode() const override;
    void setLinkMode(int mode) override;

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString accessibleCaption() const override { return m_caption; }
    void setMaxButton(bool on);
    // 0 manual, 2 centre of the screen.
    void setStartUpPosition(int position) { m_startUpPosition = position; }
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }

    // Window place and size in twips (outer size, as the platform counts it).
    void setWindowLeft(double twips);
    void setWindowTop(double twips);
    void setWindowWidth(double twips);
    void setWindowHeight(double twips);
    double windowWidth() const;
    double windowHeight() const;

    // The user scale: Scale (x1, y1)-(x2, y2).
    void Scale(double x1, double y1, double x2, double y2);
    double scaleWidth() const { return m_scaleWidth; }
    double scaleHeight() const { return m_scaleHeight; }
    // Setting them gives the form a user scale of that extent, its origin kept.
    void setScaleWidth(double width);
    void setScaleHeight(double height);

    // Container
    QWidget* surface() const override { return widget(); }
    Form* form() override { return this; }
    Form* form() const override { return const_cast<Form*>(this); }
    double pixelsX(double units) const override;
    double pixelsY(double units) const override;
    double unitsX(double pixels) const override;
    double unitsY(double pixels) const override;
    double originX() const override { return m_scaleLeft; }
    double originY() const override { return m_scaleTop; }
    QPointF eventPosition(QPointF pixels) const override;
    void applyGeometry() override {}
    bool hasDblClick() const override { return true; }

    // Focus as the platform keeps it: the control that has it, and the one door through which it
    // moves (Validate, LostFocus, GotFocus).
    Control* activeControl() const { return m_focus; }
    bool transferFocus(Control* target);
    void syncFocusFromToolkit(Control* target);

    ClassicDrag& classicDrag() { return *m_drag; }

    // The tab order: every control of the form (in frames and picture boxes too), by TabIndex.
    const std::vector<Control*>& tabOrder() const { return m_tabOrder; }
    // Where Tab (forward) or Shift+Tab goes from `from` (null: from before the first); null when
    // no other control can take the focus. Labels and frames are passed over; of an option group
    // only its selected button is a stop (the first of the group, where none is selected).
    Control* nextTabStop(const Control* from, bool forward) const;
    // Where an arrow key goes within the option group of `from`; null when it stays.
    Control* nextInOptionGroup(const Control* from, bool forward) const;
    // The control that takes the focus when the window first shows: the first tab stop.
    Control* firstTabStop() const { return nextTabStop(nullptr, true); }

    // Closing by the title bar: QueryUnload, Unload; false when a handler cancelled.
    bool requestClose(int unloadMode);

protected:
    void applyColors() override;

private:
    friend class FormWindow;
    friend class Control;
    bool isTabStop(const Control* c) const;
    std::vector<Control*> m_tabOrder;
    void resized();
    void exposed(const QRegion& region);
    void activate();
    void userActivated();
    void schedulePaint();
    void endNormally();
    void raiseOnce(Reentry& state, const std::function<void()>& handler);
    QSize frameMargins() const;
    void centreOnScreen();

    bool m_loaded = false;
    bool m_initialized = false;
    bool m_terminated = false;
    bool m_unloadedOnce = false;
    bool m_shownOnce = false;
    bool m_showing = false;
    bool m_resizedInShow = false;
    QSize m_lastSize;
    QDeadlineTimer m_ownExposure { 0 }; // the window system's report of the last show or resize
    Reentry m_resizeState, m_paintState, m_activateState;
    QString m_caption;
    int m_startUpPosition = 2;
    bool m_keyPreview = false;
    double m_scaleLeft = 0, m_scaleTop = 0, m_scaleWidth = 0, m_scaleHeight = 0;
    bool m_userScale = false;
    QPointer<Control> m_focus;
    bool m_movingFocus = false;
    std::unique_ptr<ClassicDrag> m_drag;
    std::unique_ptr<FormLinkSource> m_linkSource;
    std::unique_ptr<DesignState> m_design; // read at the first load
};

} // namespace vb
