/*
 * Turns error numbers into messages, throws them as RuntimeError, and runs handlers through
 * guarded(). guarded() is the single catch point: a RuntimeError is appended to a process-wide
 * log, shown in a critical message box, and ends only that handler. EndSignal also ends the
 * handler, but with no box and no log entry.
 */
#include "errors.h"
#include "platform.h"

namespace vb {

namespace {
// A function-local static, so the log is built on first use, whichever caller reaches it first.
std::vector<ShownError>& errorLog()
{
    static std::vector<ShownError> log;
    return log;
}
} // namespace

// The std::runtime_error base is built before m_message, so `message` is read there before it is
// moved from. An empty message takes the standard text for both what() and message(), e.g.
// RuntimeError(53, "") carries the file-not-found text.
RuntimeError::RuntimeError(int number, QString message)
    : std::runtime_error(message.isEmpty() ? standardMessage(number).toStdString() : message.toStdString())
    , m_number(number)
    , m_message(message.isEmpty() ? standardMessage(number) : std::move(message))
{
}

// Any number without a case of its own, including ones not in ErrorNumber, gets the generic
// application-defined text.
QString RuntimeError::standardMessage(int number)
{
    switch (number) {
    case ErrOverflow: return QStringLiteral("オーバーフローしました。");
    case ErrTypeMismatch: return QStringLiteral("型が一致しません。");
    case ErrInvalidCall: return QStringLiteral("プロシージャの呼び出し、または引数が不正です。");
    case ErrFileNotFound: return QStringLiteral("ファイルが見つかりません。");
    case ErrPathNotFound: return QStringLiteral("パスが見つかりません。");
    case ErrInvalidProperty: return QStringLiteral("プロパティの値が不正です。");
    case ErrNoForeignApp: return QStringLiteral("アプリケーションが応答しません。");
    case ErrForeignAppNoResponse: return QStringLiteral("DDE 相手のアプリケーションからの応答がタイムアウトしました。");
    case ErrNoLink: return QStringLiteral("DDE 方法が不正です。");
    case ErrInvalidFormat: return QStringLiteral("指定された形式が DataObject の形式と一致しません。");
    case ErrInvalidPicture: return QStringLiteral("ピクチャが不正です。");
    case ErrDialogCancelled: return QStringLiteral("キャンセルが選択されました。");
    default: return QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。");
    }
}

void raiseError(int number, const QString& message)
{
    throw RuntimeError(number, message);
}

QString errorBoxText(const RuntimeError& e)
{
    // The number and the message are separated by two carriage returns, as the platform's box
    // words it.
    return QStringLiteral("実行時エラー '%1':\r\r%2").arg(e.number()).arg(e.message());
}

bool guarded(const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const RuntimeError& e) {
        // The entry is logged before the box is shown, so the log already holds it while the box
        // is up.
        errorLog().push_back({ e.number(), e.message() });
        MsgBox(errorBoxText(e), vbCritical);
        return false;
    } catch (const EndSignal&) {
        return false;
    }
}

const std::vector<ShownError>& shownErrors() { return errorLog(); }
void clearShownErrors() { errorLog().clear(); }

} // namespace vb
