/*
 * Copies the sample folders into a temporary folder, makes the copy the current folder, and on
 * destruction restores the previous current folder and deletes the copy. copyTree recurses with
 * Qt, hidden entries included; removeTree walks with POSIX calls so that odd names and links are
 * handled. addSystemEntries adds a pipe, a socket, links of several kinds and entries with unusual
 * names to a folder of the copy.
 */
#include "sampletree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace testing {

namespace {
void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        const QString target = to + QLatin1Char('/') + fi.fileName();
        // isDir follows links, so a link to a folder is copied as a real folder, and QFile::copy
        // copies a link's target contents.
        if (fi.isDir())
            copyTree(fi.filePath(), target);
        else if (!QFile::copy(fi.filePath(), target))
            throw std::runtime_error("cannot copy the sample tree");
    }
}
// Removes a folder and all in it by the names' own bytes, which a name that is no UTF-8 needs;
// links are removed, never followed.
void removeTree(const QByteArray& folder)
{
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* e = ::readdir(dir)) {
            const QByteArray name(e->d_name);
            if (name == "." || name == "..")
                continue;
            const QByteArray path = folder + '/' + name;
            struct stat st;
            // lstat does not follow links, so a link to a folder is unlinked rather than descended
            // into.
            if (::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode))
                removeTree(path);
            else
                ::unlink(path.constData());
        }
        ::closedir(dir);
    }
    ::rmdir(folder.constData());
}
} // namespace

SampleTree::SampleTree()
    : m_root(QDir::cleanPath(QFileInfo(m_dir.path()).canonicalFilePath() + QStringLiteral("/folders")))
    , m_previous(QDir::currentPath())
{
    copyTree(QStringLiteral(VBW_SAMPLE_FOLDERS), m_root);
    QDir::setCurrent(m_root);
}

SampleTree::~SampleTree()
{
    // The current folder is restored first so that the process is not left inside the folder being
    // removed.
    QDir::setCurrent(m_previous);
    removeTree(QFile::encodeName(m_dir.path()));
}

QString SampleTree::path(const QString& relative) const { return m_root + QLatin1Char('/') + relative; }

void SampleTree::addSystemEntries(const QString& relative) const
{
    const QByteArray at = QFile::encodeName(path(relative)) + '/';
    const auto need = [](bool done, const char* what) {
        if (!done)
            throw std::runtime_error(std::string("cannot make the entry ") + what);
    };
    need(::mkfifo((at + "pipe").constData(), 0600) == 0, "pipe");
    // A socket is bound by a short path: from inside the folder.
    const QString previous = QDir::currentPath();
    // A Unix socket address holds only a short path, so the socket is bound by the bare name
    // "socket" relative to its folder.
    QDir::setCurrent(path(relative));
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    qstrcpy(address.sun_path, "socket");
    need(s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "socket");
    ::close(s);
    QDir::setCurrent(previous);
    need(::symlink("nowhere", (at + "dangling").constData()) == 0, "dangling");
    // loop1 and loop2 point at each other, so resolving either one never reaches a real entry.
    need(::symlink("loop2", (at + "loop1").constData()) == 0 && ::symlink("loop1", (at + "loop2").constData()) == 0, "loop");
    need(::symlink("/dev/null", (at + "device").constData()) == 0, "device");
    need(::symlink(QFile::encodeName(path("a")).constData(), (at + "linkdir").constData()) == 0, "linkdir");
    need(::symlink(QFile::encodeName(path("one.txt")).constData(), (at + "linkfile").constData()) == 0, "linkfile");
    // This folder and the next file have names with a byte outside ASCII; the folder after them
    // has a newline in its name.
    need(::mkdir((at + "dir\xE9").constData(), 0700) == 0, "dir");
    const int f = ::open((at + "file\xE9.txt").constData(), O_CREAT | O_WRONLY, 0600);
    need(f >= 0, "file");
    ::close(f);
    need(::mkdir((at + "two\nlines").constData(), 0700) == 0, "two lines");
    const int in = ::open((at + "two\nlines/in.txt").constData(), O_CREAT | O_WRONLY, 0600);
    need(in >= 0, "in.txt");
    ::close(in);
}

} // namespace testing
