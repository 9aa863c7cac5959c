// The project file's reader and writer driven by the records' descriptions against the ones
// they replace: every project file of the repository, the largest project, the same files
// under other version numbers, cut off after any line and with lines damaged, read by both
// to the same fields and the same failure, and written by both to the same bytes.

#include "calc/recalc.h"
#include "files/projectfile.h"
#include "largestproject.h"
#include "projectdiff.h"
#include "projectfilebefore.h"
#include "testsupport.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTest>
#include <random>

namespace {

QStringList projectFiles() {
    QStringList files;
    for (const char* dir : {"/examples", "/tests", "/fuzz"}) {
        QDirIterator it(QStringLiteral(KALVEX_SOURCE_DIR) + QLatin1String(dir),
                        {QStringLiteral("*.kx")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
    }
    files.sort();
    return files;
}

QList<QByteArray> linesOf(const QByteArray& bytes) {
    return bytes.split('\n');
}

} // namespace

class TestProjectFileBefore : public QObject {
    Q_OBJECT

    int compared_ = 0;

    // One file read and written both ways.
    void compare(const QByteArray& bytes, const QString& what) {
        TestSession a, b;
        a.expectNotice(QStringLiteral("Fehler beim Öffnen von "));
        const QString path = a.path(QStringLiteral("Probe.kx"));
        writeBytes(path, bytes);
        const bool readNew = ReadProject(a.s, path);
        QString failure;
        const bool readBefore = before::ReadProject(b.s, path, failure);
        QVERIFY2(readNew == readBefore, qPrintable(what));
        if (!readNew)
            QCOMPARE(a.notices, QStringList{QStringLiteral("Fehler beim Öffnen von ") + path +
                                            QStringLiteral(": ") + failure});
        QCOMPARE(a.s.Vline, b.s.Vline);
        ProjectDifferences d;
        d.withUnstored = true;
        d.session(a.s, b.s);
        QVERIFY2(d.lines.isEmpty(), qPrintable(what + u'\n' + d.lines.mid(0, 10).join(u'\n')));
        const QByteArray written = ProjectFileBytes(a.s);
        QVERIFY2(written == before::ProjectFileBytes(a.s), qPrintable(what));
        QVERIFY2(written == before::ProjectFileBytes(b.s), qPrintable(what));
        ++compared_;
    }

    void variants(const QByteArray& bytes, const QString& name, int cuts, int damaged) {
        compare(bytes, name);
        QList<QByteArray> lines = linesOf(bytes);
        // Other file versions: other tables, lines and rows.
        for (const char* v : {"-39", "-40", "-41", "-48", "-49", "-50", "-51", "-99"}) {
            QList<QByteArray> other = lines;
            other[0] = QByteArray("Kalvex") + v + "\r";
            compare(other.join('\n'), name + QLatin1String(v));
        }
        // Cut off after a line.
        const int n = int(lines.size());
        for (int k = 1; k < n; k += std::max(1, n / cuts))
            compare(lines.mid(0, k).join('\n'), QStringLiteral("%1 cut after %2").arg(name).arg(k));
        // A line replaced.
        static const char* kInstead[] = {"",      "x",     "0",      "-1",       "60",
                                         "121",   "1E400", "#TRUE#", "\"Text\"", "0,0",
                                         "1,2,3", "32768", "-0",     "nan",      "0.5,\"a\",7"};
        std::mt19937 rng(21);
        for (int k = 0; k < damaged; ++k) {
            QList<QByteArray> other = lines;
            const int at = int(rng() % quint32(n));
            const char* with = kInstead[rng() % std::size(kInstead)];
            other[at] = QByteArray(with) + "\r";
            compare(other.join('\n'),
                    QStringLiteral("%1 line %2 '%3'").arg(name).arg(at + 1).arg(with));
        }
    }

  private Q_SLOTS:
    void repositoryFiles() {
        const QStringList files = projectFiles();
        QVERIFY(files.size() >= 4);
        for (const QString& f : files) {
            variants(readBytes(f), QFileInfo(f).fileName(), 300, 300);
            if (QTest::currentTestFailed()) return;
        }
        qInfo("%d files compared", compared_);
    }

    void largestProject() {
        TestSession t;
        largest::buildLargest(t.s);
        calc::RecalcNetwork(t.s);
        variants(ProjectFileBytes(t.s), QStringLiteral("largest"), 30, 30);
    }
};

QTEST_GUILESS_MAIN(TestProjectFileBefore)
#include "test_projectfilebefore.moc"
