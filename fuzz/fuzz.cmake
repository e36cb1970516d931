# One libFuzzer program per reader of files that come from outside: hypertext
# documents, ACIP texts, kerning tables and dictionaries, and one of the writer
# against the reader (roundtrip). scripts/fuzz runs each for a bounded time on
# its corpus in tests/. The readers stack Tibetan with the built "ACIP.kt".
add_library(nvtfuzzsupport STATIC ${CMAKE_SOURCE_DIR}/fuzz/nvtFuzzSupport.cpp)
target_compile_options(nvtfuzzsupport PRIVATE ${NVT_WARNINGS})
target_link_libraries(nvtfuzzsupport PUBLIC nvtcore)
# The description of a document that the reader and writer tests use.
target_include_directories(nvtfuzzsupport PRIVATE ${CMAKE_SOURCE_DIR}/tests/files)
target_compile_definitions(nvtfuzzsupport PRIVATE NVT_FUZZ_KERNING_TABLE="${NVT_DATA_DIR}/ACIP.kt")
add_dependencies(nvtfuzzsupport nvt_tibetan_font)
foreach(name zyl roundtrip acip kerning dictionary)
  add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/fuzz_${name}.cpp)
  target_compile_options(fuzz_${name} PRIVATE ${NVT_WARNINGS})
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
  target_link_libraries(fuzz_${name} PRIVATE nvtfuzzsupport)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endforeach()
# The targets that read into a text window make it before their first input.
foreach(name zyl roundtrip acip kerning)
  target_sources(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz/nvtFuzzWindowStart.cpp)
endforeach()
