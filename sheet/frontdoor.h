#pragma once
// One sheet program at a time: the running one listens at a door of its own in the link
// directory; a second start knocks there, which brings the running one forward, and ends.
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

namespace sheet {

class FrontDoor : public QObject {
    Q_OBJECT
public:
    // Call only while holding the application's link name (so no other instance is listening).
    explicit FrontDoor(const QString& application, QObject* parent = nullptr);
    bool isOpen() const;
    std::function<void()> knocked;

    // From the second start: asks the running program to come forward. False when nobody answers.
    static bool knock(const QString& application, int waitMs);

private:
    QLocalServer* m_server;
};

} // namespace sheet
