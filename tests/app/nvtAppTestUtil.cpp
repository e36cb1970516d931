#include "nvtAppTestUtil.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/textctrl.h>
#include <wx/modalhook.h>
#include "app/nvtApp.h"
#include "app/nvtRootFrame.h"
#include "app/nvtRootWindow.h"
#include "nvtTestSupport.h"
#include "view/nvtTextWindow.h"
// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
  // In the program the frame is mapped and drawn before the event loop gets
  // idle; hold idle events back until the screen shows the frame, so that the
  // deferred start-up meets the same state here.
  wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
  EXPECT_TRUE(app.OnInit());
  nvtRootFrame* frame = wxDynamicCast(app.GetTopWindow(), nvtRootFrame);
  if (frame) {
    waitUntil([&] {
      wxImage img = grab(frame);
      if (!img.IsOk() || img.GetWidth() < 10 || img.GetHeight() < 10) return false;
      int x = img.GetWidth() - 5, y = img.GetHeight() - 5;
      return frame->IsShownOnScreen() && (img.GetRed(x, y) | img.GetGreen(x, y) | img.GetBlue(x, y)) != 0;
    });
  }
  wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL);
  return frame;
}

bool waitUntil(const std::function<bool()>& done) {
  if (done()) return true;
  // A real event loop, as the program runs in: the toolkit's own layout and
  // drawing come before idle processing, as they do there.
  wxGUIEventLoop loop;
  wxTimer timer;
  int rounds = 0;
  bool result = false;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if ((result = done()) || ++rounds > 600) loop.Exit();
  });
  timer.Start(5);
  loop.Run();
  timer.Stop();
  return result;
}

void settle() {
  nvtRootWindow* root = wxGetApp().getRootWindow();
  if (!root) return;
  wxWindow* pane = root->getDefWindow();
  waitUntil([&] {
    if (!wxGetApp().isStarted() || root->getTextWindow()->isUpdating()) return false;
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
  // Read the pixels back from the X server itself.
  static Display* display = XOpenDisplay(nullptr);
  wxImage img(std::max(size.x, 1), std::max(size.y, 1));
  if (!display || size.x <= 0 || size.y <= 0) return img;
  XImage* xi = XGetImage(display, DefaultRootWindow(display), origin.x, origin.y, size.x, size.y,
                         AllPlanes, ZPixmap);
  if (!xi) return img;
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      unsigned long p = XGetPixel(xi, x, y);
      img.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
  XDestroyImage(xi);
  return img;
}

std::vector<wxString> screenTitles() {
  std::vector<wxString> titles;
  static Display* display = XOpenDisplay(nullptr);
  if (!display) return titles;
  Window rootWin, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &rootWin, &parent, &children, &count)) return titles;
  for (unsigned int i = 0; i < count; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      titles.push_back(wxString::FromUTF8(name));
      XFree(name);
    }
  }
  if (children) XFree(children);
  return titles;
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
