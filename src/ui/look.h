#pragma once
// The look of every window of the program, the same on every desktop: the Fusion style
// with one fixed light palette. The forms put their own light shades (white help lines,
// cyan focus, grey locked boxes, red and light-orange message lines) behind text that
// takes its colour from the palette; a dark desktop palette would put light text on them.
// With one palette for the whole application, text and background always come from the
// same source, Qt's own dialogs included.

class QPalette;

// The light palette every window and dialog of the program uses.
QPalette designedPalette();

// Sets the style and the palette for the whole application, over whatever the desktop's
// platform theme chose. Run before the first window is made; running it again changes
// nothing.
void useDesignedLook();
