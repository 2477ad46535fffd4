// The loader of the lessons' texts files: what a well-formed file gives, line for line, and the
// clear refusal of a malformed file, a missing file and a missing key.
#include "lessontexts.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

using lesson::LessonTexts;

// Parsing is checked on in-memory bytes. A refusal at lesson start can only be seen from outside,
// as a failed end plus a message on stderr, so those cases run this same executable again as a
// child process.
class TextsLoader : public QObject {
    Q_OBJECT

    // Runs this program again to load `lesson` and read `key`; returns what it wrote to stderr and
    // whether it ended normally with 0.
    static std::pair<QString, bool> loadInChild(const QString& lesson, const QString& key)
    {
        // The child gets "--load", the lesson and the key, which is exactly the argc == 4 form
        // that main recognises.
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--load"), lesson, key });
        // Waits up to 30 seconds for the child.
        p.waitForFinished(30000);
        // Stderr is decoded as UTF-8 so the Japanese-free messages still compare exactly. The flag
        // is true only for a normal exit with code 0, so a crash or any non-zero code counts as a
        // refusal.
        return { QString::fromUtf8(p.readAllStandardError()),
                 p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 };
    }

private slots:
    void wellFormedFile()
    {
        // The fixture covers each rule at once. A comment and a blank line before the first "@@"
        // line are skipped. A trailing ¶ ends a line so that the blanks before it survive. The two
        // blank lines closing a section are dropped while the one inside it stays. A lone ¶ stands
        // for an empty line. The last section has no lines at all.
        const QByteArray file = "# comments and blank lines come before the first section\n"
                                "\n"
                                "@@ explanation.Click\n"
                                "1.[Clickの説明と主要ポイント]\n"
                                "    - 行頭の空白は残ります。\n"
                                "    -       末尾の空白も残ります。 ¶\n"
                                "\xE3\x80\x80全角の空白\xE3\x80\x80¶\n"
                                "\n"
                                "中の空行も残ります。\n"
                                "\n"
                                "\n"
                                "@@ box.ole\n"
                                "¶\n"
                                "OLEキーを押してください。\n"
                                "¶\n"
                                "@@ empty\n";
        QString error;
        // The name passed here is the one every error message begins with. A refusal gives an
        // empty optional and fills the error string.
        const std::optional<LessonTexts> t = LessonTexts::parse(QStringLiteral("fixture.txt"), file, &error);
        QVERIFY2(t, qPrintable(error));
        // Keys come back in the order of their "@@" lines.
        QCOMPARE(t->keys(), (QStringList { "explanation.Click", "box.ole", "empty" }));
        QCOMPARE(t->lines("explanation.Click"),
                 (QStringList { QStringLiteral("1.[Clickの説明と主要ポイント]"), QStringLiteral("    - 行頭の空白は残ります。"),
                                QStringLiteral("    -       末尾の空白も残ります。 "), QStringLiteral("\u3000全角の空白\u3000"),
                                QString(), QStringLiteral("中の空行も残ります。") }));
        // A lone guard is an empty line, also as the last one.
        QCOMPARE(t->joined("box.ole"), QStringLiteral("\r\nOLEキーを押してください。\r\n"));
        // With a one-character separator, the two guard lines show as empty ends, so the result
        // has the separator at both ends.
        QCOMPARE(t->joined("box.ole", "|"), QStringLiteral("|OLEキーを押してください。|"));
        // A section without any lines still counts as present.
        QVERIFY(t->has("empty"));
        // Its line list is empty rather than missing.
        QCOMPARE(t->lines("empty"), QStringList());
        // A key that no "@@" line declares is absent.
        QVERIFY(!t->has("explanation.DblClick"));
    }

    void malformedFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("error");
        QTest::newRow("not UTF-8") << QByteArray("@@ notes\n\x93\xfa\x96\x7b\n") << "fixture.txt: is not UTF-8";
        QTest::newRow("CR LF line ends") << QByteArray("@@ notes\r\n1.OLE..の説明\r\n")
                                         << "fixture.txt: has carriage returns (lines must end in LF alone)";
        QTest::newRow("text before the first section")
            << QByteArray("1.OLE..の説明\n@@ notes\n") << "fixture.txt:1: text before the first \"@@ key\" line";
        // "@@notes" without the blank is a malformed section line, not text of section "a".
        QTest::newRow("no blank after @@") << QByteArray("@@ a\nx\n@@notes\n")
                                           << "fixture.txt:3: a section line is \"@@ key\"";
        QTest::newRow("no key") << QByteArray("@@ \n") << "fixture.txt:1: a section needs one key word after \"@@ \"";
        QTest::newRow("two words") << QByteArray("@@ ole notes\n") << "fixture.txt:1: a section needs one key word after \"@@ \"";
        // A repeated key is reported at the line of its second occurrence.
        QTest::newRow("a key twice") << QByteArray("@@ notes\na\n@@ notes\nb\n")
                                     << "fixture.txt:3: the key \"notes\" appears twice";
        // A file that holds only comments has no section and is refused as a whole.
        QTest::newRow("no section") << QByteArray("# only a comment\n") << "fixture.txt: has no \"@@ key\" section";
    }
    void malformedFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, error);
        QString why;
        // The optional must be empty, and the reason is compared word for word.
        QVERIFY(!LessonTexts::parse(QStringLiteral("fixture.txt"), file, &why));
        QCOMPARE(why, error);
    }

    // At start, a lesson whose texts are broken or missing stops with a message naming the file
    // and what is wrong, never an empty pane.
    void refusalsAreFatalAndClear_data()
    {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("malformed file") << "broken" << "explanation.Click"
                                        << ":/texts/broken.txt:2: text before the first \"@@ key\" line";
        QTest::newRow("missing key") << "partial" << "explanation.DblClick"
                                     << ":/texts/partial.txt: no text \"explanation.DblClick\"";
        QTest::newRow("missing file") << "nosuch" << "explanation.Click"
                                      << ":/texts/nosuch.txt: the texts of lesson \"nosuch\" are not compiled in";
    }
    void refusalsAreFatalAndClear()
    {
        QFETCH(QString, lesson);
        QFETCH(QString, key);
        QFETCH(QString, message);
        const auto [err, ok] = loadInChild(lesson, key);
        // The child's stderr is printed when a check fails, so the actual message is visible.
        QVERIFY2(!ok, qPrintable(err));
        QVERIFY2(err.contains(message), qPrintable(err));
    }
    // This is the counterpart of the refusals: the same child path exits 0 when the file parses
    // and the key has lines.
    void aGoodFileLoads()
    {
        const auto [err, ok] = loadInChild(QStringLiteral("partial"), QStringLiteral("explanation.Click"));
        QVERIFY2(ok, qPrintable(err));
    }
};

int main(int argc, char** argv)
{
    // Child mode is used only for exactly three arguments after the program name with "--load"
    // first. Any other command line runs the tests.
    if (argc == 4 && qstrcmp(argv[1], "--load") == 0) {
        QCoreApplication app(argc, argv);
        // An existing key with no lines also gives exit code 1, so the child's success means the
        // section exists and is non-empty.
        const QStringList lines = lesson::lessonTexts(QString::fromUtf8(argv[2])).lines(QString::fromUtf8(argv[3]));
        return lines.isEmpty() ? 1 : 0;
    }
    // QTest reads its own options from the remaining arguments.
    QCoreApplication app(argc, argv);
    TextsLoader t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_lessontexts.moc"
