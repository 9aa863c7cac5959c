#pragma once
// What the headless commands print: standard output checked, the toolkit's chatter left out.

#include <QByteArray>

// Writes the bytes to standard output. ExitOk, or ExitUnwritable after a message on
// standard error when they could not all be written (a full disk, a closed terminal).
int writeStandardOutput(const QByteArray& bytes);

// From now on the toolkit's own warnings are not printed; only a fatal error still is.
void silenceToolkitMessages();
