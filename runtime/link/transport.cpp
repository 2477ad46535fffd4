/*
 * Chooses and guards the per-user directory that holds link sockets, turns application names into
 * file names inside it, and reads the credentials of a connected peer. linkDirectory uses
 * XDG_RUNTIME_DIR only when it is absolute and passes the privacy check; otherwise it uses a
 * uid-named directory under /tmp. makePrivateDirectory then re-checks the directory even when it
 * already existed, so a directory made beforehand by another user, or a symbolic link, is refused.
 * applicationKey percent-encodes every character outside a small set. peerCredentials and
 * isSameUser together make the same-user rule.
 */
#include "transport.h"

#include <QByteArray>
#include <QDir>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace vb::link {

namespace {

// A directory we may keep sockets in: really a directory (not a link to one), ours, closed to
// everybody else.
bool isPrivateDirectory(const QByteArray& path, QString* why)
{
    struct stat st {};
    // lstat rather than stat: a symbolic link is examined as a link, so S_ISDIR fails for it.
    if (::lstat(path.constData(), &st) != 0) {
        if (why) *why = QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(path), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        if (why) *why = QStringLiteral("%1 is not a directory").arg(QString::fromLocal8Bit(path));
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        if (why) *why = QStringLiteral("%1 belongs to another user").arg(QString::fromLocal8Bit(path));
        return false;
    }
    // 077 covers the group and other permission bits. Example: mode 0755 gives 0755 & 077 = 055,
    // which is refused, and the message shows "755" as three octal digits.
    if ((st.st_mode & 077) != 0) {
        if (why) *why = QStringLiteral("%1 is open to other users (mode %2)")
                            .arg(QString::fromLocal8Bit(path)).arg(st.st_mode & 0777, 3, 8, QLatin1Char('0'));
        return false;
    }
    return true;
}

bool makePrivateDirectory(const QByteArray& path, QString* why)
{
    // EEXIST is tolerated; an existing path then goes through the same ownership and mode checks
    // as a new one.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        if (why) *why = QStringLiteral("cannot create %1: %2").arg(QString::fromLocal8Bit(path), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return isPrivateDirectory(path, why);
}

} // namespace

QString linkDirectory(QString* error)
{
    QString why;
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    QByteArray dir;
    // The runtime directory is checked without a reason string: any failure falls back to /tmp
    // without a message.
    if (!runtimeDir.isEmpty() && runtimeDir.startsWith('/') && isPrivateDirectory(runtimeDir, nullptr))
        dir = runtimeDir + "/vbwatch-link";
    else
        dir = "/tmp/vbwatch-link-" + QByteArray::number(::geteuid());
    if (!makePrivateDirectory(dir, &why)) {
        if (error) *error = why;
        return {};
    }
    return QString::fromLocal8Bit(dir);
}

QString applicationKey(const QString& application)
{
    // Names are data from the lessons and from clients: keep letters, digits and a few marks,
    // encode everything else, so that no name can reach outside the directory.
    QString key;
    for (QChar c : application.toLower()) {
        // Runs on the lower-cased name. Example: "My App" becomes "my%20app", and "é" becomes its
        // UTF-8 bytes "%c3%a9". '.' and '/' are encoded too, so no key can contain ".." or a path
        // separator.
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_') {
            key += c;
        } else {
            for (char b : QString(c).toUtf8())
                key += QStringLiteral("%%1").arg(static_cast<uchar>(b), 2, 16, QLatin1Char('0'));
        }
    }
    // A non-empty name always gives a non-empty key, and encoding always puts two hex digits after
    // '%', so the lone "%" can stand only for the empty name.
    return key.isEmpty() ? QStringLiteral("%") : key;
}

bool peerCredentials(qintptr socketDescriptor, PeerCredentials* out)
{
    struct ucred cred {};
    socklen_t len = sizeof cred;
    // A negative descriptor is refused before the system call, and an answer of the wrong length
    // counts as failure; `out` is left untouched whenever the function returns false.
    if (socketDescriptor < 0 || ::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0
        || len != sizeof cred)
        return false;
    out->pid = cred.pid;
    out->uid = cred.uid;
    out->gid = cred.gid;
    return true;
}

bool isSameUser(const PeerCredentials& peer)
{
    // The comparison is with the effective uid, the same one that owns the link directory.
    return peer.uid == ::geteuid();
}

} // namespace vb::link
