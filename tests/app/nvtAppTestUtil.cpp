/*
 * Drives the real application from tests. start builds a command line, runs the application's
 * start-up and holds idle events back until the frame is drawn. settle then waits for the deferred
 * start-up, the layout and the definition pane's colour, and finish destroys every top-level
 * window. The fixtures wrap these calls: Fixture keeps the working directory and the temporary
 * folders, Program starts the program on the data folder, and ProgramWithFolder adds a fresh
 * folder. screenTitles reads the titles of the mapped X windows, for tests that look for dialogs.
 */
#include "nvtAppTestUtil.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/textctrl.h>
#include "app/nvtApp.h"
#include "app/nvtRootFrame.h"
#include "app/nvtRootWindow.h"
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
  // argc counts only the strings; the trailing null follows the C convention for argv.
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
    EXPECT_TRUE(nvtTest::waitFor("the frame on the screen", [&] {
      wxImage img = nvtTest::grab(frame);
      if (!img.IsOk() || img.GetWidth() < 10 || img.GetHeight() < 10) return false;
      int x = img.GetWidth() - 5, y = img.GetHeight() - 5;
      // The pixel 5 in from the bottom right must have some channel that is not zero, on an image
      // at least 10 by 10.
      return frame->IsShownOnScreen() && (img.GetRed(x, y) | img.GetGreen(x, y) | img.GetBlue(x, y)) != 0;
    }));
  }
  wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL);
  return frame;
}

void settle() {
  nvtRootWindow* root = wxGetApp().getRootWindow();
  if (!root) return;
  wxWindow* pane = root->getDefWindow();
  EXPECT_TRUE(nvtTest::waitFor("the start-up, the layout and the definition pane's colour", [&] {
    // The pane's background colour is sampled at the middle of its width, 4 pixels above its
    // bottom edge.
    if (!wxGetApp().isStarted() || root->getTextWindow()->isUpdating()) return false;
    wxImage img = nvtTest::grab(pane);
    wxColour want = pane->GetBackgroundColour();
    int x = img.GetWidth() / 2, y = img.GetHeight() - 4;
    return img.IsOk() && y > 0 && wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)) == want;
  }));
  nvtTest::flushEvents(2);
}

void finish() {
  // Iterates a copy, since the global list changes as windows go; the events are then flushed so
  // the destruction happens before the top window is reset.
  wxWindowList windows = wxTopLevelWindows;
  for (wxWindow* w : windows) w->Destroy();
  nvtTest::flushEvents(3);
  wxGetApp().SetTopWindow(nullptr);
}

std::vector<wxString> screenTitles() {
  std::vector<wxString> titles;
  // The display is opened once and reused by every later call. If it cannot be opened, the list is
  // always empty.
  static Display* display = XOpenDisplay(nullptr);
  if (!display) return titles;
  Window rootWin, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &rootWin, &parent, &children, &count)) return titles;
  // The title as UTF-8 where the window gives one: the older name property
  // cannot hold every letter in every locale.
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  for (unsigned int i = 0; i < count; ++i) {
    // A window counts once it is on the screen: a dialog is named before it
    // is mapped, and takes no key until then.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    // At most 4096 units of 32 bits are read. A property of another type is freed and the older
    // name is tried.
    if (XGetWindowProperty(display, children[i], netName, 0, 4096, False, utf8, &type, &format, &items,
                           &after, &value) == Success &&
        value && type == utf8) {
      // For this property the item count is the byte count.
      titles.push_back(wxString::FromUTF8(reinterpret_cast<const char*>(value), items));
      XFree(value);
      continue;
    }
    if (value) XFree(value);
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      titles.push_back(wxString::FromUTF8(name));
      XFree(name);
    }
  }
  if (children) XFree(children);
  return titles;
}

bool windowTitled(const wxString& title) {
  for (const wxString& t : screenTitles())
    if (t == title) return true;
  return false;
}

wxColour pixel(wxWindow* win, int x, int y) {
  wxImage img = nvtTest::grab(win);
  // Negative coordinates count back from the right or bottom: x of -8 on a width of 300 reads x
  // 292.
  if (x < 0) x += img.GetWidth();
  if (y < 0) y += img.GetHeight();
  return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
}

std::string rgb(const wxColour& c) {
  return wxString::Format("rgb(%d, %d, %d)", c.Red(), c.Green(), c.Blue()).ToStdString();
}

std::string paneColourShown(wxWindow* pane) {
  return rgb(pixel(pane, pane->GetSize().x - 20, -8));
}

void Fixture::SetUp() {
  _savedCwd = wxGetCwd();
  _guard.Register();
}

void Fixture::TearDown() {
  // The windows go before the working directory is restored and the folders are removed.
  finish();
  _guard.Unregister();
  wxSetWorkingDirectory(_savedCwd);
  wxUnsetEnv("NORVANTIS_EDITOR");
  for (const wxString& d : _tempDirs) wxFileName::Rmdir(d, wxPATH_RMDIR_RECURSIVE);
}

void Program::SetUp() {
  Fixture::SetUp();
  _frame = start({nvtTest::dataDir() + "/norvantis"});
  ASSERT_TRUE(_frame);
  settle();
  _root = wxGetApp().getRootWindow();
  ASSERT_TRUE(_root);
}

void ProgramWithFolder::SetUp() {
  Program::SetUp();
  // A failed ASSERT in Program::SetUp only leaves that function, so this one stops here itself.
  ASSERT_FALSE(HasFatalFailure());
  _dir = tempDir();
}

wxString ProgramWithFolder::title() { return _frame->GetTitle(); }

nvtTextWindow* ProgramWithFolder::text() { return _root->getTextWindow(); }

wxString ProgramWithFolder::pane() { return _root->getDefWindow()->GetValue(); }

wxString Fixture::tempDir() {
  wxString base = wxFileName::GetTempDir() + "/nvtapp-XXXXXX";
  std::string templ = base.ToStdString();
  // mkdtemp fills in the X's in place. On failure an empty string comes back and nothing is
  // recorded for removal.
  char* made = mkdtemp(&templ[0]);
  wxString dir = made ? wxString(made) : wxString();
  if (!dir.empty()) _tempDirs.push_back(dir);
  return dir;
}

}  // namespace nvtAppTest
