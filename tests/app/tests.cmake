# Editing, linking and selecting by keys and mouse under a window manager as
# well. The tests of the separately started program look for its window among
# the display's top-level windows, which a window manager puts in frames of
# its own: they run without one only.
nvt_add_wm_test(app_under_wm app "*:-RealProgram*")
# The program itself starts without a toolkit warning under a window manager,
# also when Help and About are opened.
add_test(NAME quiet_start COMMAND ${NVT_TEST_LAUNCHER} --wm ${CMAKE_SOURCE_DIR}/tests/app/check-quiet-start
         $<TARGET_FILE:norvantis> ${NVT_DATA_DIR}/tutorial.zyl)
set_tests_properties(quiet_start PROPERTIES ENVIRONMENT
  "FONTCONFIG_FILE=${CMAKE_BINARY_DIR}/test-fonts/fonts.conf")
# The real program's glyph test describes a document as the reader and writer
# tests do.
if(TARGET test_app)
  target_include_directories(test_app PRIVATE ${CMAKE_SOURCE_DIR}/tests/files)
endif()
