// The program folder: beside a writable executable, otherwise the user's own folder, filled
// from the installed files without touching what the user has changed.

#include "app/programfolder.h"
#include "testsupport.h"

#include <QTest>
#include <functional>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A folder tree in which each test lays out the places it needs.
struct Tree {
    QTemporaryDir dir;
    Tree() = default;
    explicit Tree(const QString& pattern) : dir(pattern) {}
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QString folder(const QString& name) const {
        QDir().mkpath(path(name));
        return path(name);
    }
    void file(const QString& name, const QByteArray& bytes = "x") const {
        QDir().mkpath(QFileInfo(path(name)).path());
        writeBytes(path(name), bytes);
    }
};

// The text `work` gives when run as the unprivileged `user`, in a child process: root may
// write to any folder, so what a user may not do is tried as one.
std::optional<QString> runAs(const passwd& user, const std::function<QString()>& work) {
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (setgroups(0, nullptr) != 0 || setgid(user.pw_gid) != 0 || setuid(user.pw_uid) != 0)
            _exit(1);
        const QByteArray said = work().toUtf8();
        const bool written =
            write(channel[1], said.constData(), size_t(said.size())) == said.size();
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    QByteArray said;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(said);
}

} // namespace

class TestProgramFolder : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void choice_data() {
        QTest::addColumn<bool>("exeHoldsFiles");
        QTest::addColumn<bool>("exeWritable");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("seedFrom");
        QTest::newRow("build folder or portable copy") << true << true << false << "bin"
                                                       << "";
        QTest::newRow("portable copy, read only") << true << false << false << "user"
                                                  << "bin";
        QTest::newRow("installed") << false << false << true << "user"
                                   << "share";
        // root may write to /usr/bin, but the files are not there.
        QTest::newRow("installed, started by root") << false << true << true << "user"
                                                    << "share";
        QTest::newRow("nothing anywhere") << false << false << false << "bin"
                                          << "";
    }
    void choice() {
        QFETCH(bool, exeHoldsFiles);
        QFETCH(bool, exeWritable);
        QFETCH(bool, installed);
        QFETCH(QString, folder);
        QFETCH(QString, seedFrom);
        Tree t;
        const ProgramFolderPlaces places{t.folder(QStringLiteral("bin")), exeWritable,
                                         t.folder(QStringLiteral("share")),
                                         t.path(QStringLiteral("user"))};
        if (exeHoldsFiles) t.file(QStringLiteral("bin/Userp.txt"));
        if (installed) t.file(QStringLiteral("share/Userp.txt"));
        const ProgramFolderChoice c = chooseProgramFolder(places);
        QCOMPARE(c.folder, t.path(folder));
        QCOMPARE(c.seedFrom, seedFrom.isEmpty() ? QString() : t.path(seedFrom));
        QVERIFY(!QFileInfo::exists(places.userFolder)); // choosing makes nothing
    }

    // First start: the folder is made and gets the program's files, writable by the user.
    // Later starts keep what the user changed and bring what is missing.
    void seedsAndKeepsUserFiles() {
        Tree t;
        for (const char* name : {"Userp.txt", "Fluid.txt", "a_Zeta.hlp", "4_Bild1-2.bmp",
                                 "V-Ventil.txt", "Fehlerp.txt", "kalvex", "examples/Heizung.kx"})
            t.file(QStringLiteral("share/") + QString::fromUtf8(name), "installed");
        QFile::setPermissions(t.path(QStringLiteral("share/Fluid.txt")),
                              QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        const ProgramFolderChoice c{t.path(QStringLiteral("home/.local/share/Kalvex-53")),
                                    t.path(QStringLiteral("share"))};

        QCOMPARE(prepareProgramFolder(c), c.folder);
        const QDir user(c.folder);
        QCOMPARE(
            user.entryList(QDir::Files, QDir::Name),
            (QStringList{"4_Bild1-2.bmp", "Fluid.txt", "Userp.txt", "V-Ventil.txt", "a_Zeta.hlp"}));
        QVERIFY(QFileInfo(user.filePath(QStringLiteral("Fluid.txt"))).permissions() &
                QFile::WriteOwner);

        writeBytes(user.filePath(QStringLiteral("Fluid.txt")), "edited");
        QFile::remove(user.filePath(QStringLiteral("a_Zeta.hlp")));
        QCOMPARE(prepareProgramFolder(c), c.folder);
        QCOMPARE(readBytes(user.filePath(QStringLiteral("Fluid.txt"))), QByteArray("edited"));
        QCOMPARE(readBytes(user.filePath(QStringLiteral("a_Zeta.hlp"))), QByteArray("installed"));
    }

    // Where no folder of the user's can be made, the installed files are still read.
    void unusableUserFolderFallsBackToTheSeed() {
        Tree t;
        t.file(QStringLiteral("share/Userp.txt"));
        t.file(QStringLiteral("home")); // a file where the folder should go
        const ProgramFolderChoice c{t.path(QStringLiteral("home/Kalvex-53")),
                                    t.path(QStringLiteral("share"))};
        QCOMPARE(prepareProgramFolder(c), c.seedFrom);
    }

    void folderAsItIsWithoutSeed() {
        Tree t;
        QCOMPARE(prepareProgramFolder({t.path(QStringLiteral("bin")), {}}),
                 t.path(QStringLiteral("bin")));
        QVERIFY(!QFileInfo::exists(t.path(QStringLiteral("bin"))));
    }

    // A portable copy whose folder the user may not write to. Under root the choice is made
    // as "nobody", in a tree under /tmp that user can walk through to the folder it owns.
    void readOnlyExecutableFolder() {
        const bool root = geteuid() == 0;
        const passwd* nobody = root ? getpwnam("nobody") : nullptr;
        if (root && !nobody) QSKIP("root may write to any folder, and there is no user nobody");
        Tree t = root ? Tree(QStringLiteral("/tmp/kalvex-test-XXXXXX")) : Tree();
        QVERIFY(t.dir.isValid());
        t.file(QStringLiteral("bin/Userp.txt"));
        const QString bin = t.path(QStringLiteral("bin"));
        const QString user = t.path(QStringLiteral("user"));
        if (root) {
            QFile::setPermissions(t.dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ExeOwner | QFile::ReadOther |
                                                    QFile::ExeOther);
            QVERIFY(chown(qPrintable(bin), nobody->pw_uid, gid_t(-1)) == 0);
        }
        QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner);
        const auto choose = [&] {
            const ProgramFolderChoice c =
                chooseProgramFolder({bin, QFileInfo(bin).isWritable(), {}, user});
            return c.folder + u'\n' + c.seedFrom;
        };
        const std::optional<QString> chosen = root ? runAs(*nobody, choose) : choose();
        QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(chosen, "the user nobody could not make the choice");
        QCOMPARE(*chosen, user + u'\n' + bin);
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "test_programfolder.moc"
