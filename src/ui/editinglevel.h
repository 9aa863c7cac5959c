#pragma once
// What the three editing windows (strang overview, strang editor, section editor) share:
// the large grey digit of their level, message lines shown in the shade the calculation
// gave them, fixed-pitch lists with a column header standing over their text, and the
// form units their sizes are given in.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
struct MessageLine;

// Form units (1/1440 inch) to pixels at 96 dpi.
constexpr int twips(int units) {
    return units / 15;
}

// The outer size of a window counts its caption bar and borders; the layouts measure their
// controls from the outer height, the program from the inner one.
inline constexpr int kCaptionAndBorders = 38; // pixels
inline constexpr int kSideBorders = 8;

// The outer height of `window` in form units.
int outerHeightTwips(const QWidget* window);
// The inner height of a window whose outer height is `units` form units.
int innerHeight(int units);

// The level digit "1", "2" or "3", large, grey and bold, at the top right: its label ends
// at `right`.
QLabel* levelDigit(QWidget* window, const QString& digit, int right);

// The caption and shade of a message line: red for errors, light orange for warnings, the
// window's own background otherwise.
void showMessageLine(QLabel* label, const MessageLine& line);
// `act` runs when the user double-clicks `w` with the left button, at the point clicked
// (in w's coordinates). For labels and other controls that have no double click of their own.
void onDoubleClick(QWidget* w, std::function<void(QPoint at)> act);

// A two-line message label.
QLabel* messageLabel(QWidget* window, const QString& objectName, int x, int y, int w, int h);

// A list of fixed-pitch lines (Lucida Console 9 pt) that fits `columns` characters beside
// its scroll bar. Nothing is selected until the user selects a line.
QListWidget* fixedPitchList(QWidget* window, const QString& objectName, int x, int y, int columns,
                            int h);
// The width the list needs for `columns` characters and its scroll bar.
int fixedPitchListWidth(const QListWidget* list, int columns);

// Puts a header label over a list so that header column c stands over list column c + 1:
// it starts one character width right of the list's text.
void placeHeader(QLabel* header, const QListWidget* list, int y);

// Puts a line (a total line) under a list so that its text columns stand under the list's.
void placeUnderList(QLabel* line, const QListWidget* list, int y);

// The button turns cyan while it has the focus and takes the window's colour again when
// it loses it.
void cyanWhileFocused(QPushButton* button);

// Replaces the lines of a list, none selected. With `keepPlace` the list stays scrolled
// where it was, so that the user keeps the lines in view that they were working on.
void refill(QListWidget* list, const QStringList& lines, bool keepPlace = true);

// The number the line begins with (its first three characters), 0 for no line.
int lineNumber(const QListWidget* list, int row);
// The number of the selected line; 0 when no line is selected.
int selectedLineNumber(const QListWidget* list);
