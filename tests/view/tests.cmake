# The editing tests read the pointer's shape back from the X server.
if(TARGET test_view)
  target_link_libraries(test_view PRIVATE Xfixes)
endif()
