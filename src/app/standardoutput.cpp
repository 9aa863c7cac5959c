/*
 * Writes command output to standard output or to a file, and mutes the toolkit's own messages
 * except fatal ones. Any failed write becomes one message on standard error and the ExitUnwritable
 * status.
 */
#include "standardoutput.h"

#include "exitstatus.h"
#include "files/errorlog.h"
#include "files/recordio.h"
#include "files/wholefile.h"

#include <QFile>
#include <QTextStream>
#include <cerrno>
#include <cstdio>

int writeStandardOutput(const QByteArray& bytes) {
    std::fflush(stdout); // nothing printed before may come after
    QFile out;
    // errno is cleared so that the message reports only an error from this open or write.
    errno = 0;
    // Descriptor 1 is used unbuffered and left open afterwards; a short write counts as a failure.
    if (out.open(1, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle) &&
        out.write(bytes) == bytes.size())
        return ExitOk;
    QTextStream(stderr) << "kalvex: Fehler beim Schreiben der Ausgabe: "
                        << fileErrorText(out, errno) << Qt::endl;
    return ExitUnwritable;
}

int saveOutputFile(const QString& path, const QByteArray& bytes) {
    const QString failure = saveWholeFile(path, bytes);
    if (failure.isEmpty()) return ExitOk;
    QTextStream(stderr) << visibleControls(failure) << Qt::endl;
    return ExitUnwritable;
}

void silenceToolkitMessages() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) QTextStream(stderr) << text << Qt::endl;
    });
}
