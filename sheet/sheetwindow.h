#pragma once
// The sheet program's window: three worksheets of cells, serving them over links.
//
// Topics are the worksheets "Sheet1" to "Sheet3", items are cells in R1C1 notation. It answers
// requests with a cell's text (or its picture), stores pokes as plain text (never evaluated) and
// pictures at their cell, carries out [SELECT("RrCc")] by moving its cursor there, and refuses
// every other command. Automatic and notify links hear every change of their cell, the user's
// typing included. The status line says what arrived. Closing the window ends every conversation.
#include "cellref.h"
#include "linkserver.h"

#include <QMainWindow>

class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace sheet {

class SheetWindow : public QMainWindow, public vb::link::LinkSource {
    Q_OBJECT
public:
    static constexpr int SheetCount = 3;
    static constexpr int Rows = 1000;
    static constexpr int Columns = 256;

    explicit SheetWindow(QWidget* parent = nullptr);
    ~SheetWindow() override;

    // Takes the application name the lessons link to.
    vb::link::LinkServer::ListenResult serve(const QString& application);
    vb::link::LinkServer& server() { return m_server; }

    QTabWidget* tabs() const { return m_tabs; }
    QTableWidget* grid(int sheet) const;
    QString cellText(int sheet, CellRef cell) const;
    QImage cellPicture(int sheet, CellRef cell) const;
    // What a picture link on the cell receives: its picture, else a picture of its text, else none.
    QImage linkPicture(int sheet, CellRef cell) const;
    QString statusText() const;
    void showStatus(const QString& text);

    // Comes to the front, as a second start asks.
    void comeForward();

    // LinkSource
    bool openConversation(const vb::link::LinkConversation& c) override;
    void conversationClosed(const vb::link::LinkConversation& c) override;
    vb::link::LinkReply request(const vb::link::LinkConversation& c, const QString& item, vb::link::LinkFormat format) override;
    vb::link::LinkReply advise(const vb::link::LinkConversation& c, const QString& item, int mode, vb::link::LinkFormat format) override;
    vb::link::LinkReply poke(const vb::link::LinkConversation& c, const QString& item, const vb::link::LinkValue& value) override;
    vb::link::LinkReply execute(const vb::link::LinkConversation& c, const QString& command) override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QTableWidgetItem* cellItem(int sheet, CellRef cell, bool create);
    void userEdited(int sheet, QTableWidgetItem* item);
    QString sheetName(int sheet) const;

    QTabWidget* m_tabs;
    vb::link::LinkServer m_server { this };
    bool m_storing { false };  // a change that arrives over a link, not from the user
};

} // namespace sheet
