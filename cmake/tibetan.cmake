# Our own 8-bit TibetanMachine font and the kerning table "ACIP.kt", built from
# data/tibetan_font_table.tsv and glyphs of Debian's Tibetan Machine Uni.
find_program(NVT_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT NVT_FONT_PYTHON)
  find_program(NVT_FONT_PYTHON python3)
endif()
set(NVT_TMU_FONT /usr/share/fonts/truetype/tibetan-machine/TibetanMachineUni.ttf
    CACHE FILEPATH "Tibetan Machine Uni, the source of the TibetanMachine glyphs")

set(NVT_TIBETAN_OUTPUTS
  ${NVT_DATA_DIR}/TibetanMachine.ttf
  ${NVT_DATA_DIR}/ACIP.kt
  ${NVT_DATA_DIR}/tibetan_keys.tsv)
add_custom_command(
  OUTPUT ${NVT_TIBETAN_OUTPUTS}
  COMMAND ${NVT_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/make_tibetan_font.py
          --table ${CMAKE_SOURCE_DIR}/data/tibetan_font_table.tsv
          --compound ${CMAKE_SOURCE_DIR}/data/tibetan_compound_keys.tsv
          --font ${NVT_TMU_FONT}
          --out-font ${NVT_DATA_DIR}/TibetanMachine.ttf
          --out-kt ${NVT_DATA_DIR}/ACIP.kt
          --out-keys ${NVT_DATA_DIR}/tibetan_keys.tsv
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_tibetan_font.py
          ${CMAKE_SOURCE_DIR}/tools/tibetan_acip.py
          ${CMAKE_SOURCE_DIR}/data/tibetan_font_table.tsv
          ${CMAKE_SOURCE_DIR}/data/tibetan_compound_keys.tsv
  COMMENT "Building TibetanMachine.ttf and ACIP.kt"
  VERBATIM)
add_custom_target(nvt_tibetan_font DEPENDS ${NVT_TIBETAN_OUTPUTS})
add_dependencies(nvt_data nvt_tibetan_font)
