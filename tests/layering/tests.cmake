# The layering test itself: on a tree with an upward include and a toolkit
# include in the dictionary it must name both.
add_test(NAME layering_refuses_upward_includes
         COMMAND ${CMAKE_SOURCE_DIR}/tests/common/check-layers
                 ${CMAKE_SOURCE_DIR}/tests/layering/fixtures/src)
set_tests_properties(layering_refuses_upward_includes PROPERTIES PASS_REGULAR_EXPRESSION
  "model/nvtUpward.h:4:#include \"view/nvtTextWindow.h\".*dictionary/nvtToolkit.h:4:#include <wx/string.h>")
