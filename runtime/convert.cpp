/*
 * Converts runtime values to and from text, character codes, colours and input codes the way the
 * platform does. CDbl is the one number parser; CInt, CLng and CBool build on it and report
 * failures as runtime errors, which quietCInt and quietCLng turn into an empty optional. Chr and
 * ansiCode translate between single characters and CP932 codes through two iconv converters that
 * are opened on first use and kept for the program's life. Colours are 0x00BBGGRR values, with a
 * system-colour range read from the application palette.
 */
#include "convert.h"
#include "errors.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <cmath>
#include <cstring>
#include <iconv.h>

namespace vb {

// NaN, infinities and zero are settled before formatting; negative zero also prints as 0, since -0
// == 0 is true.
QString singleText(Single value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0)
        return QStringLiteral("0");
    // Seven significant digits in 'g' form drop trailing zeros, so 0.5f gives 0.5 and a float one
    // third gives 0.3333333; only very large or very small magnitudes switch to exponent form.
    QString s = QString::number(double(value), 'g', 7);
    // Exponent form as the platform writes it: 1.5E+08, 1E-05.
    int e = s.indexOf(QLatin1Char('e'));
    // Rewrites a Qt exponent such as 1.5e+08 into the platform's form: the mantissa is kept,
    // followed by an upper-case E, an explicit sign and at least two exponent digits, giving
    // 1.5E+08.
    if (e >= 0) {
        QString mantissa = s.left(e);
        QString exponent = s.mid(e + 1);
        QChar sign = exponent.startsWith(QLatin1Char('-')) ? QLatin1Char('-') : QLatin1Char('+');
        if (exponent.startsWith(QLatin1Char('-')) || exponent.startsWith(QLatin1Char('+')))
            exponent.remove(0, 1);
        while (exponent.size() < 2)
            exponent.prepend(QLatin1Char('0'));
        return mantissa + QLatin1Char('E') + sign + exponent;
    }
    return s;
}

namespace {
// Owns one iconv descriptor. A failed iconv_open leaves cd at iconv_t(-1), which convert reports
// as failure and the destructor skips.
struct Iconv {
    iconv_t cd;
    Iconv(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Iconv() { if (cd != iconv_t(-1)) iconv_close(cd); }
    // Converts all of `in`; false when any byte does not convert.
    bool convert(const QByteArray& in, QByteArray& out)
    {
        if (cd == iconv_t(-1))
            return false;
        // Resets the shift state first, because each converter is shared and reused across calls.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Four output bytes per input byte, plus slack, leave room for the widest growth between
        // the two encodings, so the single iconv call below need not loop.
        QByteArray buffer(in.size() * 4 + 8, '\0');
        char* src = const_cast<char*>(in.constData());
        size_t srcLeft = size_t(in.size());
        char* dst = buffer.data();
        size_t dstLeft = size_t(buffer.size());
        // An invalid or incomplete sequence makes iconv return -1; input left unconverted also
        // counts as failure.
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1) || srcLeft != 0)
            return false;
        buffer.truncate(buffer.size() - int(dstLeft));
        out = buffer;
        return true;
    }
};
// Function-local statics: each converter is opened on first use and closed at program exit.
Iconv& fromAnsi() { static Iconv c("UTF-8", "CP932"); return c; }
Iconv& toAnsi() { static Iconv c("CP932", "UTF-8"); return c; }
} // namespace

// Both the signed and the unsigned 16-bit forms of a code are accepted. Masking maps -30912 to
// 0x8740, which is sent as lead byte 0x87 and trail byte 0x40; codes below 0x100 are sent as one
// byte.
QString Chr(int code)
{
    if (code < -32768 || code > 65535)
        raiseError(ErrInvalidCall);
    unsigned u = unsigned(code) & 0xFFFF;
    QByteArray bytes;
    if (u < 0x100)
        bytes.append(char(u));
    else {
        bytes.append(char(u >> 8));
        bytes.append(char(u & 0xFF));
    }
    if (u == 0)
        return QString(QChar(0));
    QByteArray utf8;
    // A code that has no character in the code page gives an empty string.
    if (!fromAnsi().convert(bytes, utf8))
        return {};
    return QString::fromUtf8(utf8);
}

int ansiCode(const QString& character)
{
    // Only the first character of the text is converted; empty text gives 0.
    if (character.isEmpty())
        return 0;
    // One character: a surrogate pair counts as one.
    int len = character.at(0).isHighSurrogate() && character.size() > 1 ? 2 : 1;
    QString one = character.left(len);
    if (one.size() == 1 && one.at(0).unicode() < 0x80)
        return one.at(0).unicode();
    QByteArray bytes;
    if (!toAnsi().convert(one.toUtf8(), bytes) || bytes.isEmpty())
        return 63;
    if (bytes.size() == 1)
        return uint8_t(bytes[0]);
    // A double-byte result is packed lead byte high and returned as a signed 16-bit value, so
    // bytes 0x87 0x40 give -30912, the same number Chr accepts back.
    return int16_t(uint16_t(uint8_t(bytes[0]) << 8 | uint8_t(bytes[1])));
}

double CDbl(const QString& text)
{
    QString t = text.trimmed();
    bool ok = false;
    double v = t.toDouble(&ok);
    // Qt reads "inf" and "nan" as numbers; the platform knows no such text.
    if (ok && !std::isfinite(v))
        raiseError(ErrTypeMismatch);
    if (!ok) {
        // Hex text such as &HFF falls back to a base-16 parse and gives 255. It is read as a
        // 64-bit number, so &HFFFF gives 65535, not -1. Empty text and other text raise Type
        // mismatch.
        if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
            long long h = t.mid(2).toLongLong(&ok, 16);
            if (ok)
                return double(h);
        }
        raiseError(ErrTypeMismatch);
    }
    return v;
}

