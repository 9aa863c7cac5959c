#pragma once
// Every caption, label and number of a window shows whole in the fonts this machine gives
// and at the desktop's scale. The forms place their controls at the sizes the original
// layout gave them, measured for other fonts; a control whose text needs more room grows
// into the free space beside it (to the right, or to the left for right-aligned text), and
// where there is none its font gets a little smaller.

class QWidget;

// The width a control's text needs, in pixels; 0 for a control whose text is not measured
// this way (word-wrapped labels, pictures, text boxes that scroll, lists).
double textNeed(const QWidget* w);

// Fits every control of `window` whose text does not show whole, as said above.
void showTextsWhole(QWidget* window);
