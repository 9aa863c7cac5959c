#pragma once
// Windows-1252, the code page of every file the program reads and writes.

#include <QByteArray>
#include <QString>
#include <QStringView>

QString decodeCp1252(const QByteArray& bytes);
QString decodeCp1252(const char* bytes, qsizetype n);
// Characters without a Windows-1252 code are written as "?".
QByteArray encodeCp1252(const QString& text);
// The same into `out`, which has room for text.size() bytes; returns the end of what was
// written (never more bytes than characters).
char* encodeCp1252(QStringView text, char* out);
// True when the character has a Windows-1252 code, so a file keeps it.
bool isCp1252(QChar c);

// Why the bytes are no Windows-1252 text (a NUL byte as UTF-16 has them, text in UTF-8, a
// byte without a character in Windows-1252), or empty when they are.
QString cp1252Problem(const QByteArray& bytes);
