#pragma once
// The names of the program's windows: each window's object name, and the name under which
// the registry opens it.

#include <QString>

namespace windowName {

inline const QString frmSelect = QStringLiteral("frmSelect");
inline const QString frmBenutz = QStringLiteral("frmBenutz");
inline const QString frmBmp = QStringLiteral("frmBmp");
inline const QString frmGrafik = QStringLiteral("frmGrafik");
inline const QString frmGrundlagen = QStringLiteral("frmGrundlagen");
inline const QString frmHlp = QStringLiteral("frmHlp");
inline const QString frmKventil = QStringLiteral("frmKventil");
inline const QString frmMulti = QStringLiteral("frmMulti");
inline const QString frmObjekt = QStringLiteral("frmObjekt");
inline const QString frmPrint = QStringLiteral("frmPrint");
inline const QString frmStraenge = QStringLiteral("frmStraenge");
inline const QString frmStrang = QStringLiteral("frmStrang");
inline const QString frmTeilstr = QStringLiteral("frmTeilstr");
// Beyond the editing windows: pipe sizing and the valve setting list.
inline const QString frmDimension = QStringLiteral("frmDimension");
inline const QString frmVentile = QStringLiteral("frmVentile");

} // namespace windowName
