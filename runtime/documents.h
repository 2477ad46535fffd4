#pragma once
// The documents an OLE container embeds. They stand in for the platform's servers and are
// compiled in, one kind per class name: "Paint.Picture", a picture painted with a pen, and
// "MSGRAPH", a bar chart over a small grid of values. Nothing is read from or written to disk.
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QPainter;
class QWidget;

namespace vb {

class OleDocument : public std::enable_shared_from_this<OleDocument> {
public:
    virtual ~OleDocument() = default;
    virtual QString className() const = 0;
    // The document's kind as its window title and its icon's caption name it ("画像", "グラフ").
    virtual QString kindName() const = 0;
    // The size at which it shows itself, in pixels.
    virtual QSize naturalSize() const = 0;
    virtual void paint(QPainter& p, const QRectF& target) const = 0;
    // The icon of the kind (the caption is drawn by the container).
    virtual void paintIcon(QPainter& p, const QRectF& target) const = 0;
    // A view that edits the document, in place or in a window of its own. It keeps the document
    // alive as long as it exists.
    virtual QWidget* createEditor(QWidget* parent) = 0;

    // Raised after each change the user makes (a stroke, a grid value).
    std::function<void()> changed;
    void notifyChanged()
    {
        if (changed)
            changed();
    }
};

// A new document of the kind registered under `className`; null when no kind is.
std::shared_ptr<OleDocument> createDocument(const QString& className);
QStringList documentClasses();

// A picture: a white image painted on with a black pen.
class PictureDocument : public OleDocument {
public:
    PictureDocument();
    QString className() const override { return QStringLiteral("Paint.Picture"); }
    QString kindName() const override { return QStringLiteral("画像"); }
    QSize naturalSize() const override { return m_image.size(); }
    void paint(QPainter& p, const QRectF& target) const override;
    void paintIcon(QPainter& p, const QRectF& target) const override;
    QWidget* createEditor(QWidget* parent) override;

    const QImage& image() const { return m_image; }
    // One stroke of the pen through `points` (image pixels); raises `changed` once.
    void stroke(const QList<QPointF>& points);

private:
    QImage m_image;
};

// A bar chart: three series over four categories, edited in its grid.
class ChartDocument : public OleDocument {
public:
    static constexpr int Rows = 3, Columns = 4;
    ChartDocument();
    QString className() const override { return QStringLiteral("MSGRAPH"); }
    QString kindName() const override { return QStringLiteral("グラフ"); }
    QSize naturalSize() const override { return { 240, 160 }; }
    void paint(QPainter& p, const QRectF& target) const override;
    void paintIcon(QPainter& p, const QRectF& target) const override;
    QWidget* createEditor(QWidget* parent) override;

    double value(int row, int column) const { return m_values.at(size_t(row)).at(size_t(column)); }
    // A value typed into the grid. Text that is no number is refused with an information box and
    // the old value stays; returns whether the value was taken.
    bool enter(int row, int column, const QString& text);
    static QString rowName(int row);
    static QString columnName(int column);

private:
    std::array<std::array<double, Columns>, Rows> m_values;
};

} // namespace vb
