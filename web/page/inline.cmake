# Writes the page as one self-contained file: the template with its style
# sheets and scripts put inline, in the order given, so that the page loads
# nothing else (it works from file:// and offline). Run with cmake -P:
#   -DTEMPLATE=index.html -DOUT=conics.html -DCOPY=index.html
#   -DSTYLES=a.css|b.css -DSCRIPTS=a.js|b.js|conics.js
# The template holds the markers @STYLES@ and @SCRIPTS@.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" styles "${STYLES}")
string(REPLACE "|" ";" scripts "${SCRIPTS}")

set(style_text "")
foreach(file IN LISTS styles)
  file(READ "${file}" text)
  string(APPEND style_text "<style>\n${text}</style>\n")
endforeach()

set(script_text "")
foreach(file IN LISTS scripts)
  file(READ "${file}" text)
  # A script's text ends at the first "</script"; none may hold one.
  string(FIND "${text}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${file} holds </script and cannot be put inline")
  endif()
  string(APPEND script_text "<script>\n${text}\n</script>\n")
endforeach()

file(READ "${TEMPLATE}" page)
string(REPLACE "@STYLES@" "${style_text}" page "${page}")
string(REPLACE "@SCRIPTS@" "${script_text}" page "${page}")
file(WRITE "${OUT}" "${page}")
if(COPY)
  file(WRITE "${COPY}" "${page}")
endif()
