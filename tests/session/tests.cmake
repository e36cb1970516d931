# The session test describes a document as the reader and writer tests do.
if(TARGET test_session)
  target_include_directories(test_session PRIVATE ${CMAKE_SOURCE_DIR}/tests/files)
endif()
