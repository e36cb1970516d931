# The frame's keys, dialogs and layout under a window manager as well.
nvt_add_wm_test(frame_under_wm frame "*")
