/*
 * Provides two embeddable document kinds that a container creates by class name: an editable
 * picture and a bar chart with a grid of values. Each document paints itself into any rectangle,
 * paints a small icon, and creates an editor widget. That widget holds the document through a
 * shared_ptr taken from shared_from_this, so a document must already be owned by a shared_ptr, as
 * createDocument makes it. Editors change a document only through stroke or enter, which call
 * notifyChanged when the content changes, and they keep their own shared_ptr copy across that
 * call.
 */
#include "documents.h"
#include "platform.h"

#include <QHeaderView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace vb {

// An unknown class name gives nullptr; documentClasses lists the same two names and must be kept
// in step with this function.
std::shared_ptr<OleDocument> createDocument(const QString& className)
{
    if (className == QLatin1String("Paint.Picture"))
        return std::make_shared<PictureDocument>();
    if (className == QLatin1String("MSGRAPH"))
        return std::make_shared<ChartDocument>();
    return nullptr;
}

QStringList documentClasses() { return { QStringLiteral("Paint.Picture"), QStringLiteral("MSGRAPH") }; }

// ---- the picture ----

namespace {

// One static pen serves both the live stroke preview and the committed stroke, so the two look the
// same.
const QPen& pen()
{
    static const QPen p(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return p;
}

// Edits a picture: the left button held down paints a stroke, taken into the picture on release.
class PictureCanvas : public QWidget {
public:
    PictureCanvas(std::shared_ptr<PictureDocument> document, QWidget* parent)
        : QWidget(parent)
        , m_document(std::move(document))
    {
        setObjectName(QStringLiteral("pictureCanvas"));
        setAccessibleName(m_document->kindName());
        setCursor(Qt::CrossCursor);
        setFocusPolicy(Qt::ClickFocus);
        // Opaque painting holds because paintEvent first fills the whole rectangle with white.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        m_document->paint(p, rect());
        // A live stroke is drawn only once it has two points; its points are stored in image
        // coordinates and scaled back to the widget here.
        if (m_stroke.size() > 1) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(pen());
            QPolygonF line;
            for (const QPointF& at : m_stroke)
                line << toWidget(at);
            p.drawPolyline(line);
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Only the left button starts a stroke, and the point is stored in image pixels rather
        // than widget pixels.
        if (e->button() == Qt::LeftButton)
            m_stroke = { toImage(e->position()) };
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // A move counts only after a left press has started a stroke and while the left button is
        // still held.
        if (!m_stroke.isEmpty() && (e->buttons() & Qt::LeftButton)) {
            m_stroke << toImage(e->position());
            update();
        }
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && !m_stroke.isEmpty()) {
            // The stroke is moved out, which leaves m_stroke empty. The release point is then
            // added, so a click without movement still commits two points.
            QList<QPointF> stroke = std::exchange(m_stroke, {});
            stroke << toImage(e->position());
            auto keep = m_document; // a change handler may replace the container's document
            keep->stroke(stroke);
            update();
        }
        e->accept();
    }
    // A double click starts a new stroke like a press, so the second click of a fast pair still
    // draws.
    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }

private:
    // Scales by the ratio of image size to widget size: with a 189-pixel-wide image shown 378
    // pixels wide, widget x 100 becomes image x 50. std::max(1, ...) keeps a zero-sized widget
    // from dividing by zero.
    QPointF toImage(QPointF at) const
    {
        const QSize s = m_document->naturalSize();
        return { at.x() * s.width() / std::max(1, width()), at.y() * s.height() / std::max(1, height()) };
    }
    QPointF toWidget(QPointF at) const
    {
        const QSize s = m_document->naturalSize();
        return { at.x() * width() / std::max(1, s.width()), at.y() * height() / std::max(1, s.height()) };
    }

    std::shared_ptr<PictureDocument> m_document;
    QList<QPointF> m_stroke;
};

} // namespace

PictureDocument::PictureDocument()
    : m_image(189, 190, QImage::Format_RGB32)
{
    m_image.fill(Qt::white);
}

