// Helpers for driving the main frame: dialog expectations that record what
// the user was shown, and a fresh frame started the way the program starts.
#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include "app/nvtRootFrame.h"

// Dialog expectation failures become test failures instead of assertions.
class nvtGTestModalHook : public wxTestingModalHook {
public:
  nvtGTestModalHook(const char* file, int line, const char* func) : wxTestingModalHook(file, line, func) {}

protected:
  void ReportFailure(const wxString& msg) override { ADD_FAILURE() << msg.ToStdString(); }
  // An unexpected dialog is reported and then cancelled, never shown: a
  // modal dialog on the virtual display would wait for ever.
  int Enter(wxDialog* dlg) override {
    int answer = wxTestingModalHook::Enter(dlg);
    return answer == wxID_NONE ? wxID_CANCEL : answer;
  }
};

// Outside every expectation, any modal dialog fails the test and is cancelled.
class nvtNoDialogHook : public wxModalDialogHook {
protected:
  int Enter(wxDialog* dlg) override {
    ADD_FAILURE() << "unexpected dialog \"" << dlg->GetTitle().ToStdString() << "\"";
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};
#undef wxTEST_DIALOG_HOOK_CLASS
#define wxTEST_DIALOG_HOOK_CLASS nvtGTestModalHook

// Runs code and fails the test if it shows any modal dialog.
#define NVT_NO_DIALOG(codeToRun)                                \
  {                                                             \
    nvtGTestModalHook nvt_hook(__FILE__, __LINE__, __func__);   \
    codeToRun;                                                  \
    nvt_hook.CheckUnmetExpectations();                          \
  }

namespace nvtFrameTest {

// What a message box showed.
struct shownMessage {
  bool shown = false;
  wxString message, caption;
  long style = 0;
};

// Answers a message box with `answer` (wxID_YES, wxID_NO, wxID_CANCEL, wxID_OK).
class expectMessage : public wxExpectModalBase<wxMessageDialog, expectMessage> {
public:
  expectMessage(int answer, shownMessage* seen = nullptr) : _answer(answer), _seen(seen) {}

protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    if (_seen) {
      _seen->shown = true;
      _seen->message = dlg->GetMessage();
      _seen->caption = dlg->GetCaption();
      _seen->style = dlg->GetMessageDialogStyle();
    }
    return _answer;
  }

private:
  int _answer;
  shownMessage* _seen;
};

// What a file dialog showed.
struct shownFileDialog {
  bool shown = false;
  wxString message, wildcard, directory, filename;
  long style = 0;
};

// Answers a file dialog with `path`, or cancels it when `path` is empty.
class expectFile : public wxExpectModalBase<wxFileDialog, expectFile> {
public:
  expectFile(const wxString& path, shownFileDialog* seen = nullptr) : _path(path), _seen(seen) {}

protected:
  int OnInvoked(wxFileDialog* dlg) const override {
    if (_seen) {
      _seen->shown = true;
      _seen->message = dlg->GetMessage();
      _seen->wildcard = dlg->GetWildcard();
      _seen->directory = dlg->GetDirectory();
      _seen->filename = dlg->GetFilename();
      _seen->style = dlg->GetWindowStyle();
    }
    if (_path.empty()) return wxID_CANCEL;
    dlg->SetPath(_path);
    // The native dialog takes the path in asynchronously: run a loop of our
    // own (we may be inside a yield) until the dialog reports it.
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 300 && dlg->GetPath() != _path; ++i) loop.DispatchTimeout(10);
    return wxID_OK;
  }

private:
  wxString _path;
  shownFileDialog* _seen;
};

}  // namespace nvtFrameTest
