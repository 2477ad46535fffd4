#pragma once
// Drawing on a form's client area (Circle, Print, Cls). Everything drawn goes into a backing image
// of the client area, painted beneath the controls, so that a repaint shows it again until Cls
// erases it. What Print wrote is also the window's accessible description.
#include <QImage>
#include <QPointF>
#include <QStringList>
#include <cstdint>
#include <optional>

class QPainter;

namespace vb {

class Container;
class Control;

class FormDrawing {
public:
    // `owner` is the form (its widget, its ForeColor); `scale` the container whose units the
    // drawing methods take.
    FormDrawing(Control* owner, Container* scale);
    virtual ~FormDrawing() = default;

    // FillColor is kept as written, system colours (&H80000001&...) included.
    uint32_t fillColor() const { return m_fillColor; }
    void setFillColor(uint32_t color) { m_fillColor = color; }
    // 0 solid, 1 transparent (the platform's default).
    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);
    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels);
    // Kept for the form's Paint rule; the drawing is kept whatever it says.
    bool autoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on) { m_autoRedraw = on; }
    double currentX() const { return m_currentX; }
    double currentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }

    // Circle (x, y), radius[, color]: centre in the scale's units, radius in horizontal units,
    // round in pixels, outlined in `color` (the ForeColor when omitted), filled with FillColor
    // when FillStyle is solid. CurrentX and CurrentY move to the centre.
    void Circle(double x, double y, double radius, std::optional<uint32_t> color = {});
    // Prints one line at CurrentX, CurrentY in the owner's font at FontSize and its ForeColor;
    // then CurrentX is the scale's left and CurrentY the next line's top.
    void Print(const QString& text);
    // Erases everything drawn and printed; CurrentX and CurrentY go back to the scale's origin.
    void Cls();

    double fontSize() const { return m_fontSize; }
    void setFontSize(double points) { m_fontSize = points; }
    // The lines printed since the last Cls, oldest first.
    const QStringList& printedLines() const { return m_lines; }

    // The backing image, at least the size of the client area (it only grows, so a window made
    // smaller and larger again keeps the drawing). Transparent where nothing is drawn.
    QImage& canvas();
    // A point of the scale in pixels of the client area.
    QPointF drawingPixels(double x, double y) const;
    // Paints the drawing; the form's window calls it from its paint event, beneath its children.
    void paintDrawing(QPainter& painter) const;
    // Asks the window to show what was drawn.
    void drawingChanged();

    // The colour a drawing value stands for: system colours resolved from the palette.
    static QColor drawingColor(uint32_t value);

private:
    void describe();

    Control* m_owner;
    Container* m_scale;
    QImage m_canvas;
    uint32_t m_fillColor = 0x00000000;
    int m_fillStyle = 1;
    int m_drawWidth = 1;
    bool m_autoRedraw = false;
    double m_currentX = 0, m_currentY = 0;
    double m_fontSize = 9;
    QStringList m_lines;
};

} // namespace vb
