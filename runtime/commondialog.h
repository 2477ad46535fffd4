#pragma once
// The common dialog control: invisible, it shows the file-open dialog. The dialog itself sits behind
// a small service, as message boxes do, so that tests answer it without a window.
#include <QFileIconProvider>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vb {

class Container;

// The common dialog's Flags the lessons use.
enum CommonDialogFlags : int {
    cdlOFNReadOnly = 0x1,
    cdlOFNHideReadOnly = 0x4,
    cdlOFNPathMustExist = 0x800,
    cdlOFNFileMustExist = 0x1000,
};

// One filter of the dialog: its description and its patterns ("*.bmp;*.ico").
struct FileFilter {
    QString description;
    QStringList patterns;
};

// What a file-open dialog is asked to show.
struct FileDialogRequest {
    QString title;
    QString folder;      // a folder of this system (the platform's names already mapped), or empty
    std::vector<FileFilter> filters;
    int filterIndex = 1; // 1 = the first filter
    int flags = 0;
    QString fileName;    // the name the dialog starts with
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Shows a modal file-open dialog: the chosen name, or nothing on Cancel.
    virtual std::optional<QString> open(const FileDialogRequest& request) = 0;
};

// Replaces the file-dialog service; returns the previous one. Null restores Qt's dialogs.
std::shared_ptr<FileDialogs> setFileDialogs(std::shared_ptr<FileDialogs> dialogs);

// Icons and type names from a file's name alone. The toolkit's own provider opens files to guess
// their type, and a special file (a kernel file under /proc, a device) may never answer: showing a
// folder must never read what is in it.
class NameIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

// Qt's own file dialog (never the desktop's native one, whose look and answers we cannot hold),
// with icons by name.
class QtFileDialogs : public FileDialogs {
public:
    std::optional<QString> open(const FileDialogRequest& request) override;
};

// The platform's Filter text, "desc|pattern|desc|pattern", as filters; a lone trailing description
// without its pattern is dropped.
std::vector<FileFilter> parseFileFilter(const QString& filter);
// Whether a file name matches a pattern as the platform's dialogs match it: "*.*" takes every name,
// also one without a dot.
bool fileFilterMatches(const QString& pattern, const QString& fileName);

class CommonDialog : public QObject {
public:
    CommonDialog(Container* container, const QString& name);
    QString name() const { return objectName(); }

    QString dialogTitle() const { return m_title; }
    void setDialogTitle(const QString& v) { m_title = v; }
    QString initDir() const { return m_initDir; }
    void setInitDir(const QString& v) { m_initDir = v; }
    QString filter() const { return m_filter; }
    void setFilter(const QString& v) { m_filter = v; }
    int filterIndex() const { return m_filterIndex; }
    void setFilterIndex(int v) { m_filterIndex = v; }
    int flags() const { return m_flags; }
    void setFlags(int v) { m_flags = v; }
    bool cancelError() const { return m_cancelError; }
    void setCancelError(bool v) { m_cancelError = v; }
    // The chosen file's name; Cancel leaves it as it was.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& v) { m_fileName = v; }

    // Shows the file-open dialog and waits for it. True when a file was chosen (a typed name need
    // not exist unless Flags ask for it); Cancel gives false, or error 32755 with CancelError.
    bool ShowOpen();

private:
    QString m_title;
    QString m_initDir;
    QString m_filter;
    int m_filterIndex = 1;
    int m_flags = 0;
    bool m_cancelError = false;
    QString m_fileName;
};

} // namespace vb