// The whole image is stretched to the target with smooth scaling; save and restore leave the
// caller's painter state as it was.
void PictureDocument::paint(QPainter& p, const QRectF& target) const
{
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, m_image);
    p.restore();
}

void PictureDocument::paintIcon(QPainter& p, const QRectF& r) const
{
    // A framed landscape: a sky, a hill and the sun.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(200, 230, 255));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    QPainterPath hill;
    hill.moveTo(r.left() + 1, r.bottom() - 1);
    // The hill is a quadratic curve between the bottom corners with its control point 35% down
    // from the top. The sun is centred 75% across and 28% down, with a radius of a tenth of the
    // width.
    hill.quadTo(r.center().x(), r.top() + r.height() * 0.35, r.right() - 1, r.bottom() - 1);
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 160, 70));
    p.drawPath(hill);
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QPointF(r.left() + r.width() * 0.75, r.top() + r.height() * 0.28), r.width() * 0.1, r.width() * 0.1);
    p.restore();
}

QWidget* PictureDocument::createEditor(QWidget* parent)
{
    return new PictureCanvas(std::static_pointer_cast<PictureDocument>(shared_from_this()), parent);
}

void PictureDocument::stroke(const QList<QPointF>& points)
{
    // An empty list changes nothing and sends no notification; a single point is drawn as a dot.
    if (points.isEmpty())
        return;
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen());
    if (points.size() == 1)
        p.drawPoint(points.front());
    else
        p.drawPolyline(points.data(), int(points.size()));
    // The painter is ended before notifyChanged, so listeners see the finished image.
    p.end();
    notifyChanged();
}

// ---- the chart ----

namespace {

// One colour per chart row, indexed by row in both the chart and the icon.
const std::array<QColor, ChartDocument::Rows>& seriesColours()
{
    static const std::array<QColor, ChartDocument::Rows> colours { QColor(70, 110, 200), QColor(220, 120, 50),
                                                                   QColor(90, 170, 90) };
    return colours;
}

// Formats in the C locale with seven significant digits, matching the C-locale parse in enter, so
// 12 shows as 12 and 0.5 as 0.5 whatever the system locale.
QString valueText(double v) { return QLocale::c().toString(v, 'g', 7); }

class ChartView : public QWidget {
public:
    ChartView(std::shared_ptr<ChartDocument> document, QWidget* parent)
        : QWidget(parent)
        , m_document(std::move(document))
    {
        setObjectName(QStringLiteral("chartView"));
        setMinimumHeight(20);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_document->paint(p, rect());
    }

private:
    std::shared_ptr<ChartDocument> m_document;
};

// The chart above its grid of values; a value typed into the grid redraws the chart.
class ChartEditor : public QWidget {
public:
    ChartEditor(std::shared_ptr<ChartDocument> document, QWidget* parent)
        : QWidget(parent)
        , m_document(std::move(document))
    {
        setObjectName(QStringLiteral("chartEditor"));
        setAccessibleName(m_document->kindName());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(1);
        m_chart = new ChartView(m_document, this);
        m_grid = new QTableWidget(ChartDocument::Rows, ChartDocument::Columns, this);
        m_grid->setObjectName(QStringLiteral("chartGrid"));
        m_grid->setAccessibleName(QStringLiteral("データシート"));
        QStringList rows, columns;
        for (int r = 0; r < ChartDocument::Rows; ++r)
            rows << ChartDocument::rowName(r);
        for (int c = 0; c < ChartDocument::Columns; ++c)
            columns << ChartDocument::columnName(c);
        m_grid->setVerticalHeaderLabels(rows);
        m_grid->setHorizontalHeaderLabels(columns);
        m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // The cells are filled before cellChanged is connected, so the initial fill does not run
        // cellEdited.
        for (int r = 0; r < ChartDocument::Rows; ++r)
            for (int c = 0; c < ChartDocument::Columns; ++c)
                m_grid->setItem(r, c, new QTableWidgetItem(valueText(m_document->value(r, c))));
        // The chart gets three parts of the height and the grid two.
        layout->addWidget(m_chart, 3);
        layout->addWidget(m_grid, 2);
        QObject::connect(m_grid, &QTableWidget::cellChanged, this, [this](int r, int c) { cellEdited(r, c); });
    }

private:
    void cellEdited(int r, int c)
    {
        // Rewriting the cell below fires cellChanged again; m_showing makes that nested call
        // return at once.
        if (m_showing)
            return;
        auto keep = m_document; // a change handler may replace the container's document
        keep->enter(r, c, m_grid->item(r, c)->text());
        m_showing = true;
        // The cell is rewritten with the stored value. Typed text is thereby normalised, so "
        // 7.50" becomes 7.5, and a rejected entry reverts to the old value.
        m_grid->item(r, c)->setText(valueText(keep->value(r, c)));
        m_showing = false;
        m_chart->update();
    }

