// Test entry point: pins the fonts, starts the toolkit once, runs GoogleTest.
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/debug.h>
#include <wx/init.h>
#include "app/nvtApp.h"
#include "nvtTestDialogs.h"
#include "nvtTestSupport.h"
#include "script/nvtFontManager.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0) return RUN_ALL_TESTS();

  setenv("FONTCONFIG_FILE", NVT_TEST_FONTCONFIG, 0);
  nvtTest::registerBundledFont();
  // The program's own application object, so that the toolkit starts as a
  // GUI and wxGetApp() answers; its OnInit is not run here.
  wxApp::SetInstance(new nvtApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
    return 2;
  }
  wxSetAssertHandler(nvtTest::failOnAssert);
  int rc = RUN_ALL_TESTS();
  nvtFontManager::release();
  if (wxTheApp) wxTheApp->OnExit();
  wxEntryCleanup();
  return rc;
}
