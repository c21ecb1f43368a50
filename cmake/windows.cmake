# Windows: the programs linked statically against a static freeglut, so they
# need only Windows' own DLLs, and `cpack` packs them into
# conics-<version>-win64.zip with a README for Windows users, the manual
# page as text and the licence texts. Built with the toolchain file
# cmake/mingw-w64-x86_64.cmake (scripts/windows does it all).

# freeglut's static library wants FREEGLUT_STATIC wherever its header is
# read, and links against Windows' multimedia timer and GDI.
set_property(TARGET GLUT::GLUT APPEND PROPERTY
             INTERFACE_COMPILE_DEFINITIONS FREEGLUT_STATIC)
set_property(TARGET GLUT::GLUT APPEND PROPERTY
             INTERFACE_LINK_LIBRARIES winmm gdi32)
# The program's own code includes GL/glut.h but links no GL library.
target_include_directories(conics_core PUBLIC
  $<TARGET_PROPERTY:GLUT::GLUT,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(conics_core PUBLIC FREEGLUT_STATIC)
foreach(program IN LISTS CONICS_PROGRAMS)
  target_link_options(${program} PRIVATE -static)
endforeach()
# conics.exe sets its drawing window's title from the UTF-16 command line
# (CommandLineToArgvW) and puts a console of its own beside the window.
target_sources(conics PRIVATE src/window/console_window.cpp)
target_link_libraries(conics PRIVATE shell32)
# conics-figure reads its UTF-16 command line (CommandLineToArgvW).
target_link_libraries(conics-figure PRIVATE shell32)

# freeglut's licence travels with every binary that contains it.
get_filename_component(glut_prefix ${GLUT_INCLUDE_DIR} DIRECTORY)
find_file(FREEGLUT_LICENSE COPYING
  PATHS ${glut_prefix}/share/doc/freeglut ${glut_prefix}/share/licenses/freeglut
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  DOC "freeglut's licence text (COPYING), packed into the zip")
if(NOT FREEGLUT_LICENSE)
  message(FATAL_ERROR "freeglut's licence text (COPYING) was not found "
          "next to ${GLUT_INCLUDE_DIR}: set FREEGLUT_LICENSE to it")
endif()

# So do the notices of the mingw-w64 runtime, part of which (ZPL 2.1 and
# others) is linked into every program; Debian's mingw-w64 package lists them.
find_file(MINGW_RUNTIME_LICENSE copyright
  PATHS /usr/share/doc/mingw-w64-x86-64-dev
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  DOC "the mingw-w64 runtime's licence notices, packed into the zip")
if(NOT MINGW_RUNTIME_LICENSE)
  message(FATAL_ERROR "the mingw-w64 runtime's licence notices were not "
          "found: set MINGW_RUNTIME_LICENSE to them")
endif()

# The text files of the zip, with Windows line ends.
set(zip_out ${CMAKE_CURRENT_BINARY_DIR}/zip)
function(windows_text from to)
  file(READ ${from} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${to} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${from})
endfunction()
configure_file(packaging/README-windows.txt ${zip_out}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
windows_text(LICENSE ${zip_out}/LICENSE.txt)
windows_text(${FREEGLUT_LICENSE} ${zip_out}/LICENSE-freeglut.txt)
windows_text(${MINGW_RUNTIME_LICENSE} ${zip_out}/LICENSE-mingw-w64.txt)
find_program(GROFF groff REQUIRED)
set(manual_texts)
foreach(program IN LISTS CONICS_PROGRAMS)
  add_custom_command(
    OUTPUT ${zip_out}/${program}.txt
    COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF}
            -DPAGE=${PROJECT_SOURCE_DIR}/docs/${program}.1
            -DTEXT=${zip_out}/${program}.txt
            -P ${PROJECT_SOURCE_DIR}/cmake/manual_text.cmake
    DEPENDS docs/${program}.1 cmake/manual_text.cmake
    COMMENT "Writing the manual page ${program}(1) as text")
  list(APPEND manual_texts ${zip_out}/${program}.txt)
endforeach()
add_custom_target(manual_text ALL DEPENDS ${manual_texts})

# The zip: one folder conics-<version>-win64 with everything side by side.
install(TARGETS ${CONICS_PROGRAMS} RUNTIME DESTINATION .)
install(FILES ${zip_out}/README.txt ${manual_texts}
              ${zip_out}/LICENSE.txt ${zip_out}/LICENSE-freeglut.txt
              ${zip_out}/LICENSE-mingw-w64.txt
        DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME conics)
set(CPACK_PACKAGE_VENDOR "conics developers")
set(CPACK_PACKAGE_FILE_NAME conics-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
