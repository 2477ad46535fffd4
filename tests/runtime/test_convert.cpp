// Conversions between values and text as the platform makes them.
#include "convert.h"
#include "errors.h"
#include "testsupport.h"

#include <QKeyEvent>
#include <QTest>

// The test class for the conversions. Each `_data` slot fills a table, and QTest runs the slot of
// the same name without the suffix once per row, fetching the row's columns with QFETCH.
class ConvertTest : public QObject {
    Q_OBJECT
private slots:
    // Each row is an input text and its outcome, coded as an int so that one column covers True,
    // False and the raised error. Text is true when it is a word for True or any non-zero number,
    // so "0.5" is true. Text that is no number and no such word raises.
    void cbool_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // 1 True, 0 False, -1 Type mismatch
        QTest::newRow("True") << "True" << 1;
        QTest::newRow("false, any case, blanks") << " fAlSe " << 0;
        QTest::newRow("non-zero number") << "-1" << 1;
        QTest::newRow("fraction") << "0.5" << 1;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("a selector's text") << "1-ソース" << -1;
        QTest::newRow("Japanese word") << "真" << -1;
    }
    void cbool()
    {
        // A row's text is handed to CBool exactly as written, blanks and letter case included.
        QFETCH(QString, text);
        QFETCH(int, expected);
        // got starts at -1, so a row that raises keeps -1 and matches the rows that expect the
        // error.
        int got = -1;
        try {
            got = vb::CBool(text) ? 1 : 0;
        } catch (const vb::RuntimeError& e) {
            // A RuntimeError with any other number fails the row here, even though got would still
            // equal -1.
            QCOMPARE(e.number(), int(vb::ErrTypeMismatch));
        }
        QCOMPARE(got, expected);
    }

    // The text form of a Single uses at most seven significant digits, rounded: 3.14159265 gives
    // 3.141593. It drops a point that has nothing after it, so 37.0 gives "37". Too large or too
    // small a value switches to an exponent with sign and two digits, so 123456789 gives
    // 1.234568E+08.
    void singleText_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 37.0f << "37";
        QTest::newRow("half") << 12.5f << "12.5";
        QTest::newRow("below one") << 0.5f << "0.5";
        QTest::newRow("negative") << -3.25f << "-3.25";
        QTest::newRow("zero") << 0.0f << "0";
        QTest::newRow("seven digits") << 1234.567f << "1234.567";
        QTest::newRow("rounded to seven") << 3.14159265f << "3.141593";
        // 0.1f is not exactly one tenth in binary, but rounding to seven digits gives back "0.1".
        QTest::newRow("single noise hidden") << 0.1f << "0.1";
        QTest::newRow("large") << 123456789.0f << "1.234568E+08";
        QTest::newRow("small") << 0.00001f << "1E-05";
    }
    void singleText()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(vb::singleText(value), text);
    }

    // Codes in the code page. Single-byte characters give their byte. A two-byte character gives
    // its 16-bit value read as signed: 0x82A0 is 33440, and 33440 - 65536 = -32096. A character
    // the code page lacks gives 63.
    void ansiCodes_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("code");
        QTest::newRow("a") << "a" << 97;
        QTest::newRow("A") << "A" << 65;
        QTest::newRow("CR") << "\r" << 13;
        QTest::newRow("hiragana a") << QString::fromUtf8("あ") << -32096;            // 0x82A0
        QTest::newRow("kanji") << QString::fromUtf8("漢") << int(int16_t(0x8ABF));
        QTest::newRow("half-width katakana") << QString::fromUtf8("ｱ") << 177;
        QTest::newRow("ideographic space") << QString::fromUtf8("\u3000") << int(int16_t(0x8140));
        QTest::newRow("not in the code page") << QString::fromUtf8("€") << 63;
    }
    // Each row is checked both ways. The way back through Chr is skipped for 63, because Chr(63)
    // yields that code's own character and not the one that had no code.
    void ansiCodes()
    {
        QFETCH(QString, character);
        QFETCH(int, code);
        QCOMPARE(vb::ansiCode(character), code);
        if (code != 63)
            QCOMPARE(vb::Chr(code), character);
    }

    // Chr answers an empty string for a code that forms no character. A code beyond the accepted
    // range raises instead of answering empty.
    void chrOfNoCharacter()
    {
        QCOMPARE(vb::Chr(0x81), QString());       // a lead byte alone
        QCOMPARE(vb::Chr(65), QStringLiteral("A"));
        QCOMPARE(vb::Chr(0xFFFF), QString());
        QVERIFY_THROWS_EXCEPTION(vb::RuntimeError, vb::Chr(70000));
    }

    // A Qt key, plus whether it came from the keypad, maps to a virtual-key code for the physical
    // key. Shifted 1 (Key_Exclam) still gives 49, the keypad's 1 gives 97 instead of 49, and comma
    // gives 188.
    void virtualKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("code");
        QTest::newRow("A") << int(Qt::Key_A) << false << 65;
        QTest::newRow("digit 1") << int(Qt::Key_1) << false << 49;
        QTest::newRow("shifted 1") << int(Qt::Key_Exclam) << false << 49;
        QTest::newRow("keypad 1") << int(Qt::Key_1) << true << 97;
        QTest::newRow("F1") << int(Qt::Key_F1) << false << 112;
        QTest::newRow("Enter") << int(Qt::Key_Return) << false << 13;
        QTest::newRow("Shift") << int(Qt::Key_Shift) << false << 16;
        QTest::newRow("Ctrl") << int(Qt::Key_Control) << false << 17;
        QTest::newRow("Alt") << int(Qt::Key_Alt) << false << 18;
        QTest::newRow("Left") << int(Qt::Key_Left) << false << 37;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << false << 46;
        QTest::newRow("comma") << int(Qt::Key_Comma) << false << 188;
        QTest::newRow("space") << int(Qt::Key_Space) << false << 32;
    }
    void virtualKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(int, code);
        QCOMPARE(vb::virtualKeyCode(key, keypad), code);
    }

    // CDbl trims the blanks around a number, and empty or non-numeric text raises. CInt raises
    // once the rounded value leaves -32768..32767, so "40000" raises. addInteger raises on 32767 +
    // 1 instead of wrapping to -32768.
    void numbersFromText()
    {
        QCOMPARE(vb::CDbl(" 12.5 "), 12.5);
        QCOMPARE(vb::CInt("2.5"), 2);   // half to even
        QCOMPARE(vb::CInt("3.5"), 4);
        QVERIFY_THROWS_EXCEPTION(vb::RuntimeError, vb::CDbl("abc"));
        QVERIFY_THROWS_EXCEPTION(vb::RuntimeError, vb::CDbl(""));
        QVERIFY_THROWS_EXCEPTION(vb::RuntimeError, vb::CInt("40000"));
        QVERIFY_THROWS_EXCEPTION(vb::RuntimeError, vb::addInteger(32767, 1));
    }

    // CInt of a Single, as a drag offset is taken from MouseDown's X and Y.
    void integerOfSingle_data()
    {
        // The sentinel is a value that no Integer can hold, so it cannot clash with a real result.
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("expected"); // -1000000: Overflow
        QTest::newRow("halves go to even, down") << 12.5f << 12;
        QTest::newRow("halves go to even, up") << 13.5f << 14;
        QTest::newRow("negative half") << -0.5f << 0;
        QTest::newRow("nearest") << 7.75f << 8;
        // 32767.4 rounds down into range. 32767.5 goes to the even 32768, one past the top, so
        // that row raises.
        QTest::newRow("top of the range") << 32767.4f << 32767;
        QTest::newRow("past the top") << 32767.5f << -1000000;
        // -32769 is one below the Integer minimum of -32768.
        QTest::newRow("below the bottom") << -32769.0f << -1000000;
    }
    void integerOfSingle()
    {
        QFETCH(float, value);
        QFETCH(int, expected);
        if (expected == -1000000) {
            QVERIFY_THROWS_EXCEPTION(vb::RuntimeError, vb::CInt(value));
            return;
        }
        QCOMPARE(vb::CInt(value), expected);
    }

    // A Long's conversion: 32 bits, half to even; Overflow (6) out of range, Type mismatch (13)
    // for text that is no number. 0 in the error column means no error.
    void longsFromText_data()
    {
        // A row expects either a value with error 0, or an error number with value 0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("error");
        QTest::newRow("colour") << "14737632" << 14737632 << 0;
        QTest::newRow("blanks around") << " -1 " << -1 << 0;
        QTest::newRow("half down to even") << "2.5" << 2 << 0;
        QTest::newRow("half up to even") << "3.5" << 4 << 0;
        QTest::newRow("negative half") << "-2.5" << -2 << 0;
        QTest::newRow("largest") << "2147483647" << 2147483647 << 0;
        // Written through long long, because the literal 2147483648 does not fit an int before the
        // minus sign applies.
        QTest::newRow("smallest") << "-2147483648" << int(-2147483648LL) << 0;
        QTest::newRow("one past") << "2147483648" << 0 << 6;
        // Half to even turns 2147483647.5 into 2147483648, so the half pushes the value out of
        // range. It is not clamped.
        QTest::newRow("half past rounds out") << "2147483647.5" << 0 << 6;
        QTest::newRow("below") << "-2147483649" << 0 << 6;
        // The &H prefix reads the rest as hexadecimal.
        QTest::newRow("hex") << "&HE0E0E0" << 0xE0E0E0 << 0;
        QTest::newRow("word") << "abc" << 0 << 13;
        QTest::newRow("empty") << "" << 0 << 13;
        // Words that a C-style number parser would accept as special values still count as no
        // number here.
        QTest::newRow("nan is no number") << "nan" << 0 << 13;
        QTest::newRow("inf is no number") << "inf" << 0 << 13;
    }
    void longsFromText()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(int, error);
        // Both start at 0, so a raising row must carry value 0 and a passing row error 0.
        // Otherwise one of the two comparisons fails.
        int got = 0, raised = 0;
        try {
            got = vb::CLng(text);
        } catch (const vb::RuntimeError& e) {
            raised = e.number();
        }
        QCOMPARE(raised, error);
        QCOMPARE(got, value);
    }

    // Valid values are RGB values 0..0xFFFFFF, or system colours from 0x80000000 to 0x80000018.
    // Those are read signed as -2147483648..-2147483624 (0x80000018 is -2147483648 + 24). The
    // 64-bit column lets the same colour appear in its unsigned form too, as 0x8000000F does.
    void colourCheck_data()
    {
        QTest::addColumn<qlonglong>("value");
        QTest::addColumn<bool>("valid");
        QTest::newRow("black") << 0LL << true;
        QTest::newRow("white") << 0xFFFFFFLL << true;
        QTest::newRow("past white") << 0x1000000LL << false;
        QTest::newRow("negative") << -1LL << false;
        QTest::newRow("first system colour, as a Long") << -2147483648LL << true;
        QTest::newRow("last system colour, as a Long") << -2147483624LL << true;
        QTest::newRow("past the system colours") << -2147483623LL << false;
        QTest::newRow("system colour, unsigned") << 0x8000000FLL << true;
    }
    void colourCheck()
    {
        QFETCH(qlonglong, value);
        QFETCH(bool, valid);
        QCOMPARE(vb::validColor(value), valid);
    }

    // What a drop hands over may be anything: the quiet forms answer nothing instead of raising.
    void quietConversions()
    {
        // The quiet forms answer an empty optional where CLng and CInt would raise. That covers
        // both non-numeric text and values past the type's range: 99999999999 is past 32 bits, and
        // 40000 is past 16.
        QCOMPARE(vb::quietCLng("14737632"), std::optional<int>(14737632));
        QCOMPARE(vb::quietCLng("abc"), std::optional<int>());
        QCOMPARE(vb::quietCLng("99999999999"), std::optional<int>());
        QCOMPARE(vb::quietCInt(" 2 "), std::optional<int>(2));
        QCOMPARE(vb::quietCInt("40000"), std::optional<int>());
        QCOMPARE(vb::quietCInt("/home/u"), std::optional<int>());
        // No error box was recorded for any of the failed conversions above.
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }

    void colours()
    {
        // A Long colour keeps red in the low byte, then green, then blue.
        QColor c = vb::toQColor(0x0080C0FF); // &H0080C0FF&: red FF, green C0, blue 80
        QCOMPARE(c.red(), 0xFF);
        QCOMPARE(c.green(), 0xC0);
        QCOMPARE(c.blue(), 0x80);
        // Converting back gives the same Long, so the two directions agree on the byte order.
        QCOMPARE(vb::fromQColor(c), 0x0080C0FFu);
        // 255 goes into the low byte, and both 128s (0x80) fill the green and blue bytes.
        QCOMPARE(vb::RGB(255, 128, 128), 0x008080FFu);
    }
};

QTEST_MAIN(ConvertTest)
#include "test_convert.moc"
