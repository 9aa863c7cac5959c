// The program folder: beside a writable executable, otherwise the user's own folder, filled
// from the installed files without touching what the user has changed.

#include "app/programfolder.h"
#include "testsupport.h"

#include <QTest>
#include <unistd.h>

namespace {

// A folder tree in which each test lays out the places it needs.
struct Tree {
    QTemporaryDir dir;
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

    // A portable copy whose folder the user may not write to (root may write anywhere).
    void readOnlyExecutableFolder() {
        if (geteuid() == 0) QSKIP("root may write to any folder");
        Tree t;
        t.file(QStringLiteral("bin/Userp.txt"));
        QFile::setPermissions(t.path(QStringLiteral("bin")), QFile::ReadOwner | QFile::ExeOwner);
        const QString bin = t.path(QStringLiteral("bin"));
        const ProgramFolderPlaces places{
            bin, QFileInfo(bin).isWritable(), {}, t.path(QStringLiteral("user"))};
        const ProgramFolderChoice c = chooseProgramFolder(places);
        QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(c.folder, places.userFolder);
        QCOMPARE(c.seedFrom, bin);
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "test_programfolder.moc"
