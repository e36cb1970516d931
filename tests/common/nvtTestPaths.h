// Where the tests find the built data and the sources; standard C++ only.
#pragma once

#include <string>

namespace nvtTest {

// Folder of the built installation data (beside the executable).
std::string dataPath();
// Folder of the project's sources.
std::string sourcePath();

}  // namespace nvtTest
