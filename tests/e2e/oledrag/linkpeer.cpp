// Another program that links to a link source, for the tests of a form as a source. It acts out
// its arguments in order and writes what it heard, one "LINK ..." line each:
//   open APP|TOPIC     opens a manual conversation        -> "LINK open" | "LINK failed N"
//   execute CMD        sends a command                    -> "LINK executed" | "LINK failed N"
//   poke ITEM TEXT     sends a text to an item            -> "LINK poked" | "LINK failed N"
//   request ITEM       asks for an item's text            -> "LINK data TEXT" | "LINK failed N"
//   request-picture ITEM  asks for an item as a picture   -> "LINK picture" | "LINK failed N"
//   wait-close MS      waits up to MS for the source's end -> "LINK closed" | "LINK still open"
//   end                ends the conversation              -> "LINK ended"
// Options before the steps: --timeout TENTHS (LinkTimeout, 50 by default).
#include "linkclient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace {

void say(const QString& line)
{
    const QByteArray out = "LINK " + line.toUtf8() + "\n";
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
    fflush(stdout);
}

template <typename F>
void step(const char* done, F&& f)
{
    try {
        f();
        if (done)
            say(QString::fromUtf8(done));
    } catch (const vb::link::LinkFailure& failure) {
        say(QStringLiteral("failed %1 %2").arg(failure.number).arg(failure.message));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    vb::link::LinkClient client;
    bool closed = false;
    client.LinkClose = [&] { closed = true; };
    client.dataArrived = [](const vb::link::LinkValue& v) { say(QStringLiteral("data ") + v.text); };
    if (args.size() >= 2 && args.first() == QLatin1String("--timeout")) {
        client.setTimeout(args.at(1).toInt());
        args = args.mid(2);
    }
    while (!args.isEmpty()) {
        const QString verb = args.takeFirst();
        auto next = [&] { return args.isEmpty() ? QString() : args.takeFirst(); };
        if (verb == QLatin1String("open")) {
            const QString topic = next();
            step("open", [&] {
                client.setTopic(topic);
                client.setMode(vb::link::LinkModeManual);
            });
        } else if (verb == QLatin1String("execute")) {
            const QString command = next();
            step("executed", [&] { client.execute(command); });
        } else if (verb == QLatin1String("poke")) {
            const QString item = next();
            const QString text = next();
            step("poked", [&] {
                client.setItem(item);
                client.poke(text);
            });
        } else if (verb == QLatin1String("request")) {
            const QString item = next();
            step(nullptr, [&] {
                client.setItem(item);
                client.request();
            });
        } else if (verb == QLatin1String("request-picture")) {
            const QString item = next();
            client.setFormat(vb::link::LinkFormat::Picture);
            step("picture", [&] {
                client.setItem(item);
                client.request();
            });
            client.setFormat(vb::link::LinkFormat::Text);
        } else if (verb == QLatin1String("wait-close")) {
            QElapsedTimer waited;
            waited.start();
            const int ms = next().toInt();
            while (!closed && waited.elapsed() < ms) {
                QEventLoop loop;
                QTimer::singleShot(20, &loop, &QEventLoop::quit);
                loop.exec();
            }
            say(closed ? QStringLiteral("closed") : QStringLiteral("still open"));
        } else if (verb == QLatin1String("end")) {
            step("ended", [&] { client.setMode(vb::link::LinkModeNone); });
        } else {
            say(QStringLiteral("unknown step ") + verb);
            return 2;
        }
    }
    return 0;
}
