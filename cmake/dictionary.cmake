# Tibetan-English dictionary: tibengdict_ZOTL/tibengdict_ZOTL.wrd and .def,
# built beside the executable from the word list in data/dictionary.
set(NVT_PYTHON /usr/bin/python3)
set(NVT_DICT_TOOL ${CMAKE_SOURCE_DIR}/tools/make_dictionary.py)
file(GLOB NVT_DICT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/dictionary/*.txt)
set(NVT_DICT_OUT ${NVT_DATA_DIR}/tibengdict_ZOTL)
add_custom_command(
  OUTPUT ${NVT_DICT_OUT}/tibengdict_ZOTL.wrd ${NVT_DICT_OUT}/tibengdict_ZOTL.def
  COMMAND ${NVT_PYTHON} ${NVT_DICT_TOOL} --out ${NVT_DATA_DIR} --name tibengdict_ZOTL
          ${NVT_DICT_SOURCES}
  DEPENDS ${NVT_DICT_TOOL} ${NVT_DICT_SOURCES}
  COMMENT "Building the Tibetan-English dictionary"
  VERBATIM)
add_custom_target(nvt_dictionary_data
  DEPENDS ${NVT_DICT_OUT}/tibengdict_ZOTL.wrd ${NVT_DICT_OUT}/tibengdict_ZOTL.def)
add_dependencies(nvt_data nvt_dictionary_data)
