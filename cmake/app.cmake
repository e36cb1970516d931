# The tutorial document, installed beside the executable.
set(NVT_TUTORIAL_OUT ${NVT_DATA_DIR}/tutorial.zyl)
add_custom_command(
  OUTPUT ${NVT_TUTORIAL_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/tutorial.zyl ${NVT_TUTORIAL_OUT}
  DEPENDS ${CMAKE_SOURCE_DIR}/data/tutorial.zyl
  COMMENT "Installing the tutorial"
  VERBATIM)
add_custom_target(nvt_tutorial_data DEPENDS ${NVT_TUTORIAL_OUT})
add_dependencies(nvt_data nvt_tutorial_data)
