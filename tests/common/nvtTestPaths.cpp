/*
 * Both folders come from build-time macros and are returned as strings.
 */
#include "nvtTestPaths.h"

namespace nvtTest {

std::string dataPath() { return NVT_TEST_DATA_DIR; }
std::string sourcePath() { return NVT_TEST_SOURCE_DIR; }

}  // namespace nvtTest
