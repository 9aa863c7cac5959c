#pragma once
// Results for spreadsheets: CSV as LibreOffice Calc and Excel open it with a German locale
// without asking (UTF-8 with byte-order mark, ";" between fields, CR LF, the regional decimal
// sign, texts in double quotes). Numbers carry a fixed number of decimals per column; the
// header row names each column's unit.

#include "calc/networksummary.h"
#include "calc/recalc.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QStringList>

struct Project;

namespace calc {

// The decimal sign of the user's regional format.
QChar regionalDecimalSign();

// One row per section of every strang in use, then one per strang (its totals), with the
// messages of the calculation that gave `messages`.
QByteArray sectionResultsCsv(const Project& p, const QList<CalcMessage>& messages, QChar decimal);

// Every circuit of the network (summarizeNetwork), the index circuit marked.
QByteArray circuitsCsv(const NetworkSummary& sum, QChar decimal);

// Every control valve of the network (summarizeNetwork), those of the index circuit marked.
QByteArray valveListCsv(const NetworkSummary& sum, QChar decimal);

// The hint or warning a fixed valve's authority calls for; empty when none.
QString authorityNote(const ValveRow& r);

// The valve list as text lines for the screen, the paper and a .txt file: a title, the
// summary, a header and one line per valve, numbers in the user's regional format.
QStringList valveListText(const Project& p, const NetworkSummary& sum);

} // namespace calc