namespace {
// The nearest whole number, halves to even as the platform rounds; outside [low, high] (or no
// number at all) raises Overflow.
int nearestWithin(double v, double low, double high)
{
    // NaN is tested first because every comparison with NaN is false, so it would otherwise pass
    // the range test.
    if (std::isnan(v))
        raiseError(ErrOverflow);
    // nearbyint follows the current rounding mode, which is round-half-to-even by default: 2.5
    // gives 2 and 3.5 gives 4. The range is checked after rounding, so 32767.4 passes but 32767.5
    // becomes 32768 and raises Overflow.
    double r = std::nearbyint(v);
    if (r < low || r > high)
        raiseError(ErrOverflow);
    return int(r);
}
} // namespace

int CInt(const QString& text) { return CInt(CDbl(text)); }
int CInt(double v) { return nearestWithin(v, -32768, 32767); }
int CLng(const QString& text) { return nearestWithin(CDbl(text), -2147483648.0, 2147483647.0); }

bool CBool(const QString& text)
{
    const QString t = text.trimmed();
    // The words are matched case-insensitively after trimming. Any other text goes through CDbl,
    // so "0" is False, "-1" is True and "abc" raises Type mismatch.
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return CDbl(t) != 0;
}

namespace {
// Runs a conversion and turns a RuntimeError into an empty optional; any other exception still
// propagates.
template <typename F>
auto quietly(F convert) -> std::optional<decltype(convert())>
{
    try {
        return convert();
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}
} // namespace

std::optional<int> quietCInt(const QString& text) { return quietly([&] { return CInt(text); }); }
std::optional<int> quietCLng(const QString& text) { return quietly([&] { return CLng(text); }); }

bool validColor(long long value)
{
    // The system range is accepted both as a signed Long and as an unsigned 32-bit value, each
    // spanning 0x19 codes.
    const long long system = -2147483648LL; // &H80000000& as a Long
    return (value >= 0 && value <= 0xFFFFFF) || (value >= system && value <= system + 0x18)
        || (value >= 0x80000000LL && value <= 0x80000018LL);
}

int16_t addInteger(int16_t a, int16_t b)
{
    // The sum is formed in int, where it cannot overflow, and then checked: 30000 + 3000 = 33000
    // raises Overflow.
    int r = int(a) + int(b);
    if (r > 32767 || r < -32768)
        raiseError(ErrOverflow);
    return int16_t(r);
}

QColor toQColor(uint32_t bgr)
{
    // Only the system range reads the palette. Its low byte picks the role, so 0x8000000D gives
    // Highlight, and any code not listed falls back to Button.
    if (bgr >= 0x80000000u && bgr <= 0x80000018u) {
        // A system colour: the desktop's own, from the application's palette.
        const QPalette p = QGuiApplication::palette();
        switch (bgr & 0xFF) {
        case 0x05: return p.color(QPalette::Base);
        case 0x07: case 0x08: case 0x17: return p.color(QPalette::Text);
        case 0x0D: return p.color(QPalette::Highlight);
        case 0x0E: return p.color(QPalette::HighlightedText);
        case 0x10: case 0x15: return p.color(QPalette::Dark);
        case 0x11: return p.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return p.color(QPalette::ButtonText);
        case 0x14: case 0x16: return p.color(QPalette::Light);
        case 0x18: return p.color(QPalette::ToolTipBase);
        default: return p.color(QPalette::Button);
        }
    }
    // For an ordinary colour the low byte is red, the next byte green and the third blue, so
    // 0x0000FF is pure red; the top byte is ignored.
    return QColor(int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF));
}

uint32_t fromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

int virtualKeyCode(int key, bool keypad)
{
    // Keypad keys are resolved first so they get their own codes: keypad digits map to 96..105, so
    // keypad 5 gives 101. Keypad keys not listed here fall through to the general mapping.
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 96 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: return 110;
        case Qt::Key_Slash: return 111;
        case Qt::Key_Enter: return 13;
        default: break;
        }
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // 65..90, the same codes
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key; // 48..57
    // Function keys are contiguous in both schemes, so F5 gives 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: case Qt::Key_AltGr: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Kana_Shift: case Qt::Key_Katakana: case Qt::Key_Hiragana_Katakana: return 21;
    case Qt::Key_Kanji: return 25;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Henkan: return 28;
    case Qt::Key_Muhenkan: return 29;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Help: return 47;
    case Qt::Key_Meta: case Qt::Key_Super_L: return 91;
    case Qt::Key_Super_R: return 92;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // Punctuation: the key that carries the symbol on a US keyboard, shifted or not.
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    case Qt::Key_Asterisk: return 56;
    case Qt::Key_ParenLeft: return 57;
    case Qt::Key_ParenRight: return 48;
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 222;
    case Qt::Key_yen: return 220;
    default: return 0;
    }
}

int virtualKeyCode(const QKeyEvent& event)
{
    // The keypad flag comes from the event's modifiers, so the same Qt key can yield two different
    // codes.
    return virtualKeyCode(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

int shiftState(Qt::KeyboardModifiers m)
{
    // The bits combine, so Shift with Alt gives 5; Meta and other modifiers add nothing.
    return (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0)
        | (m.testFlag(Qt::AltModifier) ? 4 : 0);
}

int buttonState(Qt::MouseButtons b)
{
    // Left and middle held together give 5; any other button adds nothing.
    return (b.testFlag(Qt::LeftButton) ? 1 : 0) | (b.testFlag(Qt::RightButton) ? 2 : 0)
        | (b.testFlag(Qt::MiddleButton) ? 4 : 0);
}

} // namespace vb
