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
    // Adds to folder `relative` what a folder of the system may hold besides folders and files: a
    // named pipe "pipe", a socket "socket", a dangling link "dangling", a loop of two links "loop1"
    // and "loop2", links to a device "device", to a folder "linkdir" (to "a") and to a file
    // "linkfile" (to "one.txt"); a folder and a file whose names are no UTF-8 ("dir\xE9",
    // "file\xE9.txt"), and a folder whose name holds a line break ("two\nlines", one file "in.txt").
    void addSystemEntries(const QString& relative = QStringLiteral(".")) const;

private:
    QTemporaryDir m_dir;
    QString m_root;
    QString m_previous;
};

} // namespace testing
