#pragma once
// What a form and its controls hold before their first Load: the design. The platform builds a
// form's window and controls anew from its design for every Load, so a form unloaded and shown
// again starts from all of it, whatever its last life set (its drawing, font, captions, texts,
// selections, places, modes and links); only the form's own variables live on with the form object.
#include "picture.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vb {

class Control;
class Form;

class DesignState {
public:
    // Reads the form and every control on it.
    static DesignState of(Form& form);
    // Gives them those values again without raising an event: the handlers of the form's last life
    // hear nothing of it, and its Load handler then lays the window out as at the first start.
    void restore(Form& form) const;

private:
    struct Base {
        double left = 0, top = 0, width = 0, height = 0;
        QString tag;
        bool enabled = true, visible = true, causesValidation = true, tabStop = true;
        uint32_t backColor = 0, foreColor = 0;
        int dragMode = 0, oleDragMode = 0, oleDropMode = 0;
        QString linkTopic, linkItem;
        int linkMode = 0, linkTimeout = 50;
    };
    struct ControlDesign {
        QPointer<Control> control;
        Base base;
        std::optional<QString> caption, text;
        std::optional<bool> locked, option;
        std::optional<int> value, listIndex, min, max, smallChange, largeChange;
        std::optional<QStringList> items;
        std::optional<Picture> picture;
    };
    struct FormDesign {
        QString caption;
        bool keyPreview = false;
        uint32_t fillColor = 0;
        int fillStyle = 1, drawWidth = 1;
        bool autoRedraw = false;
        double fontSize = 9;
    };

    static Base readBase(const Control& c);
    static void restoreBase(Control& c, const Base& design);
    static void restoreControl(const ControlDesign& d);

    Base m_formBase;
    FormDesign m_form;
    std::vector<ControlDesign> m_controls;
};

} // namespace vb
