#pragma once
// Windows-1252, the code page of every file the program reads and writes.

#include <QByteArray>
#include <QString>

QString decodeCp1252(const QByteArray& bytes);
// Characters without a Windows-1252 code are written as "?".
QByteArray encodeCp1252(const QString& text);
// True when the character has a Windows-1252 code, so a file keeps it.
bool isCp1252(QChar c);
