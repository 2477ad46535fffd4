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
};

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

} // namespace testing
