// The sheet program: the stand-in for the spreadsheet that the lessons start and link to.
#include "frontdoor.h"
#include "sheetwindow.h"
#include "spreadsheet.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sheet"));

    auto window = std::make_unique<sheet::SheetWindow>();
    const auto served = window->serve(vb::link::SpreadsheetApplication);
    if (served == vb::link::LinkServer::ListenResult::AlreadyServed) {
        // One sheet program at a time: bring the running one forward and leave it the stage.
        window.reset();
        sheet::FrontDoor::knock(vb::link::SpreadsheetApplication, 3000);
        return 0;
    }
    std::unique_ptr<sheet::FrontDoor> door;
    if (served == vb::link::LinkServer::ListenResult::Listening) {
        door = std::make_unique<sheet::FrontDoor>(vb::link::SpreadsheetApplication);
        door->knocked = [w = window.get()] { w->comeForward(); };
    }
    window->show();
    window->raise();
    window->activateWindow();
    const int rc = app.exec();
    door.reset();
    window.reset();
    return rc;
}
