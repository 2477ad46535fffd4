#pragma once
// A lesson's Form1 for the length of one test function, and the start-state check of the lessons
// that study three controls of one class in a row.
#include "errors.h"
#include "scenario.h"
#include "testsupport.h"

#include <QStringList>
#include <QTest>
#include <array>
#include <memory>

namespace testing {

// A lesson's Form1, loaded and shown over stand-ins for message boxes and End. A test class derives
// from it and calls open() in init() and close() in cleanup().
template <typename Form>
struct ShownLesson {
    std::unique_ptr<Stand> stand;
    std::unique_ptr<Form> form;

    void open()
    {
        stand = std::make_unique<Stand>();
        form = std::make_unique<Form>();
        form->Show();
    }
    void close()
    {
        form.reset();
        stand.reset();
    }
    // Acts out the lines of a scenario; then Text1, Text2... hold `fields`, and no error box was shown.
    void runScenario(const QStringList& actions, const QStringList& fields)
    {
        for (const QString& a : actions)
            act(*form, a);
        for (int i = 1; i <= int(fields.size()); ++i)
            QCOMPARE(form->Text(i).text(), expectedText(*form, fields[i - 1]));
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }
};

// Text1..Text6 after a counted event of the Report family: the name and its sentence, the count.
inline QStringList reportFields(const QString& name, const QString& sentence, int count)
{
    return { name + sentence, QStringLiteral("%1 上での回数= %2").arg(name).arg(count), "", "", "", "" };
}
// Text1..Text6 after a counted event that writes three fields (position, key families).
inline QStringList threeFields(const QString& name, const QString& first, const QString& second, int count)
{
    return { first, second, QStringLiteral("%1 上での回数= %2").arg(name).arg(count), "", "", "" };
}

// The title in the window caption and Label100; the three controls under study at their home places
// (Top 250, Left 370, 460, 550, Height 50) with this width, their captions and colours, DragMode 0.
template <typename Form>
void checkHomeRow(Form& f, const QString& title, double width, const std::array<QString, 3>& captions,
                  const std::array<uint32_t, 3>& colours)
{
    QCOMPARE(f.caption(), title);
    QCOMPARE(f.Label(100).caption(), title);
    for (int i = 0; i < 3; ++i) {
        auto& c = f.studied(i);
        QCOMPARE(c.left(), 370.0 + 90 * i);
        QCOMPARE(c.top(), 250.0);
        QCOMPARE(c.width(), width);
        QCOMPARE(c.height(), 50.0);
        QCOMPARE(c.caption(), captions[size_t(i)]);
        QCOMPARE(c.backColor(), colours[size_t(i)]);
        QCOMPARE(c.dragMode(), 0);
        QCOMPARE(c.oleDropMode(), 0);
    }
}

} // namespace testing
