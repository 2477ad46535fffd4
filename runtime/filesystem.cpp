/*
 * File-system helpers for the list controls. They provide a replaceable Volumes provider and path
 * cleaning that turns drive letters and backslashes into absolute POSIX paths. Folder listings are
 * read by native bytes and sorted without regard to case, and file names are matched against
 * ";"-separated wildcard patterns. Each Entry carries both the UTF-8-decoded shown text and the
 * native bytes, so a name that is not UTF-8 can still be opened. Invalid paths raise error 76 and
 * invalid patterns raise 380.
 */
#include "filesystem.h"
#include "errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <climits>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

namespace fs {

namespace {

std::shared_ptr<Volumes>& installed()
{
    // The provider stays a SystemVolumes until setVolumes replaces it.
    static std::shared_ptr<Volumes> v = std::make_shared<SystemVolumes>();
    return v;
}

bool lessWithoutCase(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Case-insensitive order comes first, with a case-sensitive tie-break so that "a" and "A"
    // still sort in a fixed order.
    return c != 0 ? c < 0 : a < b;
}

// `*` any run of characters, `?` any one; nothing else is special.
bool wildcardMatch(QStringView name, QStringView pattern)
{
    // A greedy match that backtracks to the last `*`: starP is that star's position and starN the
    // name position it has absorbed up to. For "a*c" against "abbc", the `*` absorbs "b", then
    // "bb", before 'c' matches and p reaches the end.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
                   && (pattern[p] == QLatin1Char('?') || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            // On a mismatch after a star, the star absorbs one more character and matching resumes
            // just after it.
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name.
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

bool matchesOne(const QString& name, QStringView piece)
{
    if (wildcardMatch(name, piece))
        return true;
    // "stem.*" also takes a name without any extension: "*.*" matches "README".
    if (piece.endsWith(QLatin1String(".*")) && !name.contains(QLatin1Char('.')))
        return wildcardMatch(name, piece.chopped(2));
    return false;
}

} // namespace

std::vector<Volume> SystemVolumes::list() const
{
    // "/" comes first, then home (unless home is "/"), then the other mounts sorted by root path.
    std::vector<Volume> out { { QStringLiteral("/"), QStringLiteral("/") } };
    const QString home = QDir::cleanPath(QDir::homePath());
    if (home != QLatin1String("/"))
        out.push_back({ home, home + QStringLiteral(" [ホーム]") });
    std::vector<Volume> others;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        const QString root = QDir::cleanPath(s.rootPath());
        // Real file systems only: a block device behind a folder (not /proc, not a bound file).
        if (!s.isValid() || !s.isReady() || root == QLatin1String("/") || root == home
            || !s.device().startsWith("/dev/") || !QFileInfo(root).isDir())
            continue;
        QString name = s.name();
        if (name.isEmpty())
            name = QFileInfo(QString::fromLocal8Bit(s.device())).fileName();
        // A root mounted more than once is listed only once.
        if (std::none_of(others.begin(), others.end(), [&](const Volume& v) { return v.path == root; }))
            others.push_back({ root, root + QStringLiteral(" [") + name + QLatin1Char(']') });
    }
    std::sort(others.begin(), others.end(), [](const Volume& a, const Volume& b) { return lessWithoutCase(a.path, b.path); });
    out.insert(out.end(), others.begin(), others.end());
    return out;
}

std::shared_ptr<Volumes> volumes() { return installed(); }

std::shared_ptr<Volumes> setVolumes(std::shared_ptr<Volumes> v)
{
    auto previous = installed();
    // Passing null installs a fresh SystemVolumes. The previous provider is returned so that the
    // caller can put it back.
    installed() = v ? std::move(v) : std::make_shared<SystemVolumes>();
    return previous;
}

int volumeOf(const std::vector<Volume>& entries, const QString& path)
{
    int best = -1;
    qsizetype bestLength = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        const QString& root = entries[i].path;
        // A root holds a path when it is equal to it, is "/", or is followed in it by a slash, so
        // "/home/u" does not hold "/home/user". The longest holding root wins.
        const bool holds = path == root || root == QLatin1String("/")
            || path.startsWith(root + QLatin1Char('/'));
        if (holds && root.size() > bestLength) {
            best = int(i);
            bestLength = root.size();
        }
    }
    return best;
}

QString shownPath(const QByteArray& native) { return QString::fromUtf8(native); }

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

Entry currentFolder()
{
    // The bytes from the system itself: a folder whose name is no UTF-8 is still the one we are in.
    QByteArray native(PATH_MAX, Qt::Uninitialized);
    if (!::getcwd(native.data(), size_t(native.size())))
        return { QStringLiteral("/"), QByteArrayLiteral("/") };
    // The buffer is cut to the length of the C string that getcwd wrote.
    native.truncate(qsizetype(qstrlen(native.constData())));
    return { shownPath(native), native };
}

bool readableFolder(const QByteArray& path)
{
    struct stat st;
    // The folder must allow both read and execute, so that it can be listed and entered.
    return !path.isEmpty() && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && ::access(path.constData(), R_OK | X_OK) == 0;
}

QString folderPath(const QString& text)
{
    // An empty text, or one with a line break, is error 76.
    if (text.isEmpty() || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        raiseError(ErrPathNotFound);
    QString t = text;
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The platform's drive letter: everything is read from the root.
    if (t.size() >= 2 && t[1] == QLatin1Char(':') && t[0].isLetter() && t[0].unicode() < 0x80) {
        t = t.mid(2);
        if (!t.startsWith(QLatin1Char('/')))
            t.prepend(QLatin1Char('/'));
    }
    // Relative text is resolved against the current folder, and cleanPath removes "." and ".."
    // steps before the readability check.
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(t));
    if (!readableFolder(nativePath(path)))
        raiseError(ErrPathNotFound);
    return path;
}

std::vector<Entry> ancestors(const QByteArray& path)
{
    // "/" is always first. "/home/u" gives "/", "/home" and "/home/u", while "/" alone gives just
    // "/". Empty parts, as in "//a", are skipped.
    std::vector<Entry> out { { QStringLiteral("/"), QByteArrayLiteral("/") } };
    QByteArray at;
    for (const QByteArray& part : path.split('/')) {
        if (part.isEmpty())
            continue;
        at += '/' + part;
        out.push_back({ shownPath(at), at });
    }
    return out;
}

namespace {

// The entries of folder `path` whose kind (what a link leads to) `keep` takes, "." names left out,
// sorted without regard to case; full paths or names only.
template <typename Keep>
std::vector<Entry> entriesOf(const QByteArray& path, bool fullPaths, Keep keep)
{
    std::vector<Entry> out;
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return out;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        // Every name starting with "." is dropped, including "." and "..".
        if (name.startsWith('.'))
            continue;
        // stat follows a link to what it leads to; a dangling link or a loop of links has nothing.
        struct stat st;
        // Flags 0 make fstatat follow links, relative to the open folder's descriptor.
        if (::fstatat(::dirfd(dir), e->d_name, &st, 0) != 0 || !keep(st))
            continue;
        out.push_back({ shownPath(name), name });
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        const int c = QString::compare(a.shown, b.shown, Qt::CaseInsensitive);
        // Entries sort by shown name without case, then by native bytes for a fixed order.
        return c != 0 ? c < 0 : a.native < b.native;
    });
    if (fullPaths) {
        // At "/" no second slash is added, giving "/etc" and not "//etc".
        const QByteArray prefix = path.endsWith('/') ? path : path + '/';
        for (Entry& e : out) {
            e.native.prepend(prefix);
            e.shown = shownPath(e.native);
        }
    }
    return out;
}

} // namespace

