// Windows only: conics.exe's two windows. The drawing window's title is
// set in Unicode; the console that Explorer opens for conics.exe is put
// beside the drawing window and given the focus for the dialogue.
#ifndef CONICS_CONSOLE_WINDOW_H
#define CONICS_CONSOLE_WINDOW_H

// GLUT sets the drawing window's title from the narrow argv[0], whose
// code page has no room for a Cyrillic folder's letters: the title is set
// again from the UTF-16 command line, as it was typed or as Explorer gave
// it. Called once the drawing window exists, with its GL context current.
void setUnicodeTitle();

// When the program is alone on its console (started from Explorer, not
// from a console of the user's), the console window moves to the right of
// the drawing window, its top level with the drawing's, and takes the
// focus. Called once the drawing window exists, with its GL context
// current. Does nothing on a console shared with a shell.
void placeConsoleBesideDrawing();

// Once the dialogue is over, the drawing window takes the focus back for
// its keys, on a console of the program's own.
void focusDrawing();

#endif
