#pragma once
// What a form draws on itself: a backing image of its client area, painted beneath its controls,
// kept until Cls; Print with FontSize, ForeColor and CurrentX/CurrentY in the form's scale.
#include <QImage>
#include <QStringList>

class QPainter;

namespace vb {

class Form;

class FormDrawing {
public:
    explicit FormDrawing(Form* form);

    void Cls();
    // Prints one line at CurrentX, CurrentY; then CurrentX is the scale's left and CurrentY the
    // next line's top.
    void Print(const QString& text);

    double fontSize() const { return m_fontSize; }
    void setFontSize(double points) { m_fontSize = points; }
    bool autoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on) { m_autoRedraw = on; }
    double currentX() const { return m_currentX; }
    void setCurrentX(double x) { m_currentX = x; }
    double currentY() const { return m_currentY; }
    void setCurrentY(double y) { m_currentY = y; }

    // The lines printed since the last Cls, oldest first.
    const QStringList& printedLines() const { return m_lines; }
    // The backing image (empty until something is drawn).
    const QImage& image() const { return m_image; }

    // The form's window paints the image beneath its children.
    void paint(QPainter& painter) const;

private:
    QImage& canvas();
    void describe();

    Form* m_form;
    QImage m_image;
    QStringList m_lines;
    double m_fontSize = 9;
    bool m_autoRedraw = false;
    double m_currentX = 0, m_currentY = 0;
};

} // namespace vb
