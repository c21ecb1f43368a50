# cmake -DGROFF=... -DPAGE=conics.1 -DTEXT=conics.txt -P manual_text.cmake:
# the manual page as plain ASCII text with Windows line ends, for readers
# without man.
execute_process(
  COMMAND ${GROFF} -man -Tascii -P-cbou ${PAGE}
  OUTPUT_VARIABLE text
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "groff could not render ${PAGE}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")