    std::shared_ptr<ChartDocument> m_document;
    ChartView* m_chart;
    QTableWidget* m_grid;
    bool m_showing = false;
};

} // namespace

ChartDocument::ChartDocument()
    : m_values { { { 12, 18, 25, 21 }, { 8, 14, 11, 16 }, { 5, 9, 15, 19 } } }
{
}

QString ChartDocument::rowName(int row) { return QStringLiteral("系列%1").arg(row + 1); }
QString ChartDocument::columnName(int column) { return QStringLiteral("%1月").arg(column + 1); }

void ChartDocument::paint(QPainter& p, const QRectF& target) const
{
    p.save();
    p.fillRect(target, Qt::white);
    // The scale starts at 1, so all-zero or negative data never divides by zero; otherwise bars
    // are scaled to the largest value.
    double top = 1;
    for (const auto& row : m_values)
        for (double v : row)
            top = std::max(top, v);
    // The plot area leaves margins of 8% at the left and top, 5% at the right and 10% at the
    // bottom.
    const QRectF plot = target.adjusted(target.width() * 0.08, target.height() * 0.08, -target.width() * 0.05,
                                        -target.height() * 0.1);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    // Each column gets an equal group, and its bars share 80% of that group after a 10% gap. For
    // example, a plot 400 wide with 4 columns gives groups of 100, and three rows then give bars
    // about 26.7 wide.
    const double group = plot.width() / Columns;
    const double bar = group * 0.8 / Rows;
    for (int c = 0; c < Columns; ++c)
        for (int r = 0; r < Rows; ++r) {
            // A negative value is drawn as a zero-height bar.
            const double v = std::max(0.0, value(r, c));
            const double h = plot.height() * v / top;
            const QRectF b(plot.left() + c * group + group * 0.1 + r * bar, plot.bottom() - h, bar, h);
            p.fillRect(b, seriesColours().at(size_t(r)));
        }
    p.restore();
}

void ChartDocument::paintIcon(QPainter& p, const QRectF& r) const
{
    p.save();
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    // Each icon bar is a fifth of the width, placed at 0.8, 2.0 and 3.2 widths from the left, with
    // heights scaled inside a 2-pixel margin.
    const double w = r.width() / 5;
    const std::array<double, 3> heights { 0.45, 0.8, 0.6 };
    for (size_t i = 0; i < heights.size(); ++i) {
        const double h = (r.height() - 4) * heights[i];
        p.fillRect(QRectF(r.left() + w * (0.8 + 1.2 * double(i)), r.bottom() - 2 - h, w, h), seriesColours()[i]);
    }
    p.restore();
}

QWidget* ChartDocument::createEditor(QWidget* parent)
{
    return new ChartEditor(std::static_pointer_cast<ChartDocument>(shared_from_this()), parent);
}

bool ChartDocument::enter(int row, int column, const QString& text)
{
    bool ok = false;
    // The text is trimmed and read in the C locale. Text that is not a finite number shows a
    // message box and leaves the stored value unchanged.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) {
        MsgBox(QStringLiteral("数値を入力してください。"), vbInformation);
        return false;
    }
    // at() throws std::out_of_range for a row or column outside the grid.
    double& slot = m_values.at(size_t(row)).at(size_t(column));
    // An unchanged value returns true without notifying, so listeners hear only of real changes.
    if (slot == v)
        return true;
    slot = v;
    notifyChanged();
    return true;
}

} // namespace vb
