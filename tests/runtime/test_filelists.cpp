// The drive, folder and file lists: what they show of the sample tree, the events a user's
// actions and assignments in code raise, and the paths and patterns they refuse.
#include "accessibletree.h"
#include "controls.h"
#include "filelists.h"
#include "form.h"
#include "sampletree.h"
#include "testsupport.h"

#include "ole.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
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
        , Dir(this, "Dir")
        , File(this, "File")
    {
        setWindowWidth(9000);
        setWindowHeight(7000);
        Scale(0, 0, 600, 400);
        Other.move(10, 10, 100, 30);
        Drive.move(10, 60, 200, 30);
        Dir.move(220, 10, 170, 300);
        File.move(400, 10, 170, 300);
        for (Control* c : std::initializer_list<Control*> { &Other, &Drive, &Dir, &File })
            watch(*c, log);
    }
    CommandButton Other;
    DriveListBox Drive;
    DirListBox Dir;
    FileListBox File;
    QStringList log;
};

} // namespace

class FileListsTest : public QObject, public testing::ShownForm<ListsForm> {
    Q_OBJECT
private slots:
    void init()
    {
        tree = std::make_unique<testing::SampleTree>();
        previous = fs::setVolumes(std::make_shared<TestVolumes>(tree->root()));
        QVERIFY(open());
        form->Other.SetFocus();
        form->log.clear();
        clearShownErrors();
    }
    void cleanup()
    {
        close();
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

    // What the folder and file lists show of the sample tree at start, and their indexes.
    void folderAndFileEntries()
    {
        DirListBox& d = form->Dir;
        const auto up = fs::ancestors(fs::nativePath(tree->root()));
        QCOMPARE(d.path(), tree->root());
        QCOMPARE(d.listCount(), 3);
        QCOMPARE(d.list(0), tree->path("a"));
        QCOMPARE(d.list(2), tree->path("c"));
        QCOMPARE(d.list(3), QString());
        QCOMPARE(d.list(-1), tree->root());
        QCOMPARE(d.list(-int(up.size())), QStringLiteral("/"));
        QCOMPARE(d.list(-int(up.size()) - 1), QString());
        QCOMPARE(d.listIndex(), -1);
        d.setListIndex(-2);
        QCOMPARE(form->log, QStringList { "Dir.Click" });
        QCOMPARE(d.listIndex(), -2);
        for (int refused : { 3, -int(up.size()) - 1 }) {
            QVERIFY(!raiseGuarded([&] { d.setListIndex(refused); }));
            QCOMPARE(shownErrors().back().number, int(ErrInvalidProperty));
        }
        QCOMPARE(d.listIndex(), -2);

        FileListBox& f = form->File;
        QCOMPARE(f.path(), tree->root());
        QCOMPARE(f.pattern(), QStringLiteral("*.*"));
        QCOMPARE(f.listCount(), 3);
        QCOMPARE(f.list(0), QStringLiteral("one.txt"));
        QCOMPARE(f.listIndex(), -1);
        QCOMPARE(f.fileName(), QString());
        f.setListIndex(2);
        QCOMPARE(f.fileName(), QStringLiteral("two.txt"));
    }

    // The order of the events a user's mouse and keys raise on the lists, and a selection in code.
    void listInput_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("click an entry of a list without the focus")
            << QStringList {} << QStringList { "click File two.txt" }
            << QStringList { "File.MouseDown", "Other.Validate", "Other.LostFocus", "File.GotFocus", "File.Click", "File.MouseUp" };
        QTest::newRow("click the selected entry again")
            << QStringList { "focus File", "code File 1" } << QStringList { "click File three.dat" }
            << QStringList { "File.MouseDown", "File.Click", "File.MouseUp" };
        QTest::newRow("double click on a file")
            << QStringList { "focus File" } << QStringList { "dblclick File one.txt" }
            << QStringList { "File.MouseDown", "File.Click", "File.MouseUp", "File.DblClick", "File.MouseUp" };
        QTest::newRow("double click on a folder opens it")
            << QStringList { "focus Dir" } << QStringList { "dblclick Dir b" }
            << QStringList { "Dir.MouseDown", "Dir.Click", "Dir.MouseUp", "Dir.MouseDown", "Dir.Change", "Dir.MouseUp" };
        QTest::newRow("Enter opens the selected folder")
            << QStringList { "focus Dir", "code Dir 0" } << QStringList { "key Dir enter" }
            << QStringList { "Dir.KeyDown(13)", "Dir.KeyPress(13)", "Dir.Change", "Dir.KeyUp(13)" };
        QTest::newRow("an arrow key moves the selection")
            << QStringList { "focus File", "code File 0" } << QStringList { "key File down" }
            << QStringList { "File.KeyDown(40)", "File.Click", "File.KeyUp(40)" };
        QTest::newRow("a letter selects by its first character")
            << QStringList { "focus File" } << QStringList { "key File t" }
            << QStringList { "File.KeyDown(84)", "File.KeyPress(116)", "File.Click", "File.KeyUp(84)" };
        QTest::newRow("ListIndex in code")
            << QStringList {} << QStringList { "code File 1", "code Dir -1" } << QStringList { "File.Click", "Dir.Click" };
    }
    void listInput()
    {
        QFETCH(QStringList, setup);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, expected);
        for (const QString& a : setup)
            act(a);
        form->log.clear();
        for (const QString& a : actions)
            act(a);
        QCOMPARE(form->log, expected);
        QCOMPARE(shownErrors().size(), size_t(0));
    }

    void openedFolders()
    {
        act("focus Dir");
        act("dblclick Dir b");
        QCOMPARE(form->Dir.path(), tree->path("b"));
        QCOMPARE(form->Dir.listIndex(), -1);
        QCOMPARE(form->Dir.listCount(), 0);
        // Up again through an ancestor.
        act("dblclick Dir folders");
        QCOMPARE(form->Dir.path(), tree->root());
        QCOMPARE(form->Dir.listCount(), 3);

        // A folder gone since it was listed: the error box, the list read again, no Change.
        QVERIFY(QDir(tree->path("c")).removeRecursively());
        form->log.clear();
        act("dblclick Dir c");
        QCOMPARE(form->log, (QStringList { "Dir.MouseDown", "Dir.Click", "Dir.MouseUp", "Dir.MouseDown", "Dir.MouseUp" }));
        QCOMPARE(shownErrors().size(), size_t(1));
        QCOMPARE(shownErrors()[0].number, int(ErrPathNotFound));
        QCOMPARE(form->Dir.path(), tree->root());
        QCOMPARE(form->Dir.listCount(), 2);
    }

    // A folder of the system: the folder list offers only folders (links to folders too), each of
    // which opens, through the name's own bytes where the name is no UTF-8 (shown with U+FFFD) or
    // holds a line break; the file list offers the regular files, its names shown the same way.
    void systemEntries()
    {
        tree->addSystemEntries();
        DirListBox& d = form->Dir;
        d.setPath(".");
        QStringList folders;
        for (int i = 0; i < d.listCount(); ++i)
            folders << d.list(i);
        QCOMPARE(folders, (QStringList { tree->path("a"), tree->path("b"), tree->path("c"), tree->path(u"dir\uFFFD"_qs),
                                         tree->path("linkdir"), tree->path("two\nlines") }));
        act("focus Dir");
        form->log.clear();
        act(u"dblclick Dir dir\uFFFD"_qs);
        QCOMPARE(form->log.filter(".Change"), QStringList { "Dir.Change" });
        QCOMPARE(d.path(), tree->path(u"dir\uFFFD"_qs));
        QCOMPARE(d.listCount(), 0);
        act("dblclick Dir folders");
        act(u"click Dir two\uFFFDlines"_qs);
        form->log.clear();
        act("key Dir enter");
        QCOMPARE(form->log.filter(".Change"), QStringList { "Dir.Change" });
        QCOMPARE(d.path(), tree->path("two\nlines"));
        QCOMPARE(d.list(-1), tree->path("two\nlines"));
        QCOMPARE(shownErrors().size(), size_t(0));

        FileListBox& f = form->File;
        f.setPath(".");
        QStringList files;
        for (int i = 0; i < f.listCount(); ++i)
            files << f.list(i);
        QCOMPARE(files, (QStringList { u"file\uFFFD.txt"_qs, "linkfile", "one.txt", "three.dat", "two.txt" }));
        f.setListIndex(0);
        QCOMPARE(f.fileName(), u"file\uFFFD.txt"_qs);
    }

    // Path and Pattern assigned in code: an accepted value, the same one too, re-lists and raises
    // its event inside the assignment; a refused one raises its error and changes nothing.
    void pathAndPattern_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("error");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("relative path") << "Path" << "a" << 0 << QStringList { "x.txt" };
        QTest::newRow("the same path") << "Path" << "." << 0 << QStringList { "one.txt", "three.dat", "two.txt" };
        QTest::newRow("a hidden folder, named") << "Path" << ".hid" << 0 << QStringList { "h.txt" };
        QTest::newRow("path with CR LF") << "Path" << "a\r\n" << 76 << QStringList {};
        QTest::newRow("missing folder") << "Path" << "nope" << 76 << QStringList {};
        QTest::newRow("a file") << "Path" << "one.txt" << 76 << QStringList {};
        QTest::newRow("upper-case pattern") << "Pattern" << "*.TXT" << 0 << QStringList { "one.txt", "two.txt" };
        QTest::newRow("two patterns") << "Pattern" << "*.txt;*.dat" << 0 << QStringList { "one.txt", "three.dat", "two.txt" };
        QTest::newRow("one character") << "Pattern" << "?ne.*" << 0 << QStringList { "one.txt" };
        QTest::newRow("empty pattern") << "Pattern" << "" << 0 << QStringList { "one.txt", "three.dat", "two.txt" };
        QTest::newRow("the same pattern") << "Pattern" << "*.*" << 0 << QStringList { "one.txt", "three.dat", "two.txt" };
        QTest::newRow("pattern with a slash") << "Pattern" << "a/b" << 380 << QStringList {};
    }
    void pathAndPattern()
    {
        QFETCH(QString, property);
        QFETCH(QString, value);
        QFETCH(int, error);
        QFETCH(QStringList, files);
        value.replace("\\r", "\r").replace("\\n", "\n");
        FileListBox& f = form->File;
        f.setListIndex(0);
        form->log.clear();
        const bool done = raiseGuarded([&] { property == "Path" ? f.setPath(value) : f.setPattern(value); });
        QCOMPARE(done, error == 0);
        QStringList shown;
        for (int i = 0; i < f.listCount(); ++i)
            shown << f.list(i);
        if (error) {
            QCOMPARE(shownErrors().back().number, error);
            QVERIFY(form->log.isEmpty());
            QCOMPARE(f.path(), tree->root());
            QCOMPARE(f.pattern(), QStringLiteral("*.*"));
            QCOMPARE(f.listIndex(), 0);
            QCOMPARE(shown, (QStringList { "one.txt", "three.dat", "two.txt" }));
        } else {
            QCOMPARE(form->log, QStringList { "File." + property + "Change" });
            QCOMPARE(f.listIndex(), -1);
            QCOMPARE(shown, files);
        }
    }

    // OLEDragMode 1: the lists give the full path of their entry as text, never as files.
    void automaticDragData()
    {
        form->File.setListIndex(1);
        form->Dir.setListIndex(0);
        for (Control* c : std::initializer_list<Control*> { &form->File, &form->Dir, &form->Drive }) {
            DataObject data;
            int allowed = 0;
            QVERIFY(c->automaticOleData(data, allowed));
            QCOMPARE(data.formats(), std::set<int> { vbCFText });
            QCOMPARE(allowed, int(vbDropEffectCopy));
            const QString expected = c == &form->File ? tree->path("three.dat") : c == &form->Dir ? tree->path("a") : tree->root();
            QCOMPARE(data.GetData(vbCFText).toString(), expected);
        }
        form->File.setListIndex(-1);
        DataObject none;
        int allowed = 0;
        QVERIFY(!form->File.automaticOleData(none, allowed));
    }

    // Assistive technology reads the drive list as a combo box and the other two as lists, each
    // named by its control name.
    void accessibleRoleAndName()
    {
        const std::pair<Control*, QAccessible::Role> lists[] = {
            { &form->Drive, QAccessible::ComboBox }, { &form->Dir, QAccessible::List }, { &form->File, QAccessible::List } };
        for (const auto& [list, role] : lists) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list->widget());
            QVERIFY(a);
            QCOMPARE(a->role(), role);
            QCOMPARE(a->text(QAccessible::Name), list->displayName());
        }
        // The drive list also tells its current entry as its value and offers its entries, the
        // current one selected, with the action that opens them.
        const testing::SelectorReading r = testing::readSelector(form->Drive.widget());
        QCOMPARE(r.value, form->Drive.drive());
        QVERIFY(r.hasList);
        QStringList entries;
        for (int i = 0; i < form->Drive.listCount(); ++i)
            entries << form->Drive.list(i);
        QCOMPARE(r.entries, entries);
        QCOMPARE(r.selected, QList<int> { form->Drive.listIndex() });
        QVERIFY(r.actions.contains(QAccessibleActionInterface::showMenuAction()));
    }

    // The lists' viewports are theirs: the mouse over the items reaches the list's handlers.
    void viewportMouse()
    {
        int moves = 0;
        form->File.MouseMove = [&](int, int, Single, Single) { ++moves; };
        testing::move(view("File"), QPoint(5, 5));
        QCOMPARE(moves, 1);
        QVERIFY(!raiseGuarded([&] { form->File.setBackColor(0x01000000); }));
        QCOMPARE(shownErrors().back().number, int(ErrInvalidProperty));
        form->File.setBackColor(0x00E0E0E0);
        QCOMPARE(view("File")->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    }

private:
    QWidget* view(const QString& list) { return static_cast<QListWidget*>(testing::widget(form->widget(), list))->viewport(); }

    QPoint entryAt(const QString& list, const QString& text)
    {
        auto* w = static_cast<QListWidget*>(testing::widget(form->widget(), list));
        for (int i = 0; i < w->count(); ++i)
            if (w->item(i)->text().trimmed() == text)
                return w->visualItemRect(w->item(i)).center();
        qFatal("no entry %s", qPrintable(text));
    }

    // "focus NAME", "code NAME INDEX", "click NAME ENTRY", "dblclick NAME ENTRY", "key NAME KEY"
    void act(const QString& line)
    {
        const QStringList w = line.split(' ');
        Control* c = w[1] == "File" ? static_cast<Control*>(&form->File) : static_cast<Control*>(&form->Dir);
        if (w[0] == "focus") {
            c->SetFocus();
        } else if (w[0] == "code") {
            if (c == &form->File)
                form->File.setListIndex(w[2].toInt());
            else
                form->Dir.setListIndex(w[2].toInt());
        } else if (w[0] == "click") {
            testing::click(view(w[1]), entryAt(w[1], w[2]));
        } else if (w[0] == "dblclick") {
            testing::doubleClick(view(w[1]), entryAt(w[1], w[2]));
        } else if (w[0] == "key") {
            QWidget* target = testing::widget(form->widget(), w[1]);
            if (w[2] == "enter")
                testing::keyClick(target, Qt::Key_Return, {}, "\r");
            else if (w[2] == "down")
                testing::keyClick(target, Qt::Key_Down);
            else
                testing::keyClick(target, Qt::Key_A + (w[2][0].unicode() - 'a'), {}, w[2]);
        }
    }

    std::unique_ptr<testing::SampleTree> tree;
    std::shared_ptr<fs::Volumes> previous;
};

QTEST_MAIN(FileListsTest)
#include "test_filelists.moc"
