// Shared set-up of the fuzz targets: a private folder, files written from the
// input, a toolkit with one text window for the document readers, and the
// document of that window as text.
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
// Starts the toolkit and makes a text window in a frame, once, with the
// kerning table "ACIP.kt" loaded as the program loads it.
nvtTextWindow& textWindow();
// The document of the window as text: each atom with its kind, letters,
// glyph codes (of a Tibetan atom), language and size class (a paragraph end
// as the two line breaks it reads back as), then each hyperlink's blocks with
// their flags (blocks that cover no atom left out).
std::string describe(nvtTextWindow& win);
// The letters of the document, then the glyph codes of its Tibetan spaces and
// punctuation at their letter offsets: what stays when stacks read back split.
std::string describeSpaces(nvtTextWindow& win);

}  // namespace nvtFuzz
