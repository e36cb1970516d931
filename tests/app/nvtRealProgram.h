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
    nvtTest::waitFor("the program to end", [&] { return !wxProcess::Exists(pid); });
    if (wxProcess::Exists(pid)) wxKill(pid, wxSIGKILL, nullptr, wxKILL_CHILDREN);
  }
  // Types a key with the pointer over the program's window.
  static void type(int key, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator sim;
    sim.MouseMove(300, 300);
    wxMilliSleep(50);
    sim.Char(key, modifiers);
  }
};

}  // namespace nvtAppTest
