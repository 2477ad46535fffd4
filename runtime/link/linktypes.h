#pragma once
// What travels over a link and how a failed link operation is reported.
#include <QImage>
#include <QString>

namespace vb::link {

// LinkMode values, as the platform numbers them.
enum LinkModeValue : int {
    LinkModeNone = 0,
    LinkModeAutomatic = 1,
    LinkModeManual = 2,
    LinkModeNotify = 3,
};

// The form a link's data takes: text for labels and text boxes, a picture for picture boxes.
enum class LinkFormat : quint8 { None = 0, Text = 1, Picture = 2 };

struct LinkValue {
    LinkFormat format { LinkFormat::None };
    QString text;
    QImage picture;

    static LinkValue ofText(const QString& t) { return { LinkFormat::Text, t, {} }; }
    static LinkValue ofPicture(const QImage& p) { return { LinkFormat::Picture, {}, p }; }
    bool isNull() const { return format == LinkFormat::None; }
};

// Run-time error numbers that link operations raise.
enum LinkErrorNumber : int {
    ErrLinkNoApplication = 282,    // nobody answered the initiate (no server, unknown topic, refused)
    ErrLinkRefused = 285,          // the other program would not carry out the operation
    ErrLinkTimeout = 286,          // no answer within LinkTimeout
    ErrLinkNoConversation = 293,   // a link method with no open conversation
    ErrLinkInvalidValue = 380,     // a LinkMode outside 0..3
    ErrLinkProgramNotFound = 53,   // Shell found no program to start
};

// LinkErr values that the LinkError event carries (errors that arrive while no link call runs).
enum LinkErrValue : int {
    LinkErrWrongFormat = 1,        // the other program sent data in a form this link cannot take
    LinkErrUpdateFailed = 8,       // an automatic update could not be applied
};

// Thrown by every LinkClient operation that fails, and by startSpreadsheet(). `number` is the
// platform's run-time error number (the values above); `message` says in words what went wrong,
// for the error box. The form run-time turns it into its own run-time error type.
struct LinkFailure {
    int number;
    QString message;
};

} // namespace vb::link
