#include "filesystem.h"
#include "errors.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace vb {

namespace fs {

namespace {

std::shared_ptr<Volumes>& installed()
{
    static std::shared_ptr<Volumes> v = std::make_shared<SystemVolumes>();
    return v;
}

bool lessWithoutCase(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

bool hidden(const QString& name) { return name.startsWith(QLatin1Char('.')); }

// `*` any run of characters, `?` any one; nothing else is special.
bool wildcardMatch(QStringView name, QStringView pattern)
{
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
            n = ++starN;
        } else {
            return false;
        }
    }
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
    installed() = v ? std::move(v) : std::make_shared<SystemVolumes>();
    return previous;
}

int volumeOf(const std::vector<Volume>& entries, const QString& path)
{
    int best = -1;
    qsizetype bestLength = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        const QString& root = entries[i].path;
        const bool holds = path == root || root == QLatin1String("/")
            || path.startsWith(root + QLatin1Char('/'));
        if (holds && root.size() > bestLength) {
            best = int(i);
            bestLength = root.size();
        }
    }
    return best;
}

bool readableFolder(const QString& path)
{
    const QFileInfo fi(path);
    return fi.isDir() && fi.isReadable() && fi.isExecutable();
}

QString folderPath(const QString& text)
{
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
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(t));
    if (!readableFolder(path))
        raiseError(ErrPathNotFound);
    return path;
}

QStringList ancestors(const QString& path)
{
    QStringList out { QStringLiteral("/") };
    QString at;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        at += QLatin1Char('/') + part;
        out << at;
    }
    return out;
}

QStringList subfolders(const QString& path)
{
    QStringList names;
    const QDir dir(path);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (!hidden(name))
            names << name;
    std::sort(names.begin(), names.end(), lessWithoutCase);
    QStringList out;
    for (const QString& name : names)
        out << (path == QLatin1String("/") ? QLatin1Char('/') + name : path + QLatin1Char('/') + name);
    return out;
}

QStringList files(const QString& path, const QString& pattern)
{
    QStringList out;
    const QDir dir(path);
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = fi.fileName();
        if (!hidden(name) && fi.isFile() && matchesPattern(name, pattern))
            out << name;
    }
    std::sort(out.begin(), out.end(), lessWithoutCase);
    return out;
}

void checkPattern(const QString& pattern)
{
    for (QChar c : pattern)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            raiseError(ErrInvalidProperty);
}

bool matchesPattern(const QString& name, const QString& pattern)
{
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
    if (path == QLatin1String("/"))
        return path;
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace fs

} // namespace vb
