#pragma once
// Conversions between values and text, as the platform makes them.
#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

class QKeyEvent;

namespace vb {

using Single = float;

// The standard text of a Single: at most 7 significant digits, no trailing zeros, "0.5" style.
QString singleText(Single value);
// An Integer or Long in decimal, no leading blank.
inline QString intText(long long value) { return QString::number(value); }

// Chr: the character whose code in the ANSI code page (932) is `code`; double-byte codes may be
// given as signed 16-bit numbers. A code that is no character gives "".
QString Chr(int code);
// The ANSI code of a character as KeyAscii carries it: double-byte codes as signed 16-bit numbers.
// A character the code page lacks gives 63 ("?"), as the platform substitutes it.
int ansiCode(const QString& character);

// CInt/CDbl/Val-like conversions of user text. A text that is not a number raises Type mismatch.
double CDbl(const QString& text);
int CInt(const QString& text);           // rounds half to even; out of range raises Overflow
// CInt of a number (a Single, a Double): to the nearest Integer, halves to even; out of range raises Overflow.
int CInt(double value);
// "True" or "False" in any case, or a number (non-zero is True); anything else raises Type mismatch.
bool CBool(const QString& text);
int CLng(const QString& text);           // the same for a 32-bit Long
// A 16-bit Integer add that raises Overflow past 32767 (what a counter of the platform would do).
int16_t addInteger(int16_t a, int16_t b);

// The same conversions for a value that arrived from outside (a drop), which must not fail:
// nothing when the text is no number or out of range.
std::optional<int> quietCInt(const QString& text);
std::optional<int> quietCLng(const QString& text);

// Colours are &H00BBGGRR& values.
QColor toQColor(uint32_t bgr);
uint32_t fromQColor(const QColor& c);
// Whether the platform takes a Long as a colour: &H00000000& to &H00FFFFFF&, or a system colour
// &H80000000& to &H80000018&.
bool validColor(long long value);
constexpr uint32_t RGB(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

// The platform's virtual-key code of a Qt key event (0 when the key has none).
int virtualKeyCode(const QKeyEvent& event);
int virtualKeyCode(int qtKey, bool keypad);
// Shift argument bits: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers modifiers);
// Button argument bits: 1 left, 2 right, 4 middle.
int buttonState(Qt::MouseButtons buttons);

} // namespace vb
