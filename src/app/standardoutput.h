#pragma once
// What the headless commands print: standard output checked, the toolkit's chatter left out.

#include <QByteArray>

// Writes the bytes to standard output. ExitOk, or ExitUnwritable after a message on
// standard error when they could not all be written (a full disk, a closed terminal).
int writeStandardOutput(const QByteArray& bytes);

// Saves an output file whole (saveWholeFile). ExitOk, or ExitUnwritable after the failure's
// message on standard error, the old file left as it was.
int saveOutputFile(const QString& path, const QByteArray& bytes);

// From now on the toolkit's own warnings are not printed; only a fatal error still is.
void silenceToolkitMessages();
