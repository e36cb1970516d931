# Editing, linking and selecting by keys and mouse under a window manager as
# well. The tests of the separately started program look for its window among
# the display's top-level windows, which a window manager puts in frames of
# its own: they run without one only.
nvt_add_wm_test(app_under_wm app "*:-RealProgram*")
# The real program's glyph test describes a document as the reader and writer
# tests do.
if(TARGET test_app)
  target_include_directories(test_app PRIVATE ${CMAKE_SOURCE_DIR}/tests/files)
endif()
