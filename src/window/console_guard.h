// Start-up guard for the console: the standard streams are made safe to
// use before anything else opens a file or a connection.
#ifndef CONICS_WINDOW_CONSOLE_GUARD_H
#define CONICS_WINDOW_CONSOLE_GUARD_H

// Reopens on the null device any of standard input, output and error that
// the program was started without, so the display connection never takes
// their place, and keeps a console reader that goes away from ending the
// program: a failed write only sets the stream's failure state. Call it
// first in main. On Windows neither can happen and it does nothing.
void guardConsole();

#endif
