/*
 * Shows three worksheets as tabs of 1000 by 256 grids and answers the link server's conversations
 * about them. Topics pick a grid by sheetIndex, items pick a cell by parseCell, and R1C1's 1-based
 * numbers become the grid's 0-based rows and columns. Text sits in an item's text, while a poked
 * picture sits full-size under PictureRole with a scaled copy for display. The m_storing flag
 * separates stores made by link handlers from the user's own edits. Both kinds of change reach
 * advised links through m_server.itemChanged.
 */
#include "sheetwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace vb::link;

namespace sheet {

namespace {

// Keeps the unscaled picture apart from the DecorationRole copy, so links receive it at its own
// size.
constexpr int PictureRole = Qt::UserRole + 1;
constexpr int PictureRowHeight = 40;

// A value as the status line quotes it: one line, not too long.
QString quoted(const QString& text)
{
    QString t = text;
    // CRLF is replaced first so that it becomes one mark, not two.
    t.replace(QLatin1String("\r\n"), QStringLiteral("⏎")).replace(QLatin1Char('\r'), QStringLiteral("⏎"))
        .replace(QLatin1Char('\n'), QStringLiteral("⏎"));
    if (t.size() > 40)
        t = t.left(40) + QStringLiteral("…");
    return QStringLiteral("「%1」").arg(t);
}

} // namespace

SheetWindow::SheetWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_tabs(new QTabWidget(this))
{
    setWindowTitle(QStringLiteral("sheet"));
    for (int s = 0; s < SheetCount; ++s) {
        auto* grid = new QTableWidget(Rows, Columns, m_tabs);
        // Columns are numbered, as R1C1 notation counts them.
        QStringList columns;
        for (int c = 1; c <= Columns; ++c)
            columns << QString::number(c);
        grid->setHorizontalHeaderLabels(columns);
        grid->horizontalHeader()->setDefaultSectionSize(80);
        grid->setIconSize(QSize(PictureRowHeight - 4, PictureRowHeight - 4));
        grid->setCurrentCell(0, 0);
        // Each grid's lambda captures its own sheet index, so an edit is reported against its tab.
        connect(grid, &QTableWidget::itemChanged, this, [this, s](QTableWidgetItem* item) { userEdited(s, item); });
        m_tabs->addTab(grid, sheetName(s));
    }
    setCentralWidget(m_tabs);
    resize(720, 480);
    showStatus(QStringLiteral("準備ができました。"));
}

SheetWindow::~SheetWindow()
{
    // An editor still open commits its text while the grids go: that is no user's edit any more.
    for (int s = 0; s < SheetCount; ++s)
        grid(s)->disconnect(this);
    // Closing here also covers a window that is destroyed without a close event.
    m_server.close();
}

LinkServer::ListenResult SheetWindow::serve(const QString& application)
{
    const LinkServer::ListenResult r = m_server.listen(application);
    if (r == LinkServer::ListenResult::Listening) {
        setWindowTitle(QStringLiteral("sheet - %1").arg(application));
        showStatus(QStringLiteral("%1 としてリンクを待っています。").arg(application));
    } else if (r == LinkServer::ListenResult::Failed) {
        showStatus(QStringLiteral("リンクを受け付けられません: %1").arg(m_server.errorString()));
    }
    return r;
}

QString SheetWindow::sheetName(int sheet) const
{
    // Example: sheet 0 is "Sheet1", which matches what sheetIndex maps back to 0.
    return QStringLiteral("Sheet%1").arg(sheet + 1);
}

QTableWidget* SheetWindow::grid(int sheet) const
{
    // Tab index equals sheet index because the constructor adds the grids in order and nothing
    // reorders them.
    return qobject_cast<QTableWidget*>(m_tabs->widget(sheet));
}

QTableWidgetItem* SheetWindow::cellItem(int sheet, CellRef cell, bool create)
{
    QTableWidget* g = grid(sheet);
    // R1C1 counts from 1 and the grid from 0: R2C3 is row 1, column 2.
    QTableWidgetItem* item = g->item(cell.row - 1, cell.column - 1);
    if (!item && create) {
        item = new QTableWidgetItem;
        const bool was = m_storing;
        // The old value is restored, not cleared, so a caller that is already storing keeps its
        // guard.
        m_storing = true;
        g->setItem(cell.row - 1, cell.column - 1, item);
        m_storing = was;
    }
    return item;
}

QString SheetWindow::cellText(int sheet, CellRef cell) const
{
    const QTableWidgetItem* item = grid(sheet)->item(cell.row - 1, cell.column - 1);
    // An empty cell has no item and gives an empty string.
    return item ? item->text() : QString();
}

QImage SheetWindow::cellPicture(int sheet, CellRef cell) const
{
    const QTableWidgetItem* item = grid(sheet)->item(cell.row - 1, cell.column - 1);
    return item ? item->data(PictureRole).value<QImage>() : QImage();
}

QImage SheetWindow::linkPicture(int sheet, CellRef cell) const
{
    // A stored picture wins over the cell's text.
    if (QImage picture = cellPicture(sheet, cell); !picture.isNull())
        return picture;
    const QString text = cellText(sheet, cell);
    if (text.isEmpty())
        return {};
    // The text as the cell shows it: dark on white, with a small margin.
    const QFont font = grid(sheet)->font();
    const QFontMetrics metrics(font);
    // The large bounding box lets multi-line text lay out. Example: a 50×17 text box gives a 56×21
    // image, 3 px at left and right and 2 px at top and bottom.
    const QRect box = metrics.boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft | Qt::AlignTop, text);
    QImage image(box.width() + 6, box.height() + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(3, 2, box.width(), box.height()), Qt::AlignLeft | Qt::AlignTop, text);
    return image;
}

