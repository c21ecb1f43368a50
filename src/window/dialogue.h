// The console dialogue that picks the curve and fills the scene record.
#ifndef CONICS_WINDOW_DIALOGUE_H
#define CONICS_WINDOW_DIALOGUE_H

// Asks on standard output, reads standard input with >>, fills `scene`.
void runDialogue();

#endif
