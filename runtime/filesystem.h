#pragma once
// The file system as the drive, folder and file lists see it: read only, POSIX paths, and the
// platform's rules for what a Path or Pattern may be.
//
// Paths: absolute, or relative to the program's current folder. A path in the platform's own form
// ("C:\Program Files") is read from `/`, with `\` as a separator. A path that names no readable
// folder (missing, a file, unreadable, holding a line break) is error 76.
// Patterns: "*.*" matches every file, names without a dot included; ";" separates several; `*` and
// `?` are the wildcards; case does not count. A pattern with "/", "\" or a control character is
// error 380.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace vb {

namespace fs {

// One entry of a drive list: the folder it opens and the text the list shows for it.
struct Volume {
    QString path;
    QString text;
};

// Where the drives come from; tests put their own in place.
class Volumes {
public:
    virtual ~Volumes() = default;
    // `/` first, then the home folder, then the other mounted volumes.
    virtual std::vector<Volume> list() const = 0;
};

// The machine's drives: `/`, the home folder "<path> [ホーム]", and every other mounted volume of a
// real file system "<path> [<name>]".
class SystemVolumes : public Volumes {
public:
    std::vector<Volume> list() const override;
};

std::shared_ptr<Volumes> volumes();
// Installs `v` (null: the machine's own again) and returns the one it replaces.
std::shared_ptr<Volumes> setVolumes(std::shared_ptr<Volumes> v);

// The entry of `entries` that holds `path`: the one whose folder is the longest prefix of it.
// -1 when none does.
int volumeOf(const std::vector<Volume>& entries, const QString& path);

// A folder or file as the lists hold it: its path (or name) as they show it, where a byte that is
// no UTF-8 reads as U+FFFD, and its own bytes, through which it is opened. A name the file system
// holds is listed and opens whatever bytes it has; only a path typed by a person or set in code
// must be text without a line break.
struct Entry {
    QString shown;
    QByteArray native;
};

// A path's bytes as the lists show them, and the bytes of a path given as text.
QString shownPath(const QByteArray& native);
QByteArray nativePath(const QString& path);
// The program's current folder.
Entry currentFolder();

// The absolute, clean path of the folder `text` names; raises error 76 when it names no readable folder.
QString folderPath(const QString& text);
// Whether `path` is a folder that can be listed.
bool readableFolder(const QByteArray& path);

// The folders from `/` down to `path` itself.
std::vector<Entry> ancestors(const QByteArray& path);
// The folders directly in `path`, full paths: what is a folder, or a link to one; no device file,
// pipe, socket, dangling link or link loop. Names that start with "." left out, sorted without
// regard to case.
std::vector<Entry> subfolders(const QByteArray& path);
// The regular files directly in `path` (links to them count) that match `pattern`, without the
// "." names, sorted without regard to case. Names only.
std::vector<Entry> files(const QByteArray& path, const QString& pattern);
// A name as one row of a list shows it: a control character in it (a line break) as U+FFFD, as
// an undecodable byte shows.
QString rowText(const QString& name);

// Raises error 380 for a pattern the lists refuse.
void checkPattern(const QString& pattern);
// Whether `name` matches `pattern` (a checked pattern; "" reads as "*.*").
bool matchesPattern(const QString& name, const QString& pattern);

// The last part of a path as a folder list shows it ("/" for the root).
QString folderName(const QString& path);

} // namespace fs

} // namespace vb
