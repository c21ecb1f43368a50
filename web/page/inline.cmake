# Writes the page as one self-contained file: the template with its style
# sheets, its words and its scripts put inline, in the order given, so that
# the page loads nothing else (it works from file:// and offline). Run with
# cmake -P:
#   -DTEMPLATE=index.html -DOUT=conics.html -DCOPY=index.html
#   -DSTYLES=a.css|b.css -DSCRIPTS=a.js|b.js|conics.js
#   -DNODE=node -DTEXTS_TOOL=page_texts.js
# The template holds the markers @STYLES@, @TEXTS@ and @SCRIPTS@; the
# words are the JSON that the texts tool (web/page_texts.cpp, run under
# node) writes from the program's text table.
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

execute_process(COMMAND "${NODE}" "${TEXTS_TOOL}"
                OUTPUT_VARIABLE texts_json RESULT_VARIABLE texts_status)
if(NOT texts_status EQUAL 0 OR texts_json STREQUAL "")
  message(FATAL_ERROR "${TEXTS_TOOL} wrote no texts (status ${texts_status})")
endif()
string(FIND "${texts_json}" "</" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "the page's texts hold </ and cannot be put inline")
endif()
# Every key the page names (data-text="Key" and data-text-NAME="Key" in
# the template, 'PageKey' in the page's own scripts, beside the template)
# must be a page text of the table's first language.
file(READ "${TEMPLATE}" template_text)
string(REGEX MATCHALL "data-text(-[a-z-]+)?=\"[A-Za-z0-9]+\"" named
       "${template_text}")
get_filename_component(page_folder "${TEMPLATE}" DIRECTORY)
foreach(file IN LISTS scripts)
  get_filename_component(folder "${file}" DIRECTORY)
  if(NOT folder STREQUAL page_folder)
    continue() # the program itself
  endif()
  file(READ "${file}" text)
  string(REGEX MATCHALL "'Page[A-Z][A-Za-z0-9]*'" found "${text}")
  list(APPEND named ${found})
endforeach()
string(JSON first GET "${texts_json}" languages 0 code)
foreach(use IN LISTS named)
  if(use MATCHES "^data-text-keys=")
    continue() # the keys of the keyboard, not of the table
  endif()
  string(REGEX REPLACE ".*[\"']([A-Za-z0-9]+)[\"']$" "\\1" key "${use}")
  string(JSON value ERROR_VARIABLE missing GET "${texts_json}" texts
         "${first}" "${key}")
  if(missing)
    message(FATAL_ERROR "the page names the text ${key}, which the text "
            "table's ${first} does not have")
  endif()
endforeach()

set(texts_text "<script type=\"application/json\" id=\"conics-texts\">\n")
string(APPEND texts_text "${texts_json}</script>")

file(READ "${TEMPLATE}" page)
string(REPLACE "@TEXTS@" "${texts_text}" page "${page}")
string(REPLACE "@STYLES@" "${style_text}" page "${page}")
string(REPLACE "@SCRIPTS@" "${script_text}" page "${page}")
file(WRITE "${OUT}" "${page}")
if(COPY)
  file(WRITE "${COPY}" "${page}")
endif()
