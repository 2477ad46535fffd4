/*
 * Shows the open-file dialog for the CommonDialog control. The control's filter string of
 * description and pattern pairs becomes FileFilters, and these, with the title, folder, flags,
 * filter index and file name, go to whichever FileDialogs implementation is installed. By default
 * that is QtFileDialogs, which runs Qt's own non-native dialog with an icon provider that judges
 * files by name. setFileDialogs swaps the implementation and returns the one it replaced. ShowOpen
 * keeps the chosen path, or on cancel returns false or raises the cancel error.
 */
#include "commondialog.h"
#include "control.h"
#include "errors.h"
#include "picture.h"
#include "platform.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace vb {

namespace {
std::shared_ptr<FileDialogs>& dialogsStore()
{
    // Made on first use, holding the Qt dialogs.
    static std::shared_ptr<FileDialogs> dialogs = std::make_shared<QtFileDialogs>();
    return dialogs;
}

// A pattern as Qt's dialog matches it: Qt's "*.*" wants a dot, the platform's does not.
QString qtPattern(const QString& pattern) { return pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern; }

QString qtNameFilter(const FileFilter& f)
{
    QStringList patterns;
    for (const QString& p : f.patterns)
        patterns << qtPattern(p);
    // A filter "Text" with patterns "*.txt" and "*.*" becomes "Text (*.txt *)".
    return QStringLiteral("%1 (%2)").arg(f.description, patterns.join(QLatin1Char(' ')));
}
} // namespace

std::shared_ptr<FileDialogs> setFileDialogs(std::shared_ptr<FileDialogs> dialogs)
{
    auto previous = dialogsStore();
    // A null argument puts the Qt dialogs back rather than leaving none installed.
    dialogsStore() = dialogs ? std::move(dialogs) : std::make_shared<QtFileDialogs>();
    return previous;
}

std::vector<FileFilter> parseFileFilter(const QString& filter)
{
    std::vector<FileFilter> out;
    // "Text|*.txt;*.log|All|*.*" splits into four parts and gives two filters; an odd last part, a
    // description without patterns, is dropped. Patterns split on ';', skip empty ones and are
    // trimmed.
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << p.trimmed();
        out.push_back({ parts.at(i), patterns });
    }
    return out;
}

bool fileFilterMatches(const QString& pattern, const QString& fileName)
{
    // The pattern must match the whole name, ignoring case; "*.*" also matches a name without a
    // dot.
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(qtPattern(pattern)),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(fileName).hasMatch();
}

namespace {
// The type a name stands for; never the file's content.
QMimeType typeByName(const QFileInfo& info)
{
    static const QMimeDatabase types;
    return types.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

// Only the absolute root path counts as a drive.
bool isRoot(const QFileInfo& info) { return info.isAbsolute() && info.absoluteFilePath() == QDir::rootPath(); }
} // namespace

QIcon NameIconProvider::icon(const QFileInfo& info) const
{
    // The root is tested first because it is also a directory; anything neither directory nor file
    // gets the plain file icon.
    if (isRoot(info))
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    if (!info.isFile())
        return icon(File);
    const QMimeType type = typeByName(info);
    // Falls back from the type's themed icon to its generic one, then to the plain file icon.
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), icon(File)));
}

QString NameIconProvider::type(const QFileInfo& info) const
{
    // The words the toolkit's own provider uses, so the dialog reads the same.
    if (isRoot(info))
        return QCoreApplication::translate("QAbstractFileIconProvider", "Drive");
    if (info.isFile()) {
        const QMimeType type = typeByName(info);
        // A type without a description is named by its MIME name.
        return type.comment().isEmpty() ? type.name() : type.comment();
    }
    if (info.isDir())
        return QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms");
    if (info.isSymLink())
        return QCoreApplication::translate("QAbstractFileIconProvider", "Shortcut", "All other platforms");
    return QCoreApplication::translate("QAbstractFileIconProvider", "Unknown");
}

std::optional<QString> QtFileDialogs::open(const FileDialogRequest& r)
{
    NameIconProvider icons; // outlives the dialog, whose model asks it from another thread
    QFileDialog dialog(QApplication::activeWindow(), r.title, r.folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    // The filter list shows descriptions only, not their patterns.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(r.flags & cdlOFNFileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters;
    for (const FileFilter& f : r.filters)
        filters << qtNameFilter(f);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The index counts from 1 and is clamped: 0 picks the first filter, 5 with two filters
        // picks the second.
        dialog.selectNameFilter(filters.value(std::clamp(r.filterIndex, 1, int(filters.size())) - 1));
    }
    if (!r.fileName.isEmpty())
        dialog.selectFile(r.fileName);
    // An accepted dialog with no file selected counts as cancelled.
    const bool chosen = runBox(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (!chosen)
        return std::nullopt;
    return dialog.selectedFiles().first();
}

CommonDialog::CommonDialog(Container* container, const QString& name)
    : QObject(container ? container->surface() : nullptr)
{
    setObjectName(name);
}

bool CommonDialog::ShowOpen()
{
    FileDialogRequest r;
    r.title = m_title;
    // InitDir is used only when it names an existing folder; otherwise the dialog's default folder
    // stands.
    if (!m_initDir.isEmpty()) {
        const QString folder = localFileName(m_initDir);
        if (QFileInfo(folder).isDir())
            r.folder = folder;
    }
    r.filters = parseFileFilter(m_filter);
    r.filterIndex = m_filterIndex;
    r.flags = m_flags;
    r.fileName = m_fileName;
    auto dialogs = dialogsStore(); // kept alive while the dialog is open
    const std::optional<QString> chosen = dialogs->open(r);
    if (!chosen) {
        if (m_cancelError)
            raiseError(ErrDialogCancelled);
        return false;
    }
    // The chosen path is also the file the next ShowOpen preselects.
    m_fileName = *chosen;
    return true;
}

} // namespace vb
