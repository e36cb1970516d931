#include "nvtAppTestUtil.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/modalhook.h>
#include "app/nvtApp.h"
#include "app/nvtRootFrame.h"
#include "app/nvtRootWindow.h"
#include "nvtTestSupport.h"

namespace nvtAppTest {

nvtRootFrame* start(const std::vector<wxString>& args) {
  std::vector<std::string> storage;
  for (const wxString& a : args) storage.push_back(a.ToStdString());
  std::vector<char*> argv;
  for (std::string& s : storage) argv.push_back(&s[0]);
  argv.push_back(nullptr);
  nvtApp& app = wxGetApp();
  app.argc = static_cast<int>(storage.size());
  app.argv.Init(app.argc, argv.data());
  app.SetExitOnFrameDelete(false);
  EXPECT_TRUE(app.OnInit());
  return wxDynamicCast(app.GetTopWindow(), nvtRootFrame);
}

bool waitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 400; ++i) {
    if (done()) return true;
    wxYield();
    if (wxTheApp) wxTheApp->ProcessIdle();
    wxMilliSleep(5);
  }
  return done();
}

void settle() {
  nvtTest::flushEvents(8);
  nvtRootWindow* root = wxGetApp().getRootWindow();
  if (!root) return;
  wxWindow* pane = root->getDefWindow();
  waitUntil([&] {
    wxImage img = grab(pane);
    wxColour want = pane->GetBackgroundColour();
    int x = img.GetWidth() / 2, y = img.GetHeight() - 4;
    return img.IsOk() && y > 0 && wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)) == want;
  });
  nvtTest::flushEvents(2);
}

void finish() {
  wxWindowList windows = wxTopLevelWindows;
  for (wxWindow* w : windows) w->Destroy();
  nvtTest::flushEvents(3);
  wxGetApp().SetTopWindow(nullptr);
}

wxImage grab(wxWindow* win) {
  win->Update();
  wxSize size = win->GetClientSize();
  wxPoint origin = win->ClientToScreen(wxPoint(0, 0));
  if (!win->IsTopLevel()) {
    // The whole window as placed on the screen (a native control's client
    // area is not where its pixels are).
    wxRect r = win->GetScreenRect();
    origin = r.GetPosition();
    size = r.GetSize();
  }
  wxBitmap bmp(size.x, size.y, 24);
  wxMemoryDC mem(bmp);
  wxScreenDC screen;
  mem.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
  mem.SelectObject(wxNullBitmap);
  return bmp.ConvertToImage();
}

wxColour pixel(wxWindow* win, int x, int y) {
  wxImage img = grab(win);
  if (x < 0) x += img.GetWidth();
  if (y < 0) y += img.GetHeight();
  return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
}

int TestHook::Enter(wxDialog* dlg) {
  int rc = wxTestingModalHook::Enter(dlg);
  return rc == wxID_NONE ? wxID_CANCEL : rc;
}

void TestHook::ReportFailure(const wxString& msg) { ADD_FAILURE() << msg.ToStdString(); }

// Outside wxTEST_DIALOG, any modal dialog is a failure and is cancelled.
class Fixture::Guard : public wxModalDialogHook {
protected:
  int Enter(wxDialog* dlg) override {
    ADD_FAILURE() << "unexpected dialog \"" << dlg->GetTitle().ToStdString() << "\"";
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

std::string rgb(const wxColour& c) {
  return wxString::Format("rgb(%d, %d, %d)", c.Red(), c.Green(), c.Blue()).ToStdString();
}

void Fixture::SetUp() {
  _savedCwd = wxGetCwd();
  _guard = new Guard;
  _guard->Register();
}

void Fixture::TearDown() {
  finish();
  _guard->Unregister();
  delete _guard;
  _guard = nullptr;
  wxSetWorkingDirectory(_savedCwd);
  wxUnsetEnv("NORVANTIS_EDITOR");
  for (const wxString& d : _tempDirs) wxFileName::Rmdir(d, wxPATH_RMDIR_RECURSIVE);
}

wxString Fixture::tempDir() {
  wxString base = wxFileName::GetTempDir() + "/nvtapp-XXXXXX";
  std::string templ = base.ToStdString();
  char* made = mkdtemp(&templ[0]);
  wxString dir = made ? wxString(made) : wxString();
  if (!dir.empty()) _tempDirs.push_back(dir);
  return dir;
}

}  // namespace nvtAppTest
