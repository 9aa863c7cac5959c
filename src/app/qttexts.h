#pragma once
// Qt's own texts (file, print and font dialogs, the overwrite question, buttons, file error
// descriptions) in German, like the rest of the program, whatever the user's locale.

// Call once the application object exists. False when the translations are not installed;
// the program runs on with Qt's English texts then.
bool installGermanQtTexts();
