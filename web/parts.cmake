# The web layer's parts that call no GL: what the page is told (the camera's
# view, the questions, the strike point, the overlay and its names, the
# trace's rays, the JSON), the explorer's dialogue runs and the desktop's
# number reading, the screen-space line geometry, and the printed figure
# (conics-figure's own drawing, from its command line). The web build links
# them into the page's program; the desktop build compiles them natively
# for the unit tests, under the sanitizers too.
set(WEB_PARTS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(WEB_PARTS
  ${WEB_PARTS_DIR}/canvas_view.cpp
  ${WEB_PARTS_DIR}/desktop_numbers.cpp
  ${WEB_PARTS_DIR}/explore_rules.cpp
  ${WEB_PARTS_DIR}/figure_sheet.cpp
  ${WEB_PARTS_DIR}/json_writer.cpp
  ${WEB_PARTS_DIR}/kept_rays.cpp
  ${WEB_PARTS_DIR}/label_places.cpp
  ${WEB_PARTS_DIR}/line_raster.cpp
  ${WEB_PARTS_DIR}/overlay.cpp
  ${WEB_PARTS_DIR}/page_state.cpp
  ${WEB_PARTS_DIR}/questions.cpp
  ${WEB_PARTS_DIR}/strike.cpp
)
# The web layer's unit tests, each a table of cases with its own main.
set(WEB_UNIT_TESTS
  desktop_numbers
  explore_rules
  figure_sheet
  line_raster
  page_model
)
