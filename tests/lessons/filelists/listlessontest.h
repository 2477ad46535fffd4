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
    // with `counts` body lines in its sections, each with one of `prefixes`.
    void checkExplanation(int item, const QString& event, std::array<int, 3> counts, const QStringList& prefixes);
};

// The rows "item", "event", "s1", "s2", "s3": event item N is events[N-1], its explanation's
// sections holding counts[N-1] body lines.
template <size_t N>
void sectionRows(const char* const (&events)[N], const int (&counts)[N][3])
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("s1");
    QTest::addColumn<int>("s2");
    QTest::addColumn<int>("s3");
    for (int n = 1; n <= int(N); ++n)
        QTest::newRow(events[n - 1]) << n << QString::fromLatin1(events[n - 1]) << counts[n - 1][0] << counts[n - 1][1]
                                     << counts[n - 1][2];
}

// An explanation as the pane holds it: its heading, the number of body lines in each section,
// every line ended by CR LF with the three blanks after the last, and every body line with one of
// the lesson's prefixes.
inline void checkSections(const QString& text, const QString& heading, std::array<int, 3> counts, const QStringList& prefixes)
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
    QCOMPARE(second - 1, counts[0]);
    QCOMPARE(third - second - 1, counts[1]);
    QCOMPARE(int(lines.size()) - third - 1, counts[2]);
    for (int i = 1; i < int(lines.size()); ++i) {
        if (i == second || i == third)
            continue;
        bool prefixed = false;
        for (const QString& p : prefixes)
            prefixed = prefixed || lines[i].startsWith(p);
        QVERIFY2(prefixed, qPrintable(lines[i]));
    }
}

template <typename Form>
void ListLessonFixture<Form>::checkExplanation(int item, const QString& event, std::array<int, 3> counts, const QStringList& prefixes)
{
    Form& f = *this->form;
    QCOMPARE(f.Option(item).caption(), event);
    f.Option(item).setValue(true);
    f.ShowEventExplanation();
    checkSections(f.Text(200).text(), "1.[" + event + "の説明と主要ポイント]", counts, prefixes);
}

} // namespace testing
