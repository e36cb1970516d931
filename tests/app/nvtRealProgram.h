// The real program in a process of its own, driven from the test's process:
// started, typed at with the pointer over its window, and ended.
#pragma once

#include <wx/process.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include "nvtAppTestUtil.h"

namespace nvtAppTest {

class RealProgram : public Fixture {
protected:
  // Starts the program on doc from the folder _dir; false when its window
  // did not come.
  bool startOn(const wxString& doc) {
    const wxString prog = nvtTest::dataDir() + "/norvantis";
    const wchar_t* argv[] = {prog.wc_str(), doc.wc_str(), nullptr};
    _pid = run(argv, _dir);
    return _pid > 0 && nvtTest::waitFor("the program's window", [&] { return windowTitled(saved(doc)); });
  }
  // The title of the program's window on doc, as saved.
  static wxString saved(const wxString& doc) { return doc + "  -  Norvantis"; }
  void TearDown() override {
    if (_pid > 0) stop(_pid);
    Fixture::TearDown();
  }

  // Starts argv in a process group of its own from the folder cwd; its pid.
  template <class Char>
  static long run(const Char* const* argv, const wxString& cwd) {
    wxExecuteEnv env;
    env.cwd = cwd;
    wxGetEnvMap(&env.env);
    return wxExecute(argv, wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, nullptr, &env);
  }
  // Ends the program, if it still runs, and waits for it.
  static void stop(long pid) {
    if (wxProcess::Exists(pid)) wxKill(pid, wxSIGTERM, nullptr, wxKILL_CHILDREN);
    EXPECT_TRUE(nvtTest::waitFor("the program to end", [&] { return !wxProcess::Exists(pid); }));
    if (wxProcess::Exists(pid)) wxKill(pid, wxSIGKILL, nullptr, wxKILL_CHILDREN);
  }
  // Types a key with the pointer over the program's window.
  static void type(int key, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator sim;
    sim.MouseMove(300, 300);
    wxMilliSleep(50);
    sim.Char(key, modifiers);
  }

  wxString _dir;
  long _pid = 0;  // the program started by startOn
};

}  // namespace nvtAppTest
