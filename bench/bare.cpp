// The bare twin of a lesson window: plain Qt widgets of the same classes, names, places and texts,
// rebuilt from what bench_LESSON describe wrote, with no run-time in between.
//
//   bench_bare startup FILE     ends at the first expose
//   bench_bare events N FILE    N mouse moves over the twin of the control under study, whose own
//                               mouseMoveEvent writes three line edits
#include "harness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <cstdio>
#include <map>

namespace {

// The handler plain Qt code would write for a mouse move: the event, the position, a count, in
// the texts the lesson wrote (its last field's text up to the count is kept as the count's prefix).
struct MoveReport {
    QList<QLineEdit*> fields;
    QStringList written;
    QString countPrefix;
    QString target;
    QPointF unitsPerPixel { 1, 1 };
    long count = 0;

    static void put(QLineEdit* e, const QString& text)
    {
        if (e->text() != text)
            e->setText(text);
    }
    void moved(QPointF at)
    {
        ++count;
        for (int i = 0; i < fields.size(); ++i) {
            if (i == 0)
                put(fields[i], written.value(i));
            else if (i + 1 == fields.size())
                put(fields[i], countPrefix + QString::number(count));
            else
                put(fields[i], QStringLiteral("X=") + QString::number(at.x() * unitsPerPixel.x(), 'g', 7)
                                   + QStringLiteral(" Y=") + QString::number(at.y() * unitsPerPixel.y(), 'g', 7));
        }
    }
};

template <typename W>
class Watched : public W {
public:
    Watched(QWidget* parent, MoveReport* report) : W(parent), m_report(report) { W::setMouseTracking(true); }

protected:
    void mouseMoveEvent(QMouseEvent* e) override
    {
        m_report->moved(e->position());
        W::mouseMoveEvent(e);
    }

private:
    MoveReport* m_report;
};

using Make = QWidget* (*)(QWidget*, MoveReport*);

template <typename W>
QWidget* make(QWidget* parent, MoveReport* watcher)
{
    if (watcher)
        return new Watched<W>(parent, watcher);
    return new W(parent);
}

// The Qt classes a twin is built of; any other class is built as its nearest ancestor here.
const std::map<QString, Make>& factory()
{
    static const std::map<QString, Make> table = {
        { QStringLiteral("QPushButton"), &make<QPushButton> },   { QStringLiteral("QRadioButton"), &make<QRadioButton> },
        { QStringLiteral("QCheckBox"), &make<QCheckBox> },       { QStringLiteral("QLabel"), &make<QLabel> },
        { QStringLiteral("QLineEdit"), &make<QLineEdit> },       { QStringLiteral("QPlainTextEdit"), &make<QPlainTextEdit> },
        { QStringLiteral("QGroupBox"), &make<QGroupBox> },       { QStringLiteral("QComboBox"), &make<QComboBox> },
        { QStringLiteral("QListWidget"), &make<QListWidget> },   { QStringLiteral("QScrollBar"), &make<QScrollBar> },
        { QStringLiteral("QFrame"), &make<QFrame> },             { QStringLiteral("QWidget"), &make<QWidget> },
    };
    return table;
}

Make maker(const QJsonArray& classes)
{
    for (const QJsonValue& c : classes)
        if (auto it = factory().find(c.toString()); it != factory().end())
            return it->second;
    return &make<QWidget>;
}

void setTexts(QWidget* w, const QJsonObject& d)
{
    const QString text = d.value(QStringLiteral("text")).toString();
    QStringList items;
    for (const QJsonValue& v : d.value(QStringLiteral("items")).toArray())
        items << v.toString();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(text);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->setEditable(d.value(QStringLiteral("editable")).toBool());
        c->addItems(items);
        c->setCurrentText(text);
    } else if (auto* list = qobject_cast<QListWidget*>(w))
        list->addItems(items);
}

