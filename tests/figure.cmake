# conics-figure's tests (label figure): the figures of the typical sessions
# and of a table of others, their captions against the real program's
# console under Xvfb, the bad command lines, -o FILE, help, the README's
# figures, the manual page.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(FIGURE_TEST ${CMAKE_CURRENT_SOURCE_DIR}/figure_test.py)
set(FIGURE_BINARY $<TARGET_FILE:conics-figure>)
add_test(NAME figure_figures
         COMMAND Python3::Interpreter ${FIGURE_TEST} figures ${FIGURE_BINARY})
add_test(NAME figure_console
         COMMAND Python3::Interpreter ${FIGURE_TEST} console ${FIGURE_BINARY}
                 $<TARGET_FILE:conics>)
add_test(NAME figure_errors
         COMMAND Python3::Interpreter ${FIGURE_TEST} errors ${FIGURE_BINARY})
add_test(NAME figure_output
         COMMAND Python3::Interpreter ${FIGURE_TEST} output ${FIGURE_BINARY})
add_test(NAME figure_help
         COMMAND Python3::Interpreter ${FIGURE_TEST} help ${FIGURE_BINARY}
                 ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR}/docs/conics-figure.1)
add_test(NAME figure_images
         COMMAND Python3::Interpreter ${FIGURE_TEST} images ${FIGURE_BINARY}
                 ${PROJECT_SOURCE_DIR}/docs/images)
add_test(NAME figure_man_page
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/man_page_test.sh
                 ${PROJECT_SOURCE_DIR}/docs/conics-figure.1 ${PROJECT_VERSION}
                 conics-figure NAME SYNOPSIS DESCRIPTION CURVES OPTIONS
                 "EXIT STATUS" EXAMPLES)
# The targets of -o (links, FIFOs, devices, read-only files, folders),
# signals during a write, and what reaches the terminal.
set(FIGURE_TARGET_TEST ${CMAKE_CURRENT_SOURCE_DIR}/figure_target_test.py)
foreach(part targets signals)
  add_test(NAME figure_${part}
           COMMAND Python3::Interpreter ${FIGURE_TARGET_TEST} ${part}
                   ${FIGURE_BINARY})
endforeach()
add_test(NAME figure_terminal
         COMMAND Python3::Interpreter ${FIGURE_TARGET_TEST} terminal
                 ${FIGURE_BINARY} $<TARGET_FILE:conics>)
set_tests_properties(figure_figures figure_console figure_errors
                     figure_output figure_help figure_images figure_man_page
                     figure_targets figure_signals figure_terminal
                     PROPERTIES LABELS figure TIMEOUT 300)
