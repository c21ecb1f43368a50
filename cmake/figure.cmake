# conics-figure: a scene as a labelled SVG. Built from the scene geometry
# only (conics_geometry: no GL, no drawing files). Everything but main is
# one library, so that the unit tests and the fuzz target reach it too.
add_library(conics_figure STATIC
  src/figure/arguments.cpp
  src/figure/scene_model.cpp
  src/figure/plot_frame.cpp
  src/figure/number_text.cpp
  src/figure/labels.cpp
  src/figure/svg_page.cpp
  src/figure/svg_axes.cpp
  src/figure/svg_writer.cpp
  src/figure/output_file.cpp
)
target_compile_definitions(conics_figure PRIVATE
                           CONICS_VERSION="${PROJECT_VERSION}")
target_link_libraries(conics_figure PUBLIC conics_geometry)

add_executable(conics-figure src/figure/figure_main.cpp)
target_link_libraries(conics-figure PRIVATE conics_figure)
