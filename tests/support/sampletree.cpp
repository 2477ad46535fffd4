#include "sampletree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace testing {

namespace {
void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        const QString target = to + QLatin1Char('/') + fi.fileName();
        if (fi.isDir())
            copyTree(fi.filePath(), target);
        else if (!QFile::copy(fi.filePath(), target))
            throw std::runtime_error("cannot copy the sample tree");
    }
}
} // namespace

SampleTree::SampleTree()
    : m_root(QDir::cleanPath(QFileInfo(m_dir.path()).canonicalFilePath() + QStringLiteral("/folders")))
    , m_previous(QDir::currentPath())
{
    copyTree(QStringLiteral(VBW_SAMPLE_FOLDERS), m_root);
    QDir::setCurrent(m_root);
}

SampleTree::~SampleTree() { QDir::setCurrent(m_previous); }

QString SampleTree::path(const QString& relative) const { return m_root + QLatin1Char('/') + relative; }

} // namespace testing