QString SheetWindow::statusText() const
{
    return statusBar()->currentMessage();
}

void SheetWindow::showStatus(const QString& text)
{
    statusBar()->showMessage(text);
}

void SheetWindow::comeForward()
{
    // A minimized window must be restored, because show alone leaves it minimized.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    showStatus(QStringLiteral("もう一度起動されたので、前に出ました。"));
}

void SheetWindow::userEdited(int sheet, QTableWidgetItem* item)
{
    // Stores made by poke or cellItem fire itemChanged too, and are not the user's.
    if (m_storing)
        return;
    // Example: the grid's item at row 0, column 0 is reported as R1C1.
    const CellRef cell { item->row() + 1, item->column() + 1 };
    showStatus(QStringLiteral("%1!%2 が %3 になりました。").arg(sheetName(sheet), cell.name(), quoted(item->text())));
    // Text links get the text, picture links a picture of it.
    m_server.itemChanged(sheetName(sheet), [cell](const QString& advised) {
        return parseCell(advised, Rows, Columns) == cell;
    });
}

bool SheetWindow::openConversation(const LinkConversation& c)
{
    const int s = sheetIndex(c.topic, SheetCount);
    // This is the only check of the topic. The other handlers index the grids by sheetIndex
    // without testing for -1.
    if (s < 0) {
        showStatus(QStringLiteral("トピック「%1」はありません (Sheet1 から Sheet%2 まで)。通信を断りました。").arg(c.topic).arg(SheetCount));
        return false;
    }
    showStatus(QStringLiteral("%1 との DDE 通信が始まりました。").arg(sheetName(s)));
    return true;
}

void SheetWindow::conversationClosed(const LinkConversation& c)
{
    showStatus(QStringLiteral("%1 との DDE 通信が終わりました。").arg(sheetName(sheetIndex(c.topic, SheetCount))));
}

LinkReply SheetWindow::request(const LinkConversation& c, const QString& item, LinkFormat format)
{
    const int s = sheetIndex(c.topic, SheetCount);
    // "Selection": the sheet's current cell, where [SELECT(...)] put it.
    if (item.compare(QLatin1String("Selection"), Qt::CaseInsensitive) == 0 && format == LinkFormat::Text) {
        const QTableWidget* g = grid(s);
        // currentRow and currentColumn are 0-based, so the grid's first cell answers "R1C1".
        return LinkReply::accept(LinkValue::ofText(CellRef { g->currentRow() + 1, g->currentColumn() + 1 }.name()));
    }
    QString why;
    const std::optional<CellRef> cell = parseCell(item, Rows, Columns, &why);
    if (!cell)
        return LinkReply::refuse(why);
    if (format == LinkFormat::Picture) {
        const QImage picture = linkPicture(s, *cell);
        if (picture.isNull())
            return LinkReply::refuse(QStringLiteral("%1 に図も文字もありません").arg(cell->name()));
        return LinkReply::accept(LinkValue::ofPicture(picture));
    }
    // An empty cell is accepted with empty text rather than refused.
    return LinkReply::accept(LinkValue::ofText(cellText(s, *cell)));
}

