# conics-figure's tests (label figure): one entry per case of the table in
# figure_case_test.py (the figure checked against the geometry, its caption
# against the real program's console under Xvfb), the bad command lines,
# the typeset captions, the paper sizes, Chromium's rendering and print,
# -o FILE, help, the README's figures, the manual page; each part is a
# figure_PART_test.py of its own.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(FIGURE_CASE_TEST ${CMAKE_CURRENT_SOURCE_DIR}/figure_case_test.py)
set(FIGURE_BINARY $<TARGET_FILE:conics-figure>)

# The cases, by their names in figure_case_test.py's table: the three typical
# sessions, tiny and huge sizes, the angles and sides, the circle, the
# fractions, a parabola that overflows the float arithmetic, the fans.
set(FIGURE_CASES
  ellipse
  hyperbola
  parabola
  ellipse-tiny
  ellipse-huge
  ellipse-angle-0
  ellipse-angle-90
  ellipse-angle-180
  ellipse-angle-270
  ellipse-angle-minus-30
  ellipse-angle-725
  ellipse-angle-30.9
  ellipse-circle
  ellipse-flat
  hyperbola-side-minus-1
  hyperbola-side-7
  hyperbola-fraction-negative
  hyperbola-fraction-0
  hyperbola-tiny
  hyperbola-huge
  ellipse-1e-8
  hyperbola-1e9
  parabola-float-overflow
  parabola-fraction-1
  parabola-fraction-0
  parabola-fraction-negative
  parabola-negative-p
  parabola-tiny
  parabola-huge
  ellipse-fan
  hyperbola-fan
  parabola-fan
  ellipse-fan-24
  hyperbola-fan-2
  parabola-fan-2
)
set(FIGURE_TESTS figure_cases)
foreach(case IN LISTS FIGURE_CASES)
  add_test(NAME figure.${case}
           COMMAND Python3::Interpreter ${FIGURE_CASE_TEST} case ${case}
                   ${FIGURE_BINARY} $<TARGET_FILE:conics>)
  list(APPEND FIGURE_TESTS figure.${case})
endforeach()
# The list above and the table agree: no case is left unregistered.
add_test(NAME figure_cases
         COMMAND Python3::Interpreter ${FIGURE_CASE_TEST} registered
                 ${FIGURE_CASES})

foreach(part typeset paper print errors output)
  add_test(NAME figure_${part}
           COMMAND Python3::Interpreter
                   ${CMAKE_CURRENT_SOURCE_DIR}/figure_${part}_test.py
                   ${FIGURE_BINARY})
endforeach()
add_test(NAME figure_help
         COMMAND Python3::Interpreter
                 ${CMAKE_CURRENT_SOURCE_DIR}/figure_help_test.py
                 ${FIGURE_BINARY} ${PROJECT_VERSION}
                 ${PROJECT_SOURCE_DIR}/docs/conics-figure.1)
# Each language's figures: its words in its letters, one drawing, and the
# console text of conics --jezik kept in each legend line.
add_test(NAME figure_languages
         COMMAND Python3::Interpreter
                 ${CMAKE_CURRENT_SOURCE_DIR}/figure_language_test.py
                 ${FIGURE_BINARY} $<TARGET_FILE:conics>)
add_test(NAME figure_images
         COMMAND Python3::Interpreter
                 ${CMAKE_CURRENT_SOURCE_DIR}/figure_images_test.py
                 ${FIGURE_BINARY} ${PROJECT_SOURCE_DIR}/docs/images)
add_test(NAME figure_man_page
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/man_page_test.sh
                 ${PROJECT_SOURCE_DIR}/docs/conics-figure.1 ${PROJECT_VERSION}
                 conics-figure NAME SYNOPSIS DESCRIPTION CURVES OPTIONS
                 "EXIT STATUS" EXAMPLES)
# conics-figure as on a file system without unnamed files: its temporary
# file is named from the start.
add_executable(conics-figure-named named_temporary_main.cpp)
target_link_libraries(conics-figure-named PRIVATE figure_program_main
                      conics_figure_parts)

# The targets of -o (links, FIFOs, devices, read-only files, folders),
# every signal that ends the program during a write, in both builds, the
# file size limit, and what reaches the terminal.
set(FIGURE_TARGET_TEST ${CMAKE_CURRENT_SOURCE_DIR}/figure_target_test.py)
add_test(NAME figure_targets
         COMMAND Python3::Interpreter ${FIGURE_TARGET_TEST} targets
                 ${FIGURE_BINARY})
add_test(NAME figure_signals
         COMMAND Python3::Interpreter ${FIGURE_TARGET_TEST} signals
                 ${FIGURE_BINARY} $<TARGET_FILE:conics-figure-named>)
# Races: another user swaps a link while -o writes through it (root only,
# skipped otherwise); 200 runs of each race here, any number by hand.
add_test(NAME figure_races
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/figure_race_test.py
                 ${FIGURE_BINARY} 200)
set_tests_properties(figure_races PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME figure_terminal
         COMMAND Python3::Interpreter ${FIGURE_TARGET_TEST} terminal
                 ${FIGURE_BINARY} $<TARGET_FILE:conics>)
# The worksheet: every scene of the sweep on A4 and A5, full and blank,
# laid out as a textbook's figure; sizes in print units.
set(FIGURE_SHEET_TEST ${CMAKE_CURRENT_SOURCE_DIR}/figure_sheet_test.py)
foreach(group ellipse hyperbola parabola)
  add_test(NAME figure_sheet_layout_${group}
           COMMAND Python3::Interpreter ${FIGURE_SHEET_TEST} layout ${group}
                   ${FIGURE_BINARY})
  list(APPEND FIGURE_TESTS figure_sheet_layout_${group})
endforeach()
# The captions of random scenes against the exact lines, 2 to 6 digits.
add_test(NAME figure_captions
         COMMAND Python3::Interpreter
                 ${CMAKE_CURRENT_SOURCE_DIR}/figure_caption_test.py
                 ${FIGURE_BINARY})
list(APPEND FIGURE_TESTS figure_captions)
add_test(NAME figure_sheet_sizes
         COMMAND Python3::Interpreter ${FIGURE_SHEET_TEST} sizes
                 ${FIGURE_BINARY})
list(APPEND FIGURE_TESTS figure_typeset figure_paper figure_print figure_sheet_sizes
     figure_errors figure_output figure_help figure_languages
     figure_images figure_man_page
     figure_targets figure_signals figure_races figure_terminal)
set_tests_properties(${FIGURE_TESTS} PROPERTIES LABELS figure TIMEOUT 300)
