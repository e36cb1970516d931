# One libFuzzer program per reader of files that come from outside: hypertext
# documents, ACIP texts, kerning tables and dictionaries. scripts/fuzz runs each
# for a bounded time on its corpus in tests/.
add_library(nvtfuzzsupport STATIC ${CMAKE_SOURCE_DIR}/fuzz/nvtFuzzSupport.cpp)
target_link_libraries(nvtfuzzsupport PUBLIC nvtcore)
foreach(name zyl acip kerning dictionary)
  add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/fuzz_${name}.cpp)
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
  target_link_libraries(fuzz_${name} PRIVATE nvtfuzzsupport)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endforeach()
