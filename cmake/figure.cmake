# conics-figure: a scene as a labelled SVG. Built from the scene geometry
# only (no GL, no drawing files), through a small library of those sources.
add_library(conics_geometry STATIC
  src/scene_parameters.cpp
  src/dialogue.cpp
  src/scenes/ellipse_geometry.cpp
  src/scenes/hyperbola_geometry.cpp
  src/scenes/parabola_geometry.cpp
  src/scenes/ray_lines.cpp
)
target_include_directories(conics_geometry PUBLIC src)

add_executable(conics-figure
  src/figure/figure_main.cpp
  src/figure/arguments.cpp
  src/figure/help_text.cpp
  src/figure/scene_model.cpp
  src/figure/plot_frame.cpp
  src/figure/axis_ticks.cpp
  src/figure/titles.cpp
  src/figure/number_text.cpp
  src/figure/label_placer.cpp
  src/figure/svg_writer.cpp
  src/figure/svg_page.cpp
  src/figure/svg_axes.cpp
  src/figure/svg_labels.cpp
  src/figure/output_file.cpp
)
target_compile_definitions(conics-figure PRIVATE
                           CONICS_VERSION="${PROJECT_VERSION}")
target_link_libraries(conics-figure PRIVATE conics_geometry)