// Builds the twin: the window at its first expose, or in the event run the window as the lesson's
// MouseMove item left it, its result fields line edits and the control under study reporting its
// moves to `report`.
QWidget* build(const QJsonObject& description, MoveReport* report)
{
    const QJsonObject events = description.value(QStringLiteral("events")).toObject();
    const QJsonObject& d = report ? events : description;
    const QString target = report ? events.value(QStringLiteral("target")).toString() : QString();
    QStringList fields;
    for (const QJsonValue& v : events.value(QStringLiteral("fields")).toArray())
        fields << v.toString();

    // The control under study may be the window itself (the Form lesson studies its Form1).
    bool windowIsTarget = report && !target.isEmpty();
    for (const QJsonValue& v : d.value(QStringLiteral("widgets")).toArray())
        windowIsTarget = windowIsTarget && v.toObject().value(QStringLiteral("name")).toString() != target;
    QWidget* window = make<QWidget>(nullptr, windowIsTarget ? report : nullptr);
    if (windowIsTarget) {
        window->setObjectName(target);
        report->target = target;
    }
    window->setWindowTitle(d.value(QStringLiteral("title")).toString());
    const QJsonArray size = d.value(QStringLiteral("size")).toArray();
    window->resize(size.at(0).toInt(), size.at(1).toInt());
    std::vector<QWidget*> built;
    for (const QJsonValue& v : d.value(QStringLiteral("widgets")).toArray()) {
        const QJsonObject w = v.toObject();
        const QString name = w.value(QStringLiteral("name")).toString();
        const int parent = w.value(QStringLiteral("parent")).toInt();
        QWidget* into = parent >= 0 && size_t(parent) < built.size() ? built[size_t(parent)] : window;
        const bool field = report && fields.contains(name);
        QWidget* twin = (field ? &make<QLineEdit> : maker(w.value(QStringLiteral("classes")).toArray()))(
            into, name == target ? report : nullptr);
        twin->setObjectName(name);
        const QJsonArray g = w.value(QStringLiteral("geometry")).toArray();
        twin->setGeometry(g.at(0).toInt(), g.at(1).toInt(), g.at(2).toInt(), g.at(3).toInt());
        if (w.contains(QStringLiteral("font"))) {
            QFont f;
            f.fromString(w.value(QStringLiteral("font")).toString());
            twin->setFont(f);
        }
        setTexts(twin, w);
        twin->setHidden(w.value(QStringLiteral("hidden")).toBool());
        built.push_back(twin);
        if (field)
            report->fields << static_cast<QLineEdit*>(twin);
        if (name == target)
            report->target = name;
    }
    if (windowIsTarget) {
        // The moves cross the whole window; in the lesson a move over a child is the child's, so
        // here too the window's handler counts every move and the children stay out of the way.
        for (QWidget* child : built)
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (report) {
        for (const QJsonValue& v : events.value(QStringLiteral("texts")).toArray())
            report->written << v.toString();
        const QJsonArray units = events.value(QStringLiteral("unitsPerPixel")).toArray();
        report->unitsPerPixel = QPointF(units.at(0).toDouble(1), units.at(1).toDouble(1));
        report->countPrefix = report->written.value(report->fields.size() - 1);
        while (!report->countPrefix.isEmpty() && report->countPrefix.back().isDigit())
            report->countPrefix.chop(1);
    }
    return window;
}

} // namespace

int main(int argc, char** argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool eventRun = mode == QLatin1String("events") && argc == 4;
    if (!(mode == QLatin1String("startup") && argc == 3) && !eventRun) {
        std::fprintf(stderr, "usage: %s startup FILE | events COUNT FILE\n", argv[0]);
        return 2;
    }
    const int count = eventRun ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    const QJsonObject description = bench::readJson(QString::fromLocal8Bit(argv[argc - 1]));
    if (description.isEmpty()) {
        std::fprintf(stderr, "bench: no description in %s\n", argv[argc - 1]);
        return 2;
    }

    MoveReport report;
    QWidget* window = nullptr;
    bench::onFirstExpose([&](QWidget*) -> bool {
        if (eventRun) {
            QWidget* target = window->objectName() == report.target ? window : window->findChild<QWidget*>(report.target);
            if (!target || report.fields.isEmpty()) {
                std::fprintf(stderr, "bench: the description names no MouseMove target\n");
                bench::finish(3);
            }
            const double perEvent = bench::moveOver(target, count);
            if (report.count < count) {
                std::fprintf(stderr, "bench: %ld of %d moves reached the handler\n", report.count, count);
                bench::finish(3);
            }
            bench::report("us_per_event", perEvent);
        }
        bench::finish(0);
    });

    QApplication app(argc, argv);
    // The same application font as a lesson program sets.
    QFont font = QApplication::font();
    font.setPointSize(9);
    QApplication::setFont(font);
    window = build(description, eventRun ? &report : nullptr);
    window->show();
    return app.exec();
}
