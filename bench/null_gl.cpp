// A GL, GLU and GLUT layer whose every function does nothing: linked
// instead of the real libraries, it leaves only the program's own work.
// Its functions are made from the list of the calls the program makes; one
// that returns a value returns 0.
#include <GL/glut.h>

namespace {

template <typename... A> void unused(A...) {}

} // namespace

extern "C" {

#define NULL_CALL(type, name, parameters, arguments)                         \
    type name parameters                                                     \
    {                                                                        \
        unused arguments;                                                    \
        return type();                                                       \
    }
#define GL_TRACED(code, byte, type, name, parameters, arguments, fake)       \
    NULL_CALL(type, name, parameters, arguments)
#define GL_UNTRACED(type, name, parameters, arguments, fake)                 \
    NULL_CALL(type, name, parameters, arguments)
#include "gl_calls.def"

} // extern "C"
