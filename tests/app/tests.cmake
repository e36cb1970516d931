# The application tests read the screen back from the X server.
if(TARGET test_app)
  target_link_libraries(test_app PRIVATE X11)
endif()
