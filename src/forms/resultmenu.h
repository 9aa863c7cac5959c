#pragma once
// The main window's "Datei" entries beyond the report: the results as CSV for spreadsheets,
// the pipe sizing and the valve setting list.

class QMenu;
class QWidget;
class Windows;

void addResultEntries(QMenu* file, Windows& windows, QWidget* mainWindow);

// "Export &CSV...": recalculates the network and writes its results to a CSV file the user
// chooses, whole or not at all (a failure is logged under "Select/FExport-").
void exportCsv(Windows& windows, QWidget* parent);
