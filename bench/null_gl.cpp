// A GL, GLU and GLUT layer whose every function does nothing: linked
// instead of the real libraries, it leaves only the program's own work.
#include <GL/glut.h>

extern "C" {

// ---- GL ----
void glBegin(GLenum) {}
void glEnd() {}
void glVertex3f(GLfloat, GLfloat, GLfloat) {}
void glColor3f(GLfloat, GLfloat, GLfloat) {}
void glClearColor(GLclampf, GLclampf, GLclampf, GLclampf) {}
void glClear(GLbitfield) {}
void glLineWidth(GLfloat) {}
void glPointSize(GLfloat) {}
void glLineStipple(GLint, GLushort) {}
void glEnable(GLenum) {}
void glDisable(GLenum) {}
void glHint(GLenum, GLenum) {}
void glBlendFunc(GLenum, GLenum) {}
void glViewport(GLint, GLint, GLsizei, GLsizei) {}
void glMatrixMode(GLenum) {}
void glLoadIdentity() {}
void glTranslatef(GLfloat, GLfloat, GLfloat) {}
void glPushMatrix() {}
void glPopMatrix() {}
void glNewList(GLuint, GLenum) {}
void glEndList() {}
void glCallList(GLuint) {}

// ---- GLU ----
void gluPerspective(GLdouble, GLdouble, GLdouble, GLdouble) {}
void gluLookAt(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble,
               GLdouble, GLdouble, GLdouble)
{
}

// ---- GLUT ----
void glutInit(int *, char **) {}
void glutInitDisplayMode(unsigned int) {}
void glutInitWindowSize(int, int) {}
void glutInitWindowPosition(int, int) {}
int glutCreateWindow(const char *) { return 1; }
void glutReshapeFunc(void (*)(int, int)) {}
void glutDisplayFunc(void (*)()) {}
void glutKeyboardFunc(void (*)(unsigned char, int, int)) {}
void glutPostRedisplay() {}
void glutSwapBuffers() {}
void glutMainLoop() {}

} // extern "C"
