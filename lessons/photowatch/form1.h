#pragma once
// photowatch: the events of the Image on Image10, Image20(0) and Image20(1); images moved by a
// drag and drop on the bare form, a picture and a drag icon loaded by the handlers, and the OLE
// mode that carries pictures between the images and other programs.
#include "image.h"
#include "olepicturemode.h"
#include "studycore.h"

namespace photowatch {

class Form1 : public lesson::StudyCore {
public:
    Form1();

    vb::Image Image10;
    vb::ControlArray<vb::Image> Image20;

    void ResetLesson() override;

    // The offset at which Image20(0) was last grabbed by its MouseDown; every drop on the bare
    // form subtracts it. (0, 0) until then; Reset keeps it.
    int dragOffsetX() const { return m_dragOffsetX; }
    int dragOffsetY() const { return m_dragOffsetY; }
    olepictures::PictureMode& oleMode() { return m_oleMode; }

protected:
    void lessonLoad() override;
    void putPayload(int who, vb::DataObject& data) override;
    void takePayload(int who, vb::DataObject& data) override;

private:
    vb::Image& image(int who) { return who == 0 ? Image10 : Image20(who - 1); }
    void mouseDown(int who, vb::Single x, vb::Single y);
    void dragOver(int who, vb::Single x, vb::Single y);
    void dragDrop(int who, vb::Single x, vb::Single y);
    void formDragDrop(vb::Control* source, vb::Single x, vb::Single y);

    olepictures::PictureMode m_oleMode;
    int m_dragOffsetX = 0, m_dragOffsetY = 0;
};

} // namespace photowatch
