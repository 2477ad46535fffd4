#pragma once
// What the tests of the drive, folder and file lessons share: the lesson's window over a copy of
// the sample tree (its current folder), drives of the test's own, and scripted OLE drags.
#include "errors.h"
#include "filesystem.h"
#include "lessonfixture.h"
#include "oledragscript.h"
#include "sampletree.h"

#include <QRegularExpression>
#include <QTest>

namespace testing {

// The drives: the root, a home that is not there, and the sample tree.
class SampleVolumes : public vb::fs::Volumes {
public:
    explicit SampleVolumes(QString sample) : m_sample(std::move(sample)) {}
    std::vector<vb::fs::Volume> list() const override
    {
        return { { "/", "/" }, { "/nonexistent-home", "/nonexistent-home [ホーム]" }, { m_sample, m_sample + " [サンプル]" } };
    }

private:
    QString m_sample;
};

// "NAME の上でEVENTされました。" and "NAME 上での回数= N", as the lessons' handlers write them.
inline QString on(const QString& who, const char* event)
{
    return who + QStringLiteral(" の上で") + event + QStringLiteral("されました。");
}
inline QString count(const QString& who, int n) { return who + QStringLiteral(" 上での回数= ") + QString::number(n); }

template <typename Form>
struct ListLessonFixture : ShownLesson<Form> {
    std::unique_ptr<SampleTree> tree;
    std::shared_ptr<vb::fs::Volumes> machine;
    std::unique_ptr<vb::ole::script::Session> drags;

    void openOnSample()
    {
        tree = std::make_unique<SampleTree>();
        machine = vb::fs::setVolumes(std::make_shared<SampleVolumes>(tree->root()));
        drags = std::make_unique<vb::ole::script::Session>();
        vb::clearShownErrors();
        this->open();
    }
    void closeSample()
    {
        this->close();
        drags.reset();
        vb::fs::setVolumes(machine);
        tree.reset();
    }
    QStringList fields(int last = 6)
    {
        QStringList out;
        for (int i = 1; i <= last; ++i)
            out << this->form->Text(i).text();
        return out;
    }
    // Event item `item` is captioned `event`; chosen, it shows its explanation, headed by the event,
    // with the body lines of each section in the prefixes `sections` spells (see checkSections).
    void checkExplanation(int item, const QString& event, const std::array<QString, 3>& sections);
};

// The rows "item", "event", "s1", "s2", "s3": event item N is events[N-1], the body lines of its
// explanation's three sections spelt by sections[N-1] (see checkSections).
template <size_t N>
void sectionRows(const char* const (&events)[N], const char* const (&sections)[N][3])
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("s1");
    QTest::addColumn<QString>("s2");
    QTest::addColumn<QString>("s3");
    for (int n = 1; n <= int(N); ++n)
        QTest::newRow(events[n - 1]) << n << QString::fromLatin1(events[n - 1]) << QString::fromLatin1(sections[n - 1][0])
                                     << QString::fromLatin1(sections[n - 1][1]) << QString::fromLatin1(sections[n - 1][2]);
}

// The prefix of an explanation's body line, as one letter: "3" three blanks, a hyphen and a blank;
// "4" four blanks, a hyphen and a blank; "t" and "T" the same with seven blanks (a legend's line);
// "m" four blanks, a hyphen, four blanks and "(1)" or "(2)" (a mouse legend's title); "n" four
// blanks and a hyphen with no blank; "1" and "2" two blanks, "(1)" or "(2)" and a blank; "?" none
// of them. Each is followed by the line's text, which starts with no blank.
inline QChar prefixLetter(const QString& line)
{
    static const std::pair<char, QRegularExpression> forms[] = {
        { 't', QRegularExpression(QStringLiteral("^   -       \\S")) }, { '3', QRegularExpression(QStringLiteral("^   - \\S")) },
        { 'T', QRegularExpression(QStringLiteral("^    -       \\S")) }, { 'm', QRegularExpression(QStringLiteral("^    -    \\([12]\\)\\S")) },
        { '4', QRegularExpression(QStringLiteral("^    - \\S")) }, { 'n', QRegularExpression(QStringLiteral("^    -\\S")) },
        { '1', QRegularExpression(QStringLiteral("^  \\(1\\) \\S")) }, { '2', QRegularExpression(QStringLiteral("^  \\(2\\) \\S")) },
    };
    for (const auto& [letter, form] : forms)
        if (form.match(line).hasMatch())
            return QLatin1Char(letter);
    return QLatin1Char('?');
}

// An explanation as the pane holds it: its heading, every line ended by CR LF with the three
// blanks after the last, and the body lines of its three sections in the prefixes `sections`
// spells, one letter per line in order.
inline void checkSections(const QString& text, const QString& heading, const std::array<QString, 3>& sections)
{
    QVERIFY(text.endsWith(QStringLiteral("\r\n   ")));
    QVERIFY(!text.endsWith(QStringLiteral("\r\n   \r\n")));
    const QStringList lines = text.chopped(5).split(QStringLiteral("\r\n"));
    for (const QString& l : lines)
        QVERIFY2(!l.contains(QLatin1Char('\r')) && !l.contains(QLatin1Char('\n')), qPrintable(l));
    QCOMPARE(lines.value(0), heading);
    const int second = int(lines.indexOf(QStringLiteral("2.[操作手順]")));
    const int third = int(lines.indexOf(QStringLiteral("3.[確認方法]")));
    QVERIFY(second > 0 && third > second);
    const std::array<std::pair<int, int>, 3> bodies { { { 1, second }, { second + 1, third }, { third + 1, int(lines.size()) } } };
    for (int s = 0; s < 3; ++s) {
        QString spelt;
        for (int i = bodies[size_t(s)].first; i < bodies[size_t(s)].second; ++i)
            spelt += prefixLetter(lines[i]);
        QCOMPARE(spelt, sections[size_t(s)]);
    }
}

template <typename Form>
void ListLessonFixture<Form>::checkExplanation(int item, const QString& event, const std::array<QString, 3>& sections)
{
    Form& f = *this->form;
    QCOMPARE(f.Option(item).caption(), event);
    f.Option(item).setValue(true);
    f.ShowEventExplanation();
    checkSections(f.Text(200).text(), "1.[" + event + "の説明と主要ポイント]", sections);
}

} // namespace testing
