// Included ahead of every source of the program in the web build (and
// only there). The GL calls that WebGL and emscripten's fixed-function
// emulation lack or get wrong go to gl_compat.cpp; glutMainLoop goes to
// platform.cpp, which tells the page that the dialogue is over. The
// layer's own files define CONICS_WEB_LAYER and see the real names. Each
// renamed call is one of support/gl_calls.def (tests/web_names_test.py).
#ifndef CONICS_WEB_NAMES_H
#define CONICS_WEB_NAMES_H

#ifndef CONICS_WEB_LAYER
#define glBegin webBegin
#define glEnd webEnd
#define glVertex3f webVertex3f
#define glColor3f webColor3f
#define glLineWidth webLineWidth
#define glEnable webEnable
#define glDisable webDisable
#define glHint webHint
#define glLineStipple webLineStipple
#define glNewList webNewList
#define glEndList webEndList
#define glCallList webCallList
#define gluPerspective webPerspective
#define gluLookAt webLookAt
#define glutMainLoop webMainLoop
#endif

#endif
