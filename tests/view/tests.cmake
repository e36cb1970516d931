# The editing tests read the pointer's shape back from the X server.
if(TARGET test_view)
  target_link_libraries(test_view PRIVATE Xfixes)
endif()
# The key and mouse map under a window manager as well.
nvt_add_wm_test(view_under_wm view "*")
