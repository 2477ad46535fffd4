#include "image.h"
#include "accessibility.h"
#include "oledrag.h"

#include <QLabel>
#include <QPixmap>

namespace vb {

namespace {

// The image's surface: a label that draws the picture at its top left and clips it, or scales it
// to its size. To assistive technology it is a graphic, with or without a picture.
class ImageSurface : public QLabel {
    Q_OBJECT
};

} // namespace

Image::Image(Container* container, const QString& name, int index)
    : Control(container, name, index)
{
    giveAccessibleRole([](const QObject* w) { return qobject_cast<const ImageSurface*>(w) ? QAccessible::Graphic : QAccessible::NoRole; });
    auto* w = new ImageSurface;
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(w);
    // Drawn on the container, beneath the windowed controls, as a label is.
    w->lower();
    ole::watchPictureDrag(w);
}

void Image::show()
{
    auto* w = static_cast<QLabel*>(widget());
    w->setScaledContents(m_stretch);
    w->setPixmap(m_picture.isEmpty() ? QPixmap() : QPixmap::fromImage(m_picture.image()));
}

void Image::setPicture(const Picture& picture)
{
    m_picture = picture;
    if (!m_stretch && !picture.isEmpty() && container()) {
        setWidth(container()->unitsX(picture.image().width()));
        setHeight(container()->unitsY(picture.image().height()));
    }
    show();
}

void Image::setStretch(bool on)
{
    m_stretch = on;
    show();
}

bool Image::takePicture(const Picture& picture)
{
    if (picture.isEmpty())
        return false;
    setPicture(picture);
    return true;
}

} // namespace vb

#include "image.moc"
