#pragma once
// A copy of data/folders, the sample tree the file-system lessons are tested on, in a temporary
// folder that is the program's current folder while the object lives.
#include <QString>
#include <QTemporaryDir>

namespace testing {

class SampleTree {
public:
    SampleTree();
    ~SampleTree();
    SampleTree(const SampleTree&) = delete;
    SampleTree& operator=(const SampleTree&) = delete;
    // The root of the copy (absolute, clean), and a path inside it.
    QString root() const { return m_root; }
    QString path(const QString& relative) const;

private:
    QTemporaryDir m_dir;
    QString m_root;
    QString m_previous;
};

} // namespace testing
