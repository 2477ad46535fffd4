#pragma once
// The Image control: a picture drawn on its container beneath the windowed controls, with no
// background of its own (the container shows through). It never takes the focus and has no key
// events; the mouse, classic drag and OLE drag events it has.
#include "control.h"
#include "picture.h"

namespace vb {

class Image : public Control {
public:
    Image(Container* container, const QString& name, int index = -1);

    Picture picture() const { return m_picture; }
    // With Stretch False a new picture sizes the image to it, in the container's units; with
    // Stretch True the picture is scaled to the image's size.
    void setPicture(const Picture& picture);
    bool stretch() const { return m_stretch; }
    void setStretch(bool on);

    const Picture* shownPicture() const override { return &m_picture; }
    bool takePicture(const Picture& picture) override;

private:
    void show();
    Picture m_picture;
    bool m_stretch = false;
};

} // namespace vb
