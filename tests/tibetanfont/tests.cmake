# The same test program once more without the bundled font: the program must
# then find no Tibetan font and show Tibetan in Wylie mode.
if(TARGET test_tibetanfont)
  add_test(NAME tibetanfont_without_bundled_font
           COMMAND ${NVT_TEST_LAUNCHER} $<TARGET_FILE:test_tibetanfont>
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(tibetanfont_without_bundled_font PROPERTIES ENVIRONMENT
    "FONTCONFIG_FILE=${CMAKE_BINARY_DIR}/test-fonts/fonts.conf;NVT_TEST_NO_BUNDLED_FONT=1")
endif()
# Share of the stack atoms of the fixture texts that find a key drawing the
# stack that the key names; the tool lists the keys left.
file(GLOB NVT_COVERAGE_TEXTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/tibetanfont/fixtures/*.act)
add_test(NAME tibetanfont_fixture_coverage
         COMMAND ${NVT_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/acip_coverage.py --min 99.95
                 --keys ${NVT_DATA_DIR}/tibetan_keys.tsv
                 ${NVT_DATA_DIR}/ACIP.kt ${NVT_COVERAGE_TEXTS})
