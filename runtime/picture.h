#pragma once
// Pictures as the platform hands them around: a bitmap or an icon with a Handle, a number the
// picture gets when it is made (loaded, linked, dropped) and keeps in every copy. An empty picture
// has Handle 0. LoadPicture reads the platform's file names from data/, where our own pictures
// stand under the platform's names.
#include <QImage>
#include <QMetaType>
#include <QString>

namespace vb {

class Picture {
public:
    // The platform's picture types.
    enum Type : int { None = 0, Bitmap = 1, Icon = 3 };

    Picture() = default;
    // A new picture of `image`, with a Handle of its own (an empty image gives the empty picture).
    static Picture fromImage(const QImage& image, Type type = Bitmap);

    bool isEmpty() const { return m_image.isNull(); }
    const QImage& image() const { return m_image; }
    int type() const { return isEmpty() ? None : m_type; }
    // The Handle: a positive number while the picture holds an image, 0 when it is empty.
    qint32 handle() const { return isEmpty() ? 0 : m_handle; }
    // The default value, as a text: the Handle in decimal.
    QString text() const { return QString::number(handle()); }

    bool operator==(const Picture& other) const { return handle() == other.handle(); }

private:
    QImage m_image;
    qint32 m_handle = 0;
    int m_type = None;
};

// LoadPicture: "" gives the empty picture; a file that is not there raises 53, one that holds no
// picture the loader knows raises 481. Bitmaps and icons load (and what else Qt reads).
Picture LoadPicture(const QString& fileName = {});

// Where the platform's files live here: $VBW_DATA, else a folder "data" beside the program or in
// one of its parents (the build copies data/ next to the programs). Empty when none is found.
QString dataDirectory();

// A file name as this system finds it. The platform's names ("c:\Windows\x.bmp", "\plaxdata\a.bmp")
// map onto data/ one component at a time, ignoring case, and never leave it (".." stops the
// mapping: the name is then not found); other names are used as they are. The result need not
// exist.
QString localFileName(const QString& fileName);
// Whether a name is one of the platform's (a drive letter, or a backslash at the start).
bool isPlatformFileName(const QString& fileName);

} // namespace vb

Q_DECLARE_METATYPE(vb::Picture)
