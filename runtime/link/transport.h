#pragma once
// Where link servers listen and who may talk to them.
//
// Every server application has one local socket in the user's private link directory:
//   $XDG_RUNTIME_DIR/vbwatch-link/<application>.sock   when XDG_RUNTIME_DIR is a 0700 directory of ours,
//   /tmp/vbwatch-link-<uid>/<application>.sock          otherwise.
// The directory is created with mode 0700 and refused when it is not a real directory owned by us
// with no access for group or others. Application names compare without regard to case.
#include <QString>
#include <sys/types.h>

namespace vb::link {

// The link directory, created when missing. Empty when no safe directory can be had; `error`
// then says why.
QString linkDirectory(QString* error = nullptr);

// The file name (without directory) used for an application's socket and lock.
QString applicationKey(const QString& application);

struct PeerCredentials {
    pid_t pid { -1 };
    uid_t uid { static_cast<uid_t>(-1) };
    gid_t gid { static_cast<gid_t>(-1) };
};

// The credentials of the process at the other end of a connected local socket (SO_PEERCRED).
bool peerCredentials(qintptr socketDescriptor, PeerCredentials* out);

// The default rule for servers and clients alike: the other end runs as the same user.
bool isSameUser(const PeerCredentials& peer);

} // namespace vb::link