LinkReply SheetWindow::advise(const LinkConversation& c, const QString& item, int mode, LinkFormat format)
{
    const int s = sheetIndex(c.topic, SheetCount);
    QString why;
    const std::optional<CellRef> cell = parseCell(item, Rows, Columns, &why);
    if (!cell) {
        showStatus(QStringLiteral("リンクを断りました: %1").arg(why));
        return LinkReply::refuse(why);
    }
    showStatus(QStringLiteral("%1!%2 に%3リンクが張られました。")
                   .arg(sheetName(s), cell->name(), mode == LinkModeNotify ? QStringLiteral("通知") : QStringLiteral("自動")));
    if (format == LinkFormat::Picture) {
        // A picture link on an empty cell waits for a picture or a text.
        const QImage picture = linkPicture(s, *cell);
        // An empty value lets the link stand until the cell later gets a picture or text.
        return LinkReply::accept(picture.isNull() ? LinkValue {} : LinkValue::ofPicture(picture));
    }
    return LinkReply::accept(LinkValue::ofText(cellText(s, *cell)));
}

LinkReply SheetWindow::poke(const LinkConversation& c, const QString& item, const LinkValue& value)
{
    const int s = sheetIndex(c.topic, SheetCount);
    QString why;
    const std::optional<CellRef> cell = parseCell(item, Rows, Columns, &why);
    if (!cell) {
        showStatus(QStringLiteral("データを断りました: %1").arg(why));
        return LinkReply::refuse(why);
    }
    // Only text and pictures can be stored. Any other format, None included, is refused before a
    // cell item is created.
    if (value.format != LinkFormat::Text && value.format != LinkFormat::Picture)
        return LinkReply::refuse(QStringLiteral("データがありません"));
    QTableWidgetItem* cellItemPtr = cellItem(s, *cell, true);
    // The flag covers both branches because setText and setData each fire itemChanged. Otherwise
    // userEdited would report the poke as typing and notify links a second time.
    m_storing = true;
    if (value.format == LinkFormat::Text) {
        // Plain text, as it came: a leading "=" stays a character like any other.
        cellItemPtr->setText(value.text);
    } else {
        cellItemPtr->setData(PictureRole, value.picture);
        const QPixmap pixmap = QPixmap::fromImage(value.picture);
        // Example: a 100 px high picture is displayed at 36 px high, while a 30 px one is shown as
        // it is.
        cellItemPtr->setData(Qt::DecorationRole,
                             pixmap.height() > PictureRowHeight - 4 ? pixmap.scaledToHeight(PictureRowHeight - 4, Qt::SmoothTransformation) : pixmap);
        QTableWidget* g = grid(s);
        // The row grows to at least 40 px and never shrinks: a taller row the user set stays.
        g->setRowHeight(cell->row - 1, std::max(g->rowHeight(cell->row - 1), PictureRowHeight));
    }
    m_storing = false;
    if (value.format == LinkFormat::Text)
        showStatus(QStringLiteral("%1!%2 にデータ %3 を受け取りました。").arg(sheetName(s), cell->name(), quoted(value.text)));
    else
        showStatus(QStringLiteral("%1!%2 に図 (%3×%4) を受け取りました。")
                       .arg(sheetName(s), cell->name()).arg(value.picture.width()).arg(value.picture.height()));
    // The lambda keeps a copy of the cell, because the optional is local to this call.
    const CellRef changed = *cell;
    m_server.itemChanged(sheetName(s), [changed](const QString& advised) {
        return parseCell(advised, Rows, Columns) == changed;
    }, value.format == LinkFormat::Text ? LinkFormat::None : value.format);
    return LinkReply::accept();
}

LinkReply SheetWindow::execute(const LinkConversation& c, const QString& command)
{
    const int s = sheetIndex(c.topic, SheetCount);
    QString why;
    const std::optional<CellRef> cell = parseSelect(command, Rows, Columns, &why);
    if (!cell) {
        showStatus(QStringLiteral("コマンド %1 は実行できません: %2").arg(quoted(command), why));
        return LinkReply::refuse(why);
    }
    // Switches to the conversation's sheet first, so the cursor moves where the user can see it.
    m_tabs->setCurrentIndex(s);
    QTableWidget* g = grid(s);
    g->setCurrentCell(cell->row - 1, cell->column - 1);
    // scrollToItem needs an item, so an empty cell gets one, under cellItem's storing guard.
    g->scrollToItem(cellItem(s, *cell, true));
    showStatus(QStringLiteral("コマンド %1 を実行し、%2!%3 を選びました。").arg(command, sheetName(s), cell->name()));
    return LinkReply::accept();
}

void SheetWindow::closeEvent(QCloseEvent* e)
{
    // Every link learns that its conversation has ended.
    m_server.close();
    QMainWindow::closeEvent(e);
}

} // namespace sheet
