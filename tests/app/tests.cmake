# Editing, linking and selecting by keys and mouse under a window manager as
# well. The tests of the separately started program look for its window among
# the display's top-level windows, which a window manager puts in frames of
# its own: they run without one only.
nvt_add_wm_test(app_under_wm app "*:-RealProgram*")
