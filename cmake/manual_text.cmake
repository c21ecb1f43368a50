# cmake -DGROFF=... -DPAGE=conics.1 -DTEXT=conics.txt -P manual_text.cmake:
# the manual page as plain UTF-8 text with Windows line ends, for readers
# without man: its letters and signs as they are (α, °, ≤, ×), but the
# hyphens where a word breaks at a line's end plain ASCII, so that text
# copied from it reads as typed.
execute_process(
  COMMAND ${GROFF} -man -Tutf8 -P-cbou ${PAGE}
  OUTPUT_VARIABLE text
  ERROR_VARIABLE warnings
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "groff could not render ${PAGE}")
endif()
if(warnings)
  message(FATAL_ERROR "groff warned about ${PAGE}:\n${warnings}")
endif()
string(REPLACE "‐" "-" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")
