#include "formdrawing.h"
#include "form.h"

#include <QFontMetricsF>
#include <QPainter>

namespace vb {

FormDrawing::FormDrawing(Form* form)
    : m_form(form)
{
}

QImage& FormDrawing::canvas()
{
    QWidget* w = m_form->widget();
    const qreal ratio = w->devicePixelRatioF();
    const QSize wanted = (QSizeF(w->size()) * ratio).toSize().expandedTo(QSize(1, 1));
    if (m_image.isNull() || m_image.width() < wanted.width() || m_image.height() < wanted.height()) {
        // The image only grows: what was drawn stays where it was when the window shrinks and grows back.
        QImage grown(wanted.expandedTo(m_image.size()), QImage::Format_ARGB32_Premultiplied);
        grown.setDevicePixelRatio(ratio);
        grown.fill(Qt::transparent);
        if (!m_image.isNull()) {
            QPainter p(&grown);
            p.drawImage(QPoint(0, 0), m_image);
        }
        m_image = grown;
    }
    return m_image;
}

void FormDrawing::Cls()
{
    if (!m_image.isNull())
        m_image.fill(Qt::transparent);
    m_lines.clear();
    m_currentX = m_form->originX();
    m_currentY = m_form->originY();
    describe();
    m_form->widget()->update();
}

void FormDrawing::Print(const QString& text)
{
    QImage& image = canvas();
    QFont font = m_form->widget()->font();
    if (m_fontSize > 0)
        font.setPointSizeF(m_fontSize);
    const QFontMetricsF metrics(font, &image);
    const QPointF at(m_form->pixelsX(m_currentX - m_form->originX()), m_form->pixelsY(m_currentY - m_form->originY()));
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(toQColor(m_form->foreColor()));
        p.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
    }
    m_lines << text;
    m_currentX = m_form->originX();
    m_currentY += m_form->unitsY(metrics.height());
    describe();
    m_form->widget()->update();
}

void FormDrawing::describe()
{
    // What is printed on the window is read out with it.
    m_form->widget()->setAccessibleDescription(m_lines.join(QLatin1Char('\n')));
}

void FormDrawing::paint(QPainter& painter) const
{
    if (!m_image.isNull())
        painter.drawImage(QPoint(0, 0), m_image);
}

} // namespace vb
