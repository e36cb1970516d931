// Shared set-up of the fuzz targets: a private folder, files written from the
// input, and a toolkit with one text window for the document readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class nvtTextWindow;

namespace nvtFuzz {

// A folder of this process's own, made at the first call; the working directory.
const std::string& workDir();
// Writes the bytes to path (relative to workDir()).
void writeFile(const std::string& path, const uint8_t* data, size_t size);
// Starts the toolkit and makes a text window in a frame, once.
nvtTextWindow& textWindow();

}  // namespace nvtFuzz
