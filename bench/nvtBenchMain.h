// Common entry point of the benchmarks: pins the fonts, registers the bundled
// Tibetan font (unless NVT_BENCH_NO_BUNDLED_FONT is set), starts the toolkit.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <wx/app.h>
#include <wx/init.h>
#include "app/nvtApp.h"
#include "script/nvtBundledFont.h"
#include "script/nvtFontManager.h"

inline int nvtBenchMain(int argc, char** argv) {
  setenv("FONTCONFIG_FILE", NVT_BENCH_FONTCONFIG, 0);
  if (!std::getenv("NVT_BENCH_NO_BUNDLED_FONT")) nvtBundledFont::registerFontIn(NVT_BENCH_DATA_DIR);
  wxApp::SetInstance(new nvtApp);
  if (!wxEntryStart(argc, argv)) return 2;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  nvtFontManager::release();
  wxEntryCleanup();
  return 0;
}
