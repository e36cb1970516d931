// Modal dialogs in tests: expectations that answer a dialog and record what it
// showed, and hooks that fail the test on any other dialog instead of waiting.
#pragma once

#include <memory>
#include <vector>
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include "nvtTestSupport.h"

namespace nvtTest {

// What a message box showed.
struct Shown {
  bool shown = false;
  wxString message, caption;
  long style = 0;
  wxWindow* parent = nullptr;
};

// Answers a message box with answer (wxID_YES, wxID_NO, wxID_CANCEL, wxID_OK)
// and records what it showed.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
  explicit ExpectMessage(int answer, Shown* seen = nullptr) : _answer(answer), _seen(seen) {}

protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    if (_seen) {
      _seen->shown = true;
      _seen->message = dlg->GetMessage();
      _seen->caption = dlg->GetCaption();
      _seen->style = dlg->GetMessageDialogStyle();
      _seen->parent = dlg->GetParent();
    }
    return _answer;
  }

private:
  int _answer;
  Shown* _seen;
};

// What a file dialog showed.
struct ShownFile {
  bool shown = false;
  wxString message, wildcard, directory, filename;
  long style = 0;
};

// Answers a file dialog with path, or cancels it when path is empty.
class ExpectFile : public wxExpectModalBase<wxFileDialog, ExpectFile> {
public:
  explicit ExpectFile(const wxString& path, ShownFile* seen = nullptr) : _path(path), _seen(seen) {}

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
    for (wxStopWatch clock; dlg->GetPath() != _path && clock.Time() < kWaitMs;) loop.DispatchTimeout(10);
    return wxID_OK;
  }

private:
  wxString _path;
  ShownFile* _seen;
};

// The hook of wxTEST_DIALOG: a failed expectation fails the test, and an
// unexpected dialog is reported and cancelled, never shown (a modal dialog on
// the virtual display would wait for ever). A dialog opened by a key or a
// click comes when the program has taken that event: the expectations are
// checked once every one that must be met was (or the time is up).
class DialogHook : public wxTestingModalHook {
public:
  DialogHook(const char* file, int line, const char* func) : wxTestingModalHook(file, line, func) {}

  // In place of the toolkit's own (wxTEST_DIALOG calls these on this class).
  void AddExpectation(const wxModalExpectation& expectation) {
    _watched.push_back(std::make_unique<Watched>(expectation));
    wxTestingModalHook::AddExpectation(*_watched.back());
  }
  void CheckUnmetExpectations() {
    waitFor("the expected dialogs", [&] {
      for (const std::unique_ptr<Watched>& w : _watched)
        if (!w->IsOptional() && !w->invoked()) return false;
      return true;
    });
    wxTestingModalHook::CheckUnmetExpectations();
  }

protected:
  void ReportFailure(const wxString& msg) override { ADD_FAILURE() << msg.ToStdString(); }
  int Enter(wxDialog* dlg) override {
    int answer = wxTestingModalHook::Enter(dlg);
    return answer == wxID_NONE ? wxID_CANCEL : answer;
  }

private:
  // An expectation that remembers whether a dialog reached it.
  class Watched : public wxModalExpectation {
  public:
    explicit Watched(const wxModalExpectation& inner) : _inner(inner) { m_isOptional = inner.IsOptional(); }
    int Invoke(wxDialog* dlg) const override {
      _invoked = true;
      return _inner.Invoke(dlg);
    }
    bool invoked() const { return _invoked; }

  protected:
    wxString GetDefaultDescription() const override { return _inner.GetDescription(); }

  private:
    const wxModalExpectation& _inner;
    mutable bool _invoked = false;
  };
  std::vector<std::unique_ptr<Watched>> _watched;
};

// Registered by a fixture: outside every expectation, any modal dialog fails
// the test and is cancelled.
class NoDialogGuard : public wxModalDialogHook {
protected:
  int Enter(wxDialog* dlg) override {
    ADD_FAILURE() << "unexpected dialog \"" << dlg->GetTitle().ToStdString() << "\"";
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

// The toolkit's assertion handler in every test program: a failed assertion
// fails the running test instead of opening a modal dialog that nobody answers.
inline void failOnAssert(const wxString& file, int line, const wxString& func,
                         const wxString& cond, const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "toolkit assertion in " << func.utf8_str().data() << ": " << cond.utf8_str().data()
      << " " << msg.utf8_str().data();
}

}  // namespace nvtTest

#undef wxTEST_DIALOG_HOOK_CLASS
#define wxTEST_DIALOG_HOOK_CLASS nvtTest::DialogHook

// Runs code and fails the test if it shows any modal dialog.
#define NVT_NO_DIALOG(codeToRun)                                \
  {                                                             \
    nvtTest::DialogHook nvt_hook(__FILE__, __LINE__, __func__); \
    codeToRun;                                                  \
    nvt_hook.CheckUnmetExpectations();                          \
  }
