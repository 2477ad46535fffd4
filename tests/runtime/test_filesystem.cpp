// The file system as the lists read it: which paths name a folder, which patterns match which
// names, what a folder lists, and where the drives come from.
#include "errors.h"
#include "filesystem.h"
#include "sampletree.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <unistd.h>

using namespace vb;

namespace {
// What a listing shows, and the bytes behind it.
QStringList shown(const std::vector<fs::Entry>& entries)
{
    QStringList out;
    for (const fs::Entry& e : entries)
        out << e.shown;
    return out;
}
QList<QByteArray> natives(const std::vector<fs::Entry>& entries)
{
    QList<QByteArray> out;
    for (const fs::Entry& e : entries)
        out << e.native;
    return out;
}

// The error number a call raised, 0 when none.
int errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}
} // namespace

class FileSystemTest : public QObject {
    Q_OBJECT
private slots:
    void folderPath_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // relative to the sample tree; "/..." absolute; "" refused
        QTest::newRow("relative") << "a" << "a";
        QTest::newRow("current") << "." << ".";
        QTest::newRow("up and down") << "a/../b/" << "b";
        QTest::newRow("backslashes") << "a\\..\\c" << "c";
        QTest::newRow("drive root") << "C:\\" << "/";
        QTest::newRow("drive alone") << "c:" << "/";
        QTest::newRow("CR LF after it") << "a\r\n" << "";
        QTest::newRow("line break inside") << "a\nb" << "";
        QTest::newRow("missing") << "nope" << "";
        QTest::newRow("a file") << "one.txt" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("missing on the drive") << "C:\\no such folder here" << "";
    }
    void folderPath()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        testing::SampleTree tree;
        QString got;
        const int error = errorOf([&] { got = fs::folderPath(text); });
        if (expected.isEmpty()) {
            QCOMPARE(error, int(ErrPathNotFound));
            QCOMPARE(RuntimeError::standardMessage(error), QStringLiteral("パスが見つかりません。"));
        } else {
            QCOMPARE(error, 0);
            QCOMPARE(got, expected.startsWith('/') ? expected : QDir::cleanPath(tree.path(expected)));
        }
    }

    void unreadableFolder()
    {
        if (geteuid() == 0)
            QSKIP("every folder is readable to the superuser");
        testing::SampleTree tree;
        QFile::setPermissions(tree.path("c"), QFileDevice::WriteOwner);
        QCOMPARE(errorOf([] { fs::folderPath("c"); }), int(ErrPathNotFound));
        QFile::setPermissions(tree.path("c"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void matches_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("match");
        QTest::newRow("*.* takes a dotless name") << "README" << "*.*" << true;
        QTest::newRow("* takes everything") << "one.txt" << "*" << true;
        QTest::newRow("empty reads as *.*") << "README" << "" << true;
        QTest::newRow("case does not count") << "one.txt" << "*.TXT" << true;
        QTest::newRow("? is one character") << "one.txt" << "?ne.*" << true;
        QTest::newRow("? is not none") << "ne.txt" << "?ne.*" << false;
        QTest::newRow("second of a list") << "three.dat" << "*.txt;*.dat" << true;
        QTest::newRow("none of a list") << "x.png" << "*.txt;*.dat" << false;
        QTest::newRow("extension is whole") << "x.txt" << "*.t" << false;
        QTest::newRow("last extension") << "a.tar.gz" << "*.gz" << true;
        QTest::newRow("stem.* takes the bare stem") << "x" << "x.*" << true;
        QTest::newRow("brackets are plain") << "[a].txt" << "[a].*" << true;
        QTest::newRow("only blanks and separators") << "one.txt" << " ; " << false;
    }
    void matches()
    {
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(bool, match);
        QCOMPARE(fs::matchesPattern(name, pattern), match);
    }

    void refusedPatterns()
    {
        for (const QString& p : { QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("*.txt\r\n"), QStringLiteral("\t") })
            QCOMPARE(errorOf([&] { fs::checkPattern(p); }), int(ErrInvalidProperty));
        for (const QString& p : { QStringLiteral(""), QStringLiteral("*.*"), QStringLiteral("*.txt;*.dat"), QStringLiteral("日本.*") })
            QCOMPARE(errorOf([&] { fs::checkPattern(p); }), 0);
    }

    void listings()
    {
        testing::SampleTree tree;
        QFile readme(tree.path("README"));
        QVERIFY(readme.open(QIODevice::WriteOnly));
        readme.close();
        QDir(tree.root()).mkdir("B2");
        // Folders: no "." names, no files, sorted without case; links to folders count.
        QVERIFY(QFile::link(tree.path("a"), tree.path("Linked")));
        const QByteArray root = fs::nativePath(tree.root());
        QCOMPARE(shown(fs::subfolders(root)),
                 (QStringList { tree.path("a"), tree.path("b"), tree.path("B2"), tree.path("c"), tree.path("Linked") }));
        QCOMPARE(shown(fs::files(root, "*.*")), (QStringList { "one.txt", "README", "three.dat", "two.txt" }));
        QCOMPARE(shown(fs::files(root, "*.TXT")), (QStringList { "one.txt", "two.txt" }));
        QCOMPARE(shown(fs::files(root, "?ne.*")), (QStringList { "one.txt" }));
        QCOMPARE(shown(fs::files(fs::nativePath(tree.path(".hid")), "*.*")), (QStringList { "h.txt" }));
        QCOMPARE(shown(fs::ancestors("/")), (QStringList { "/" }));
        QCOMPARE(shown(fs::ancestors("/x/y")), (QStringList { "/", "/x", "/x/y" }));
        QCOMPARE(fs::folderName("/x/y"), QStringLiteral("y"));
        QCOMPARE(fs::folderName("/"), QStringLiteral("/"));
    }

    // A folder of the system holds more than folders and files: only folders (and links to them)
    // are subfolders, only regular files (and links to them) are files; pipes, sockets, devices,
    // dangling links and loops are neither. Names that are no UTF-8 are listed with U+FFFD and keep
    // their own bytes; a name with a line break is listed as it is.
    void systemEntries()
    {
        testing::SampleTree tree;
        tree.addSystemEntries();
        const QByteArray root = fs::nativePath(tree.root());
        const std::vector<fs::Entry> folders = fs::subfolders(root);
        QCOMPARE(shown(folders), (QStringList { tree.path("a"), tree.path("b"), tree.path("c"), tree.path(u"dir\uFFFD"_qs),
                                                tree.path("linkdir"), tree.path("two\nlines") }));
        QCOMPARE(natives(folders)[3], root + "/dir\xE9");
        for (const fs::Entry& folder : folders)
            QVERIFY2(fs::readableFolder(folder.native), folder.native.constData());
        const std::vector<fs::Entry> names = fs::files(root, "*.*");
        QCOMPARE(shown(names), (QStringList { u"file\uFFFD.txt"_qs, "linkfile", "one.txt", "three.dat", "two.txt" }));
        QCOMPARE(natives(names)[0], QByteArray("file\xE9.txt"));
        QCOMPARE(shown(fs::files(root + "/two\nlines", "*.*")), QStringList { "in.txt" });
        QCOMPARE(fs::rowText("two\nlines"), u"two\uFFFDlines"_qs);
        // A line break typed or set in code is still refused.
        QCOMPARE(errorOf([] { fs::folderPath("two\nlines"); }), int(ErrPathNotFound));
    }

    void volumes()
    {
        const std::vector<fs::Volume> drives { { "/", "/" }, { "/home/u", "/home/u [ホーム]" }, { "/media/usb", "/media/usb [USB]" } };
        QCOMPARE(fs::volumeOf(drives, "/etc"), 0);
        QCOMPARE(fs::volumeOf(drives, "/home/u"), 1);
        QCOMPARE(fs::volumeOf(drives, "/home/u/docs"), 1);
        QCOMPARE(fs::volumeOf(drives, "/home/user2"), 0);
        QCOMPARE(fs::volumeOf(drives, "/media/usb/a"), 2);

        // The machine's own list: the root, then home, then only folders of real file systems.
        const auto own = fs::SystemVolumes().list();
        QVERIFY(own.size() >= 2 || QDir::homePath() == "/");
        QCOMPARE(own[0].text, QStringLiteral("/"));
        if (QDir::homePath() != "/")
            QCOMPARE(own[1].text, QDir::cleanPath(QDir::homePath()) + QStringLiteral(" [ホーム]"));
        for (const auto& v : own)
            QVERIFY2(QFileInfo(v.path).isDir(), qPrintable(v.path));
    }
};

QTEST_GUILESS_MAIN(FileSystemTest)
#include "test_filesystem.moc"
