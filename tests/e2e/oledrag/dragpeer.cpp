// Another program on the desktop, for the drag tests between programs: it either offers text by
// Qt drag and drop ("source TEXT"), or holds a text field that takes drops ("field").
// Usage: oledrag_peer source TEXT X Y | oledrag_peer field X Y
// It writes "PEER ready X Y W H" (the screen rectangle to press on or drop into), "PEER text T"
// when the field's text changes and "PEER dragged ACTION" when its own drag ends.
#include <QApplication>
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool source = args.value(1) == QLatin1String("source");
    const int x = args.value(source ? 3 : 2).toInt(), y = args.value(source ? 4 : 3).toInt();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* target;
    if (source) {
        target = new DragLabel(args.value(2));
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