std::vector<Entry> subfolders(const QByteArray& path)
{
    return entriesOf(path, true, [](const struct stat& st) { return S_ISDIR(st.st_mode); });
}

std::vector<Entry> files(const QByteArray& path, const QString& pattern)
{
    std::vector<Entry> out = entriesOf(path, false, [](const struct stat& st) { return S_ISREG(st.st_mode); });
    // Filtering uses the shown (UTF-8-decoded) names.
    std::erase_if(out, [&](const Entry& e) { return !matchesPattern(e.shown, pattern); });
    return out;
}

QString rowText(const QString& name)
{
    QString row = name;
    for (QChar& c : row)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar::ReplacementCharacter;
    return row;
}

void checkPattern(const QString& pattern)
{
    for (QChar c : pattern)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            raiseError(ErrInvalidProperty);
}

bool matchesPattern(const QString& name, const QString& pattern)
{
    // An empty pattern counts as "*.*". "*.txt; *.md" is split at ";" and each piece is trimmed,
    // and a match on any piece is enough.
    const QString p = pattern.isEmpty() ? QStringLiteral("*.*") : pattern;
    for (QStringView piece : QStringView(p).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        piece = piece.trimmed();
        if (!piece.isEmpty() && matchesOne(name, piece))
            return true;
    }
    return false;
}

QString folderName(const QString& path)
{
    // "/" names itself; otherwise the last component is taken, so "/home/u" gives "u".
    if (path == QLatin1String("/"))
        return path;
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace fs

} // namespace vb
