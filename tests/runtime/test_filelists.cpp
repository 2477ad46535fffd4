// The drive, folder and file lists: what they show of the sample tree, the events a user's
// actions and assignments in code raise, and the paths and patterns they refuse.
#include "controls.h"
#include "filelists.h"
#include "form.h"
#include "sampletree.h"
#include "testsupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>

using namespace vb;

namespace {

// Drives of the test's own choosing: the root, a home, and the sample tree as a third drive.
class TestVolumes : public fs::Volumes {
public:
    explicit TestVolumes(QString sample) : m_sample(std::move(sample)) {}
    std::vector<fs::Volume> list() const override
    {
        return { { "/", "/" }, { "/nonexistent-home", "/nonexistent-home [ホーム]" }, { m_sample, m_sample + " [サンプル]" } };
    }

private:
    QString m_sample;
};

void watch(Control& c, QStringList& log)
{
    const QString n = c.displayName();
    c.Click = [&log, n] { log << n + ".Click"; };
    c.DblClick = [&log, n] { log << n + ".DblClick"; };
    c.GotFocus = [&log, n] { log << n + ".GotFocus"; };
    c.LostFocus = [&log, n] { log << n + ".LostFocus"; };
    c.Change = [&log, n] { log << n + ".Change"; };
    c.Scroll = [&log, n] { log << n + ".Scroll"; };
    c.PathChange = [&log, n] { log << n + ".PathChange"; };
    c.PatternChange = [&log, n] { log << n + ".PatternChange"; };
    c.Validate = [&log, n](bool&) { log << n + ".Validate"; };
    c.MouseDown = [&log, n](int, int, Single, Single) { log << n + ".MouseDown"; };
    c.MouseUp = [&log, n](int, int, Single, Single) { log << n + ".MouseUp"; };
    c.KeyDown = [&log, n](int& k, int) { log << QStringLiteral("%1.KeyDown(%2)").arg(n).arg(k); };
    c.KeyUp = [&log, n](int& k, int) { log << QStringLiteral("%1.KeyUp(%2)").arg(n).arg(k); };
    c.KeyPress = [&log, n](int& a) { log << QStringLiteral("%1.KeyPress(%2)").arg(n).arg(a); };
}

class ListsForm : public Form {
public:
    ListsForm()
        : Other(this, "Other")
        , Drive(this, "Drive")
    {
        setWindowWidth(9000);
        setWindowHeight(7000);
        Scale(0, 0, 600, 400);
        Other.move(10, 10, 100, 30);
        Drive.move(10, 60, 200, 30);
        watch(Other, log);
        watch(Drive, log);
    }
    CommandButton Other;
    DriveListBox Drive;
    QStringList log;
};

} // namespace

class FileListsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        tree = std::make_unique<testing::SampleTree>();
        previous = fs::setVolumes(std::make_shared<TestVolumes>(tree->root()));
        stand = std::make_unique<testing::Stand>();
        form = std::make_unique<ListsForm>();
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form->widget()));
        form->Other.SetFocus();
        form->log.clear();
        clearShownErrors();
    }
    void cleanup()
    {
        form.reset();
        stand.reset();
        fs::setVolumes(previous);
        tree.reset();
    }

    // The drives, the current folder's drive first selected, and Drive in code.
    void driveEntriesAndAssignment()
    {
        DriveListBox& d = form->Drive;
        QCOMPARE(d.listCount(), 3);
        QCOMPARE(d.list(1), QStringLiteral("/nonexistent-home [ホーム]"));
        QCOMPARE(d.listIndex(), 2);
        QCOMPARE(d.drive(), tree->root() + " [サンプル]");
        QCOMPARE(d.path(), tree->root());

        d.setDrive("/");
        QCOMPARE(form->log, QStringList { "Drive.Change" });
        QCOMPARE(d.listIndex(), 0);
        d.setDrive("/");
        QCOMPARE(form->log, QStringList { "Drive.Change" }); // the same drive again raises nothing
        d.setDrive(tree->path("a"));                          // a folder on a drive picks that drive
        QCOMPARE(d.listIndex(), 2);
        d.setDrive("/nonexistent-home [ホーム]");              // an entry's own text, even of a missing folder
        QCOMPARE(d.listIndex(), 1);

        form->log.clear();
        bool refused = !raiseGuarded([&] { d.setDrive("no such folder"); });
        QVERIFY(refused);
        QCOMPARE(shownErrors().back().number, int(ErrPathNotFound));
        QCOMPARE(d.listIndex(), 1);
        QVERIFY(form->log.isEmpty());
    }

    // A press gives the focus and opens the list: no mouse events, no Click. Keys on the closed list
    // move the choice: KeyDown, Change, KeyUp. The open list scrolls with Scroll alone.
    void driveUserInput()
    {
        QWidget* w = testing::widget(form->widget(), "Drive");
        testing::press(w);
        QCOMPARE(form->log, (QStringList { "Other.Validate", "Other.LostFocus", "Drive.GotFocus" }));
        testing::release(w);
        auto* combo = static_cast<QComboBox*>(w);
        combo->hidePopup();
        form->log.clear();

        testing::keyClick(w, Qt::Key_Up);
        QCOMPARE(form->log, (QStringList { "Drive.KeyDown(38)", "Drive.Change", "Drive.KeyUp(38)" }));
        QCOMPARE(form->Drive.listIndex(), 1);

        form->log.clear();
        combo->view()->verticalScrollBar()->setRange(0, 10);
        combo->view()->verticalScrollBar()->setValue(3);
        QCOMPARE(form->log, QStringList { "Drive.Scroll" });
    }

private:
    std::unique_ptr<testing::SampleTree> tree;
    std::shared_ptr<fs::Volumes> previous;
    std::unique_ptr<testing::Stand> stand;
    std::unique_ptr<ListsForm> form;
};

QTEST_MAIN(FileListsTest)
#include "test_filelists.moc"
