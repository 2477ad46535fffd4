// Another program on the desktop, for the drag tests between programs: it either offers text by
// Qt drag and drop ("source TEXT"), or holds a text field that takes drops ("field"), or offers a
// green bitmap as PNG bytes, as programs outside Qt do ("imagesource"), or takes a bitmap of any
// image type ("imagefield").
// Usage: oledrag_peer source TEXT X Y | oledrag_peer field X Y | oledrag_peer imagesource X Y |
//        oledrag_peer imagefield X Y
// It writes "PEER ready X Y W H" (the screen rectangle to press on or drop into), "PEER text T"
// when the field's text changes, "PEER image WxH #rrggbb" (size and centre colour) when a bitmap
// is dropped, and "PEER dragged ACTION" when its own drag ends.
#include <QApplication>
#include <QBuffer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

void say(const QString& line)
{
    const QByteArray out = "PEER " + line.toUtf8() + "\n";
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
    fflush(stdout);
}

class DragLabel : public QLabel {
public:
    DragLabel(const QString& text) : QLabel(QStringLiteral("drag me")), m_text(text) {}

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        mime->setText(m_text);
        drag->setMimeData(mime);
        const Qt::DropAction a = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        say(QStringLiteral("dragged %1").arg(int(a)));
    }

private:
    QString m_text;
};

class ImageSource : public QLabel {
public:
    ImageSource() : QLabel(QStringLiteral("drag the picture")) {}

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        QImage image(24, 18, QImage::Format_RGB32);
        image.fill(QColor(0, 200, 0));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("image/png"), png);
        drag->setMimeData(mime);
        const Qt::DropAction a = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        say(QStringLiteral("dragged %1").arg(int(a)));
    }
};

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
    const QStringList args = app.arguments();
    const QString kind = args.value(1);
    const bool source = kind == QLatin1String("source");
    const int x = args.value(source ? 3 : 2).toInt(), y = args.value(source ? 4 : 3).toInt();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* target;
    if (source) {
        target = new DragLabel(args.value(2));
    } else if (kind == QLatin1String("imagesource")) {
        target = new ImageSource;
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
