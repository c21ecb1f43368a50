# The Debian package (cpack -G DEB): what cmake/install.cmake installs, under
# /usr, with the dependencies that dpkg-shlibdeps reads off the binary's
# shared libraries (GL, GLU, GLUT and the C++ runtime).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME conics)
set(CPACK_PACKAGE_VENDOR "conics developers")
set(CPACK_PACKAGE_CONTACT "${CONICS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "reflective property of the ellipse, hyperbola and parabola")
set(CPACK_PACKAGE_DESCRIPTION
    "A teaching aid that shows the optical property of the conic sections.
A short console dialogue in Serbian picks the curve, its parameters and
where a ray from a focus strikes it; an OpenGL window then draws the curve,
the incident and the reflected ray, the foci and the tangent, asymptotes or
directrix, and every redraw writes the equations of the two rays.
conics-figure draws the same scenes as labelled SVG figures for print.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
