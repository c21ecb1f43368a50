# What `cmake --install` and the Debian package put on a Debian or Ubuntu
# machine: the programs, their manual pages (gzipped), the desktop entry that
# starts the program in a terminal, and the licence and changelog under
# share/doc/conics, written as a Debian package wants them.
include(GNUInstallDirs)

set(CONICS_MAINTAINER "conics developers <maintainer@conics.invalid>"
    CACHE STRING
    "Maintainer named in the Debian package and its changelog: whoever builds and hands out the package")

set(docs_out ${CMAKE_CURRENT_BINARY_DIR}/docs)
configure_file(packaging/changelog.in ${docs_out}/changelog @ONLY)
configure_file(packaging/copyright.in ${docs_out}/copyright @ONLY)
file(READ LICENSE licence_text)
file(APPEND ${docs_out}/copyright "${licence_text}")

# gzip -n leaves out the name and time stamp, so the files do not change
# from one build to the next. Each program has its page, docs/PROGRAM.1.
set(manual_pages)
foreach(program IN LISTS CONICS_PROGRAMS)
  add_custom_command(
    OUTPUT ${docs_out}/${program}.1.gz
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/docs/${program}.1
            > ${docs_out}/${program}.1.gz
    DEPENDS docs/${program}.1
    COMMENT "Compressing the manual page ${program}(1)")
  list(APPEND manual_pages ${docs_out}/${program}.1.gz)
endforeach()
add_custom_command(
  OUTPUT ${docs_out}/changelog.gz
  COMMAND gzip -9nc ${docs_out}/changelog > ${docs_out}/changelog.gz
  DEPENDS ${docs_out}/changelog
  COMMENT "Compressing the changelog")
add_custom_target(compressed_docs ALL
                  DEPENDS ${manual_pages} ${docs_out}/changelog.gz)

install(TARGETS ${CONICS_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/conics.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${docs_out}/copyright ${docs_out}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
