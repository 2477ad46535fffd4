#pragma once
// Drives whole programs on an X server (Xvfb) as a person does, through xdotool: the lessons run
// with VBW_TEST_HOOKS, so that they report their fields after every OLE event and take set-up
// commands on standard input (runtime/oledragprobe.cpp); the peer program (dragpeer.cpp) says what
// it received and how its own drags ended.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace e2e {

// A program under test, with what it has written on standard output.
class Program {
public:
    Program(const QString& exe, const QStringList& args, const QString& folder = {})
    {
        if (!folder.isEmpty())
            m_process.setWorkingDirectory(folder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VBW_TEST_HOOKS", "1");
        env.insert("QT_QPA_PLATFORM", "xcb");
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            while (m_process.canReadLine())
                m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
        });
        m_process.start(exe, args);
    }
    ~Program()
    {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    bool started() { return m_process.waitForStarted(5000); }
    void send(const QString& command) { m_process.write(command.toUtf8() + "\n"); }

    // The reports of a lesson, oldest first.
    QList<QJsonObject> reports() const
    {
        QList<QJsonObject> out;
        for (const QString& l : m_lines)
            if (l.startsWith("VBW "))
                out << QJsonDocument::fromJson(l.mid(4).toUtf8()).object();
        return out;
    }
    QJsonObject last() const
    {
        const auto all = reports();
        return all.isEmpty() ? QJsonObject() : all.last();
    }
    // Sends a command and waits for the state it reports.
    QJsonObject request(const QString& command)
    {
        const int before = int(reports().size());
        send(command);
        (void)QTest::qWaitFor([&] { return reports().size() > before; }, 5000);
        return last();
    }
    // Moves the window's top-left corner to `p` on the screen.
    void moveTo(QPoint p) { request(QStringLiteral("move %1 %2").arg(p.x()).arg(p.y())); }
    // Opens the OLE mode, types each "ComboN TEXT" of `choices` into its selector and sets them.
    void setOleMode(std::initializer_list<const char*> choices)
    {
        request("click Command104");
        for (const char* c : choices)
            request(QStringLiteral("text ") + QString::fromUtf8(c));
        request("click Command102");
    }
    bool sawEvent(const QString& event, const QString& control) const
    {
        for (const QJsonObject& r : reports())
            if (r["event"].toString() == event && r["control"].toString() == control)
                return true;
        return false;
    }
    QString field(const QString& name) const { return last()["fields"].toObject()[name].toString(); }
    // A list's ListIndex, Path or BackColor.
    QJsonValue list(const QString& name, const char* property) const { return last()["lists"].toObject()[name].toObject()[property]; }
    QPoint centreOf(const QString& name) const
    {
        const QJsonArray r = last()["rects"].toObject()[name].toArray();
        return { r[0].toInt() + r[2].toInt() / 2, r[1].toInt() + r[3].toInt() / 2 };
    }
    QPoint topLeftOf(const QString& name) const
    {
        const QJsonArray r = last()["rects"].toObject()[name].toArray();
        return { r[0].toInt(), r[1].toInt() };
    }
    // The box the program shows now (its text and buttons), empty when none is open.
    QJsonObject box() const { return last()["box"].toObject(); }
    // Lines of the peer program ("PEER ...").
    QStringList peerLines() const { return m_lines.filter(QRegularExpression("^PEER ")); }

private:
    QProcess m_process;
    QStringList m_lines;
};

// Why the tests cannot run here, empty when they can.
inline QString noDesktop()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("needs an X server (./test runs these under Xvfb)");
    if (QProcess::execute("xdotool", { "version" }) != 0)
        return QStringLiteral("needs xdotool");
    return {};
}

inline void xdotool(const QStringList& args) { QProcess::execute("xdotool", args); }
inline void pointerTo(QPoint p) { xdotool({ "mousemove", QString::number(p.x()), QString::number(p.y()) }); }
inline void pause(int ms) { QTest::qWait(ms); }

// Moves the pointer in small steps, as a hand does, so that every program on the way hears it; it
// then rests at the second point, or with `rest` false stops one step short of it.
inline void glide(QPoint from, QPoint to, bool rest = true)
{
    const int steps = 24;
    for (int i = 1; i < steps; ++i) {
        pointerTo(from + (to - from) * i / steps);
        pause(40);
    }
    if (!rest)
        return;
    pointerTo(to);
    pause(40);
    pointerTo(to + QPoint(2, 1));
    pause(200);
    pointerTo(to);
    pause(300);
}

// A drag with the button held from the first point to the second, released there.
inline void holdAndGlide(QPoint from, QPoint to)
{
    pointerTo(from);
    pause(300);
    xdotool({ "mousedown", "1" });
    pause(200);
    glide(from, to);
    xdotool({ "mouseup", "1" });
}

// A drag that a click on a drag-start link starts (it follows the pointer), dropped by the next
// click at the second point.
inline void clickAndGlide(QPoint link, QPoint to)
{
    pointerTo(link);
    pause(300);
    xdotool({ "click", "1" });
    pause(400);
    glide(link, to);
    xdotool({ "click", "1" });
}

// Waits for the program's box and clicks its button, as a person answers it, then waits for that
// box to go; false when no box came or it stayed.
inline bool answerBox(Program& p, const QString& button = QStringLiteral("OK"))
{
    QJsonObject box;
    (void)QTest::qWaitFor([&] {
        box = p.request("dump")["box"].toObject();
        return box["buttons"].toObject().contains(button);
    }, 10000);
    const QJsonArray r = box["buttons"].toObject()[button].toArray();
    if (r.isEmpty())
        return false;
    pointerTo({ r[0].toInt() + r[2].toInt() / 2, r[1].toInt() + r[3].toInt() / 2 });
    pause(200);
    xdotool({ "click", "1" });
    return QTest::qWaitFor([&] { return p.request("dump")["box"].toObject()["text"] != box["text"]; }, 10000);
}

inline QPoint peerCentre(const Program& peer)
{
    for (const QString& l : peer.peerLines())
        if (l.startsWith("PEER ready ")) {
            const QStringList n = l.mid(11).split(' ');
            return { n[0].toInt() + n[2].toInt() / 2, n[1].toInt() + n[3].toInt() / 2 };
        }
    return {};
}

// What the target of the peer's drag said it did with the drop ("move", "copy", "none"), empty
// while it has said nothing.
inline QString peerFinished(const Program& peer)
{
    const QStringList lines = peer.peerLines().filter("PEER finished ");
    return lines.isEmpty() ? QString() : lines.first().section(' ', 2);
}

// Drags from the program's Label40 link (a click starts the drag) into the text field of another
// program: the field shows `text`, and `control` raised OLECompleteDrag.
inline void dragLinkIntoField(const Program& from, const Program& field, const QString& text, const QString& control)
{
    clickAndGlide(from.centreOf("Label40"), peerCentre(field));
    QTRY_VERIFY_WITH_TIMEOUT(field.peerLines().contains(QStringLiteral("PEER text ") + text), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(from.sawEvent("OLECompleteDrag", control), 10000);
}

inline QStringList fieldsOf(const Program& p)
{
    QStringList out;
    for (int i = 1; i <= 6; ++i)
        out << p.field(QStringLiteral("Text%1").arg(i));
    return out;
}

// How many OLE events of `event` on `control` the program has reported.
inline int seen(const Program& p, const QString& event, const QString& control)
{
    int n = 0;
    for (const QJsonObject& r : p.reports())
        n += r["event"].toString() == event && r["control"].toString() == control;
    return n;
}

} // namespace e2e
