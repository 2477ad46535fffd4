#include "ole.h"
#include "control.h"
#include "errors.h"

#include <QMimeData>
#include <QUrl>

namespace vb {

DataObject::DataObject(const QMimeData* in)
{
    if (!in)
        return;
    if (in->hasText())
        m_values[vbCFText] = in->text();
    if (in->hasImage())
        m_values[vbCFBitmap] = in->imageData();
    if (in->hasUrls()) {
        QStringList files;
        for (const QUrl& u : in->urls())
            if (u.isLocalFile())
                files << u.toLocalFile();
        if (!files.isEmpty())
            m_values[vbCFFiles] = files;
    }
}

void DataObject::Clear()
{
    m_values.clear();
    m_promised.clear();
}

void DataObject::SetData(const QVariant& value, int format)
{
    if (format != vbCFText && format != vbCFBitmap && format != vbCFFiles)
        raiseError(ErrInvalidFormat);
    m_values[format] = value;
    m_promised.insert(format);
}

void DataObject::SetData(int format)
{
    if (format != vbCFText && format != vbCFBitmap && format != vbCFFiles)
        raiseError(ErrInvalidFormat);
    m_promised.insert(format);
}

bool DataObject::GetFormat(int format) const { return m_values.count(format) || m_promised.count(format); }

QVariant DataObject::GetData(int format)
{
    if (!m_values.count(format) && m_promised.count(format) && onDataRequested)
        onDataRequested(format);
    auto it = m_values.find(format);
    if (it == m_values.end())
        raiseError(ErrInvalidFormat);
    return it->second;
}

QStringList DataObject::Files() const
{
    auto it = m_values.find(vbCFFiles);
    return it == m_values.end() ? QStringList() : it->second.toStringList();
}

void DataObject::setFiles(const QStringList& files) { m_values[vbCFFiles] = files; }

std::set<int> DataObject::formats() const
{
    std::set<int> all = m_promised;
    for (auto& [f, v] : m_values)
        all.insert(f);
    return all;
}

QMimeData* DataObject::toMimeData() const
{
    auto* mime = new QMimeData;
    if (auto it = m_values.find(vbCFText); it != m_values.end())
        mime->setText(it->second.toString());
    if (auto it = m_values.find(vbCFBitmap); it != m_values.end())
        mime->setImageData(it->second);
    if (auto it = m_values.find(vbCFFiles); it != m_values.end()) {
        QList<QUrl> urls;
        for (const QString& f : it->second.toStringList())
            urls << QUrl::fromLocalFile(f);
        mime->setUrls(urls);
    }
    return mime;
}

namespace ole {
void startDrag(Control*) {}
void dropModeChanged(Control*) {}
} // namespace ole

} // namespace vb
