// The console dialogue that picks the curve and fills the scene record.
#ifndef CONICS_DIALOGUE_H
#define CONICS_DIALOGUE_H

// Asks on standard output, reads standard input with >>, fills `scene`.
void runDialogue();

// The ray angle in whole degrees 0..359: truncated toward zero, reduced
// modulo 360, a negative remainder moved up by 360.
float normaliseAngle(float degrees);

// The strike fraction as stored: a negative one times -1, any other (-0
// and NaN too) as typed.
float storedFraction(float fraction);

#endif
