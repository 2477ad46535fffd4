/*
 * Keeps a form's drawings in a backing image that survives repaints. Circle and Print paint into
 * canvas(), which first grows the image to the owner widget's size. Points in the scale's units go
 * through drawingPixels. drawingChanged asks the widget to update, and its paint event copies the
 * image with paintDrawing. Print also records each line as the widget's accessible description,
 * and Cls clears the image and the lines and returns CurrentX and CurrentY to the scale's origin.
 */
#include "formdrawing.h"
#include "control.h"
#include "errors.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace vb {

FormDrawing::FormDrawing(Control* owner, Container* scale)
    : m_owner(owner)
    , m_scale(scale)
{
}

void FormDrawing::setFillStyle(int style)
{
    // Values outside 0 to 7 go to raiseError before the store.
    if (style < 0 || style > 7)
        raiseError(ErrInvalidProperty);
    m_fillStyle = style;
}

void FormDrawing::setDrawWidth(int pixels)
{
    if (pixels < 1 || pixels > 32767)
        raiseError(ErrInvalidProperty);
    m_drawWidth = pixels;
}

QColor FormDrawing::drawingColor(uint32_t value)
{
    // With the high bit clear the value goes to toQColor. With it set, the low byte picks a
    // palette role: for example 0x80000008 gives 8, which is Text.
    if (!(value & 0x80000000u))
        return toQColor(value);
    // The system colours a drawing may name, taken from the desktop's palette.
    const QPalette palette = QApplication::palette();
    switch (value & 0xFF) {
    case 1: return palette.color(QPalette::Highlight);      // desktop
    case 5: return palette.color(QPalette::Base);           // window background
    case 8: return palette.color(QPalette::Text);           // window text
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);        // button face
    case 18: return palette.color(QPalette::ButtonText);
    default: return palette.color(QPalette::WindowText);
    }
}

QImage& FormDrawing::canvas()
{
    QWidget* w = m_owner->widget();
    const QSize client = w ? w->size() : QSize();
    // Each side grows only to the larger of the two, so the image never shrinks. A 400×300 image
    // in a 350×500 client becomes 400×500, with the old pixels at the top left and the rest
    // transparent. With no widget the size is invalid (−1×−1), so nothing grows.
    if (m_canvas.width() < client.width() || m_canvas.height() < client.height()) {
        QImage grown(std::max(m_canvas.width(), client.width()), std::max(m_canvas.height(), client.height()),
                     QImage::Format_ARGB32_Premultiplied);
        grown.fill(Qt::transparent);
        if (!m_canvas.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, m_canvas);
        }
        m_canvas = std::move(grown);
    }
    return m_canvas;
}

QPointF FormDrawing::drawingPixels(double x, double y) const
{
    // The origin is subtracted before converting: with originX 100, x = 160 becomes pixelsX(60).
    return { m_scale->pixelsX(x - m_scale->originX()), m_scale->pixelsY(y - m_scale->originY()) };
}

void FormDrawing::Circle(double x, double y, double radius, std::optional<uint32_t> color)
{
    QImage& image = canvas();
    const QColor outline = drawingColor(color ? *color : m_owner->foreColor());
    const QPointF centre = drawingPixels(x, y);
    // abs keeps the radius non-negative whatever sign pixelsX gives.
    const double r = std::abs(m_scale->pixelsX(radius));
    {
        // The painter is scoped so that it ends before drawingChanged.
        QPainter p(&image);
        p.setPen(QPen(outline, m_drawWidth));
        if (m_fillStyle == 0)
            p.setBrush(drawingColor(m_fillColor));
        else
            p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, r, r);
    }
    m_currentX = x;
    m_currentY = y;
    drawingChanged();
}

void FormDrawing::Print(const QString& text)
{
    QImage& image = canvas();
    QFont font = m_owner->widget()->font();
    if (m_fontSize > 0)
        font.setPointSizeF(m_fontSize);
    // The metrics are taken on the image so that ascent and height match what is drawn there.
    const QFontMetricsF metrics(font, &image);
    const QPointF at = drawingPixels(m_currentX, m_currentY);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(drawingColor(m_owner->foreColor()));
        // drawText places the baseline, so ascent is added to put the line's top at CurrentY.
        p.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
    }
    m_lines << text;
    m_currentX = m_scale->originX();
    // The line height in pixels is converted back into the scale's vertical units.
    m_currentY += m_scale->unitsY(metrics.height());
    describe();
    drawingChanged();
}

void FormDrawing::Cls()
{
    // A null image has never been drawn on, so there is nothing to erase.
    if (!m_canvas.isNull())
        m_canvas.fill(Qt::transparent);
    m_lines.clear();
    m_currentX = m_scale->originX();
    m_currentY = m_scale->originY();
    describe();
    drawingChanged();
}

void FormDrawing::describe()
{
    // What is printed on the window is read out with it.
    if (QWidget* w = m_owner->widget())
        w->setAccessibleDescription(m_lines.join(QLatin1Char('\n')));
}

void FormDrawing::paintDrawing(QPainter& painter) const
{
    if (!m_canvas.isNull())
        painter.drawImage(0, 0, m_canvas);
}

void FormDrawing::drawingChanged()
{
    if (QWidget* w = m_owner->widget())
        w->update();
}

} // namespace vb
