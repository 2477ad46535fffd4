#pragma once
// A stand-in for the spreadsheet, served in the test's own process, for the lessons' DDE
// demonstrations.
#include "linkserver.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sys/stat.h>

namespace testing {

// The spreadsheet as the lesson meets it: application "Excel", worksheets Sheet1..Sheet3, cells by
// R1C1 items, the SELECT command. It records what it is sent.
class SheetStandIn : public vb::link::LinkSource {
public:
    vb::link::LinkServer server { this };
    QHash<QString, vb::link::LinkValue> cells; // "Sheet1!R1C1"
    QStringList log;

    SheetStandIn() { QVERIFY(server.listen(QStringLiteral("Excel")) == vb::link::LinkServer::ListenResult::Listening); }
    void set(const QString& topic, const QString& item, const vb::link::LinkValue& v)
    {
        cells[topic + u'!' + item] = v;
        server.itemChanged(topic, item);
    }
    static bool validItem(const QString& item) { return QRegularExpression(QStringLiteral("^R\\d+C\\d+$")).match(item).hasMatch(); }
    bool openConversation(const vb::link::LinkConversation& c) override
    {
        return QRegularExpression(QStringLiteral("^Sheet[123]$")).match(c.topic).hasMatch();
    }
    vb::link::LinkReply request(const vb::link::LinkConversation& c, const QString& item, vb::link::LinkFormat) override
    {
        if (!validItem(item))
            return vb::link::LinkReply::refuse(QStringLiteral("no item"));
        return vb::link::LinkReply::accept(cells.value(c.topic + u'!' + item, vb::link::LinkValue::ofText({})));
    }
    vb::link::LinkReply poke(const vb::link::LinkConversation& c, const QString& item, const vb::link::LinkValue& v) override
    {
        if (!validItem(item))
            return vb::link::LinkReply::refuse(QStringLiteral("no item"));
        cells[c.topic + u'!' + item] = v;
        log << QStringLiteral("poke %1!%2 %3").arg(c.topic, item, v.format == vb::link::LinkFormat::Picture ? QStringLiteral("picture") : v.text);
        return vb::link::LinkReply::accept();
    }
    vb::link::LinkReply execute(const vb::link::LinkConversation& c, const QString& command) override
    {
        log << QStringLiteral("execute %1 %2").arg(c.topic, command);
        return vb::link::LinkReply::accept();
    }
};

// Runs a lesson test whose DDE demonstration meets the stand-in: links live in a private runtime
// directory, and Shell starts a program that ends at once while the stand-in answers as the
// spreadsheet.
template <typename Test>
int runWithSheetStandIn(int argc, char** argv)
{
    QTemporaryDir runtimeDir;
    ::chmod(QFile::encodeName(runtimeDir.path()).constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    qputenv("VBW_SHEET", "/bin/true");
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// Runs `action` with no spreadsheet program that Shell could start.
inline void withoutSpreadsheetProgram(const std::function<void()>& action)
{
    const QByteArray saved = qgetenv("VBW_SHEET");
    qputenv("VBW_SHEET", "/nonexistent/sheet");
    action();
    qputenv("VBW_SHEET", saved);
}

} // namespace testing
