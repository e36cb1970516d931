# Umbrella target for all generated installation data; other parts add to it.
add_custom_target(nvt_data ALL)
add_dependencies(norvantis nvt_data)
