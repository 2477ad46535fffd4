// Test hooks for the tests that drag between real programs (tests/e2e). Off unless the environment
// holds VBW_TEST_HOOKS. Then the program
// - writes one line "VBW {json}" on standard output after every OLE event it raises, and on "dump":
//   the event, the control, the texts of every text box, button, label and combo box, the
//   ListIndex, Path and BackColor of every list, the picture of every control that shows one (its
//   Handle, size and the colour at its centre, "" when empty), where each visible control stands
//   on the screen, and the box that is open (its title, a message box's text, where its buttons
//   stand, and where its named text fields stand with what they hold);
// - reads commands on standard input, one a line:
//     click NAME          the control's Click as a user's click raises it
//     text NAME VALUE...  sets a combo box's or a text box's text
//     index NAME N        sets a list's ListIndex
//     move X Y            moves the program's windows' top-left corner to (X, Y) of the screen
//     dump                writes the line above with the event "dump"
#include "controls.h"
#include "filelists.h"
#include "form.h"
#include "oledrag.h"
#include "picture.h"
#include "platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace vb::ole {

namespace {

bool hooksOn()
{
    static const bool on = qEnvironmentVariableIsSet("VBW_TEST_HOOKS");
    return on;
}

std::vector<Control*> allControls()
{
    std::vector<Control*> out;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        widgets.prepend(top);
        for (QWidget* w : widgets)
            if (Control* c = controlOfWidget(w); c && c->widget() == w)
                out.push_back(c);
    }
    return out;
}

Control* find(const QString& name)
{
    for (Control* c : allControls())
        if (c->displayName() == name)
            return c;
    return nullptr;
}

// "HANDLE WxH #rrggbb": enough to tell which picture arrived, and that it is a new one.
QString pictureText(const Picture& p)
{
    if (p.isEmpty())
        return {};
    const QImage& i = p.image();
    return QStringLiteral("%1 %2x%3 %4").arg(p.handle()).arg(i.width()).arg(i.height())
        .arg(i.pixelColor(i.width() / 2, i.height() / 2).name());
}

void report(const QString& event, Control* control)
{
    QJsonObject fields, rects, lists, pictures;
    for (Control* c : allControls()) {
        const QString name = c->displayName();
        if (auto* t = dynamic_cast<TextBox*>(c))
            fields[name] = t->text();
        else if (auto* b = dynamic_cast<CommandButton*>(c))
            fields[name] = b->caption();
        else if (auto* l = dynamic_cast<Label*>(c))
            fields[name] = l->caption();
        else if (auto* k = dynamic_cast<ComboBox*>(c))
            fields[name] = k->text();
        else if (dynamic_cast<ListControl*>(c))
            fields[name] = QString::number(c->backColor()); // what the list lessons' drags carry
        else if (auto* fr = dynamic_cast<Frame*>(c))
            fields[name] = fr->caption();
        if (auto* l = dynamic_cast<ListControl*>(c)) {
            QJsonObject list { { "backColor", qint64(c->backColor()) } };
            list["listIndex"] = l->listIndex();
            if (auto* d = dynamic_cast<DirListBox*>(c)) {
                list["listIndex"] = d->listIndex(); // -1 for Path itself
                list["path"] = d->path();
            } else if (auto* f = dynamic_cast<FileListBox*>(c)) {
                list["path"] = f->path();
            }
            lists[name] = list;
        } else if (auto* d = dynamic_cast<DriveListBox*>(c)) {
            lists[name] = QJsonObject { { "backColor", qint64(c->backColor()) }, { "listIndex", d->listIndex() },
                                        { "path", d->path() } };
        }
        if (const Picture* p = c->shownPicture())
            pictures[name] = pictureText(*p);
        QWidget* w = c->widget();
        if (w->isVisible()) {
            const QPoint at = w->mapToGlobal(QPoint(0, 0));
            rects[name] = QJsonArray { at.x(), at.y(), w->width(), w->height() };
        }
    }
    QJsonObject line { { "event", event }, { "control", control ? control->displayName() : QString() },
                       { "fields", fields }, { "lists", lists }, { "pictures", pictures }, { "rects", rects } };
    if (QWidget* box = openBox(); box && box->isVisible()) {
        auto place = [](const QWidget* w) {
            const QPoint at = w->mapToGlobal(QPoint(0, 0));
            return QJsonArray { at.x(), at.y(), w->width(), w->height() };
        };
        QJsonObject buttons, edits;
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
            if (b->isVisible() && !b->text().isEmpty())
                buttons[b->text()] = place(b);
        for (QLineEdit* e : box->findChildren<QLineEdit*>())
            if (e->isVisible() && !e->objectName().isEmpty()) {
                QJsonArray edit = place(e);
                edit.append(e->text());
                edits[e->objectName()] = edit;
            }
        auto* message = qobject_cast<QMessageBox*>(box);
        line["box"] = QJsonObject { { "text", message ? message->text() : QString() }, { "title", box->windowTitle() },
                                    { "buttons", buttons }, { "edits", edits } };
    }
    const QByteArray out = "VBW " + QJsonDocument(line).toJson(QJsonDocument::Compact) + "\n";
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
    fflush(stdout);
}

void command(const QString& line)
{
    const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString op = w.value(0);
    if (op == QLatin1String("click")) {
        if (Control* c = find(w.value(1)))
            c->userClick();
    } else if (op == QLatin1String("text")) {
        const QString value = w.mid(2).join(QLatin1Char(' '));
        Control* c = find(w.value(1));
        if (auto* k = dynamic_cast<ComboBox*>(c))
            guarded([&] { k->setText(value); });
        else if (auto* t = dynamic_cast<TextBox*>(c))
            guarded([&] { t->setText(value); });
    } else if (op == QLatin1String("index")) {
        const int index = w.value(2).toInt();
        Control* c = find(w.value(1));
        if (auto* d = dynamic_cast<DirListBox*>(c))
            guarded([&] { d->setListIndex(index); });
        else if (auto* l = dynamic_cast<ListControl*>(c))
            guarded([&] { l->setListIndex(index); });
        else if (auto* v = dynamic_cast<DriveListBox*>(c))
            guarded([&] { v->setListIndex(index); });
    } else if (op == QLatin1String("move")) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<Form*>(controlOfWidget(top)) && top->isVisible())
                top->move(w.value(1).toInt(), w.value(2).toInt());
    } else if (op != QLatin1String("dump")) {
        return;
    }
    // Every command answers with the state it left, once the window has settled.
    QTimer::singleShot(50, qApp, [] { report(QStringLiteral("dump"), nullptr); });
}

void listen()
{
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, buffer] {
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            notifier->setEnabled(false);
            return;
        }
        buffer->append(chunk, int(n));
        for (int nl; (nl = buffer->indexOf('\n')) >= 0;) {
            const QString line = QString::fromUtf8(buffer->left(nl)).trimmed();
            buffer->remove(0, nl + 1);
            // From the event loop: a command whose click opens a box must not keep the standard
            // input from being read while the box is open.
            QTimer::singleShot(0, qApp, [line] { command(line); });
        }
    });
}

} // namespace

void probeAttached()
{
    static bool started = false;
    if (started || !hooksOn() || !qApp)
        return;
    started = true;
    listen();
}

void probeEvent(const char* event, Control* control)
{
    if (hooksOn())
        report(QString::fromLatin1(event), control);
}

} // namespace vb::ole
