/*
 * Builds pictures that carry a fresh Handle, and maps the platform's file names onto the data
 * folder so that LoadPicture can read them. LoadPicture resolves the name with localFileName,
 * which finds the root through dataDirectory and matches each component there without regard to
 * case. The image it reads becomes a Picture through fromImage, and that is the only place a
 * Handle is handed out.
 */
#include "picture.h"
#include "errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

namespace vb {

namespace {
// Handles look like the platform's: large, distinct, never 0, never negative.
qint32 nextHandle()
{
    // Shared by every picture, so each call steps on from the last; wrapping above 0x7FF00000
    // keeps the value below the signed 32-bit limit, and the restart value is itself nonzero.
    static quint32 next = 0x0A050E21;
    next += 0x00010006;
    if (next > 0x7FF00000u)
        next = 0x0A050E21;
    return qint32(next);
}
} // namespace

Picture Picture::fromImage(const QImage& image, Type type)
{
    Picture p;
    // A null image gives the default picture (Handle 0, type None) and uses up no handle.
    if (image.isNull())
        return p;
    p.m_image = image;
    p.m_type = type;
    p.m_handle = nextHandle();
    return p;
}

QString dataDirectory()
{
    const QString fromEnvironment = qEnvironmentVariable("VBW_DATA");
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    if (!QCoreApplication::instance())
        return {};
    // Climbs from the program's folder towards the root; cdUp fails at the top, which ends the
    // search empty.
    for (QDir dir(QCoreApplication::applicationDirPath());;) {
        if (QFileInfo(dir.filePath(QStringLiteral("data"))).isDir())
            return dir.filePath(QStringLiteral("data"));
        if (!dir.cdUp())
            return {};
    }
}

bool isPlatformFileName(const QString& name)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    return name.startsWith(QLatin1Char('\\')) || drive.match(name).hasMatch();
}

QString localFileName(const QString& name)
{
    if (!isPlatformFileName(name))
        return name;
    QString rest = name;
    // Drops a drive letter such as "c:" so every drive maps onto the same data folder; a leading
    // backslash becomes an empty part that the split discards.
    if (rest.size() >= 2 && rest.at(1) == QLatin1Char(':'))
        rest = rest.mid(2);
    const QString root = dataDirectory();
    if (root.isEmpty())
        return {};
    QString path = root;
    bool matching = true; // the components so far name folders that are there
    for (const QString& part : rest.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return {}; // out of data/: nothing there
        QString found = part;
        // Once a component has no entry, later ones are appended as written without listing: for
        // "\A\B" with no A, the result is data/A/B.
        if (matching) {
            const QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [&](const QString& e) { return e.compare(part, Qt::CaseInsensitive) == 0; });
            if (it != entries.end())
                found = *it;
            else
                matching = false;
        }
        path += QLatin1Char('/') + found;
    }
    return path;
}

Picture LoadPicture(const QString& fileName)
{
    if (fileName.isEmpty())
        return {};
    const QString local = localFileName(fileName);
    const QFileInfo info(local);
    // An empty mapping (a ".." or no data folder) or a missing path raises 53 before anything is
    // read.
    if (local.isEmpty() || !info.exists())
        raiseError(ErrFileNotFound);
    QImageReader reader(local);
    reader.setDecideFormatFromContent(true);
    // An existing directory is never read, so it ends as a null image and raises 481.
    const QByteArray format = info.isFile() ? reader.format() : QByteArray();
    const QImage image = info.isFile() ? reader.read() : QImage();
    if (image.isNull())
        raiseError(ErrInvalidPicture);
    // Only the format the reader detects from the content makes an Icon; every other format is a
    // Bitmap.
    return Picture::fromImage(image, format == "ico" ? Picture::Icon : Picture::Bitmap);
}

} // namespace vb
