// Another program on the desktop, for the drag tests between programs: it either offers text by
// Qt drag and drop ("source TEXT"), or holds a text field that takes drops ("field"), or offers a
// green bitmap as PNG bytes, as programs outside Qt do ("imagesource"), or offers a file's bytes as
// the image type its suffix names, whatever they hold ("imagefile PATH"), or takes a bitmap of any
// image type ("imagefield").
// Usage: oledrag_peer source TEXT X Y [move] | oledrag_peer field X Y | oledrag_peer imagesource X Y |
//        oledrag_peer imagefile PATH X Y [move] | oledrag_peer imagefield X Y
// A drag of its own proposes a copy, or with "move" a move, as a file manager does.
// It writes "PEER ready X Y W H" (the screen rectangle to press on or drop into), "PEER text T"
// when the field's text changes, "PEER image WxH #rrggbb" (size and centre colour) when a bitmap
// is dropped, "PEER dragged ACTION" when its own drag ends, and "PEER finished move|copy|none" when
// the target of its drag says what it did with the drop. The toolkit's drag ends with the answer
// to the last step before the release; a program that acts on a drop (a file manager that deletes
// what was moved) waits for that later message, so the tests read that one.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QBuffer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <xcb/xcb.h>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {

void say(const QString& line)
{
    const QByteArray out = "PEER " + line.toUtf8() + "\n";
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
    fflush(stdout);
}

Qt::DropAction g_proposed = Qt::CopyAction;

// Reads the message that ends a drop of ours on the X server: whether the target took the drop,
// and as what.
class FinishedWatch : public QAbstractNativeEventFilter {
public:
    explicit FinishedWatch(xcb_connection_t* connection)
        : m_connection(connection), m_finished(atom("XdndFinished")), m_move(atom("XdndActionMove")),
          m_copy(atom("XdndActionCopy"))
    {
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        auto* m = reinterpret_cast<xcb_client_message_event_t*>(event);
        if (m->type != m_finished)
            return false;
        const bool taken = m->data.data32[1] & 1;
        const xcb_atom_t action = m->data.data32[2];
        say(QStringLiteral("finished ") + (!taken ? "none" : action == m_move ? "move" : action == m_copy ? "copy" : "other"));
        return false;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : XCB_ATOM_NONE;
        free(reply);
        return a;
    }
    xcb_connection_t* m_connection;
    xcb_atom_t m_finished, m_move, m_copy;
};

// A press starts a drag of what `fill` puts in, and says how it ended.
class DragSource : public QLabel {
public:
    DragSource(const QString& caption, std::function<void(QMimeData&)> fill) : QLabel(caption), m_fill(std::move(fill)) {}

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        m_fill(*mime);
        drag->setMimeData(mime);
        const Qt::DropAction a = drag->exec(Qt::CopyAction | Qt::MoveAction, g_proposed);
        say(QStringLiteral("dragged %1").arg(int(a)));
    }

private:
    std::function<void(QMimeData&)> m_fill;
};

QByteArray greenPng()
{
    QImage image(24, 18, QImage::Format_RGB32);
    image.fill(QColor(0, 200, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QString imageTypeOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xpm"))
        return QStringLiteral("image/x-xpixmap");
    return QStringLiteral("image/") + suffix;
}

class ImageField : public QLabel {
public:
    ImageField() : QLabel(QStringLiteral("drop a picture here")) { setAcceptDrops(true); }

protected:
    static QImage imageOf(const QMimeData* m)
    {
        for (const QString& f : m->formats())
            if (f.startsWith(QLatin1String("image/")))
                if (QImage i = QImage::fromData(m->data(f)); !i.isNull())
                    return i;
        return {};
    }
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        for (const QString& f : e->mimeData()->formats())
            if (f.startsWith(QLatin1String("image/")))
                return e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* e) override { e->acceptProposedAction(); }
    void dropEvent(QDropEvent* e) override
    {
        const QImage i = imageOf(e->mimeData());
        if (i.isNull())
            return;
        e->acceptProposedAction();
        say(QStringLiteral("image %1x%2 %3").arg(i.width()).arg(i.height()).arg(i.pixelColor(i.width() / 2, i.height() / 2).name()));
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::unique_ptr<FinishedWatch> finished;
    if (auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>()) {
        finished = std::make_unique<FinishedWatch>(x11->connection());
        app.installNativeEventFilter(finished.get());
    }
    const QStringList args = app.arguments();
    const QString kind = args.value(1);
    const bool source = kind == QLatin1String("source") || kind == QLatin1String("imagefile");
    const int x = args.value(source ? 3 : 2).toInt(), y = args.value(source ? 4 : 3).toInt();
    if (source && args.value(5) == QLatin1String("move"))
        g_proposed = Qt::MoveAction;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* target;
    if (kind == QLatin1String("source")) {
        const QString text = args.value(2);
        target = new DragSource(QStringLiteral("drag me"), [text](QMimeData& m) { m.setText(text); });
    } else if (kind == QLatin1String("imagefile")) {
        const QString path = args.value(2);
        target = new DragSource(QStringLiteral("drag the file"), [path](QMimeData& m) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                m.setData(imageTypeOf(path), file.readAll());
        });
    } else if (kind == QLatin1String("imagesource")) {
        target = new DragSource(QStringLiteral("drag the picture"), [](QMimeData& m) { m.setData(QStringLiteral("image/png"), greenPng()); });
    } else if (kind == QLatin1String("imagefield")) {
        target = new ImageField;
    } else {
        auto* field = new QLineEdit;
        QObject::connect(field, &QLineEdit::textChanged, [](const QString& t) { say(QStringLiteral("text ") + t); });
        target = field;
    }
    target->setMinimumSize(200, 40);
    layout->addWidget(target);
    window.setGeometry(x, y, 260, 100);
    window.show();
    QTimer::singleShot(300, &window, [target] {
        const QPoint at = target->mapToGlobal(QPoint(0, 0));
        say(QStringLiteral("ready %1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(target->width()).arg(target->height()));
    });
    return app.exec();
}
