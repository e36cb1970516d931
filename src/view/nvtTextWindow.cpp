#include "view/nvtTextWindow.h"

#include <iterator>
#include <limits>
#include <wx/dcclient.h>
#include "model/nvtShell.h"
#include "model/nvtTextBlock_link.h"
#include "view/nvtLinkCopier.h"

wxBEGIN_EVENT_TABLE(nvtTextWindow, wxScrolledWindow)
  EVT_PAINT(nvtTextWindow::OnPaint)
  EVT_SIZE(nvtTextWindow::OnSize)
  EVT_SCROLLWIN(nvtTextWindow::OnScroll)
  EVT_CHAR(nvtTextWindow::OnKeyChar)
  EVT_KEY_DOWN(nvtTextWindow::OnKeyDown)
  EVT_KEY_UP(nvtTextWindow::OnKeyUp)
  EVT_MOTION(nvtTextWindow::OnMouseMove)
  EVT_LEFT_DOWN(nvtTextWindow::OnMouseLeftBtnDown)
  EVT_LEFT_DCLICK(nvtTextWindow::OnMouseLeftBtnDblClk)
  EVT_LEFT_UP(nvtTextWindow::OnMouseLeftBtnUp)
  EVT_RIGHT_DOWN(nvtTextWindow::OnMouseRightBtnDown)
  EVT_RIGHT_DCLICK(nvtTextWindow::OnMouseRightBtnDblClk)
  EVT_RIGHT_UP(nvtTextWindow::OnMouseRightBtnUp)
  EVT_IDLE(nvtTextWindow::OnIdle)
wxEND_EVENT_TABLE()

nvtTextWindow::nvtTextWindow(wxWindow* parent, long id)
    : wxScrolledWindow(),
      _textManager(this),
      _editManager(this),
      _linkManager(_textManager.getText()),
      _selectionManager(_textManager.getText()),
      _searchManager(_textManager.getText()) {
  Create(parent, id, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel");
  // The text is wrapped to the client width: there is no horizontal scrolling.
  ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
  _atomUnderMouse = _textManager.getText()->end();
  _atomClosestToMouse = _textManager.getText()->end();
  Bind(wxEVT_SET_FOCUS, &nvtTextWindow::OnFocusChange, this);
  Bind(wxEVT_KILL_FOCUS, &nvtTextWindow::OnFocusChange, this);
}

nvtTextWindow::~nvtTextWindow() {
  // The links and selections go after the window: their atoms must not ask it to repaint.
  for (nvtTextAtom& a : *getText()) a.setOwnerWin(nullptr);
}

void nvtTextWindow::clear() {
  _selectionManager.clear();
  if (_editManager.isCursorShowing()) _editManager.paintCursor();
  _editManager.setCursorEnabled(false);
  _editManager.resetCursor();
  _editingNote = false;
  _linkManager.deleteAllLinks();
  _textManager.clear();
  // Nothing may name a removed atom until the next layout recomputes these.
  _atomUnderMouse = _atomClosestToMouse = _textManager.getText()->end();
}

void nvtTextWindow::copyLinksFromTemplate() {
  txtitr_t begin = getText()->end(), end = getText()->end();
  _selectionManager.getRange(begin, end);
  nvtLinkCopier(getText(), &_linkManager, &_searchManager).copy(begin, end);
}

wxRect nvtTextWindow::getViewRect() const {
  int vx = 0, vy = 0;
  GetViewStart(&vx, &vy);
  wxSize cs = GetClientSize();
  return wxRect(vx * _scrollRate, vy * _scrollRate, cs.x + 1, cs.y + 1);
}

void nvtTextWindow::update() {
  _needsUpdate = false;
  const wxSize cs = GetClientSize();
  const int height = _textManager.arrangeText(cs.x);
  SetVirtualSize(cs.x, height);
  SetScrollRate(0, _scrollRate);
  // A scroll bar that comes or goes with the new height and takes room
  // beside the text changes the client area, and its size event lays the
  // text out again. The client width read right now is not yet the one the
  // window settles at: an overlay scroll bar reads as taking room it never takes.
  _textManager.calcVisibleTextRange(getViewRect());
  updateAtomUnderMouse();
  _updating = false;
  Refresh(true);
}

void nvtTextWindow::updateAtomUnderMouse() {
  if (_editingNote) return;
  _atomClosestToMouse = _textManager.findTextAt(_mousePos);
  _atomUnderMouse = _textManager.getTextWasFound() ? _atomClosestToMouse : _textManager.getText()->end();
}

void nvtTextWindow::onAtomRefresh(const wxRect& rect) {
  // While a layout is pending (a document being read) the next idle event
  // repaints everything: one atom's rectangle need not be asked for.
  if (_needsUpdate || rect.IsEmpty()) return;
  refreshArea(rect);
}

bool nvtTextWindow::refreshSpan(const nvtTextAtom& first, const nvtTextAtom& last) {
  if (_needsUpdate) return true;
  int top = 0, bottom = 0;
  if (!_textManager.spanRows(first, last, top, bottom)) return false;
  // Whole rows: the atoms beside the span there repaint as they were.
  refreshArea(wxRect(0, top, std::numeric_limits<int>::max() / 2, bottom - top));
  return true;
}

void nvtTextWindow::refreshArea(const wxRect& rect) {
  // An area out of view asks for nothing: scrolling repaints what comes into
  // view. The window's own size bounds the view and costs nothing to read
  // (the client size asks the toolkit), so a selection of millions of atoms
  // pays only for the atoms in view.
  int vx = 0, vy = 0, w = 0, h = 0;
  GetViewStart(&vx, &vy);
  GetSize(&w, &h);
  const wxRect view(vx * _scrollRate, vy * _scrollRate, w, h);
  if (!view.Intersects(rect)) return;
  wxRect r = rect.Intersect(view);
  CalcScrolledPosition(r.x, r.y, &r.x, &r.y);
  const wxPoint at(vx, vy);
  if (at != _refreshAskedAt) _refreshAsked = wxRect();
  _refreshAskedAt = at;
  if (!_refreshAsked.Contains(r)) {
    Refresh(true, &r);
    // Rows of one width that touch make one area.
    const wxRect& a = _refreshAsked;
    if (!a.IsEmpty() && r.x == a.x && r.width == a.width && r.y <= a.GetBottom() + 1 && a.y <= r.GetBottom() + 1)
      _refreshAsked.Union(r);
    else if (static_cast<long long>(r.width) * r.height > static_cast<long long>(a.width) * a.height)
      _refreshAsked = r;
  }
  _textManager.onAtomRefresh();
}

void nvtTextWindow::OnPaint([[maybe_unused]] wxPaintEvent& event) {
  _refreshAsked = wxRect();
  wxSize cs = GetClientSize();
  for (wxRegionIterator it(GetUpdateRegion()); it; ++it) {
    if (it.GetW() == cs.x && it.GetH() == cs.y) _textManager.vetoPartialRefresh();
  }
  // Every atom whose ink may reach the area being repainted is drawn, as a
  // full pass draws it, whether the area is one atom's rectangle, what a
  // menu uncovered or the whole window; the device context clips to it. A
  // repaint costs the same on a row of a million atoms as on a short one.
  wxRect area = GetUpdateRegion().GetBox();
  area.SetPosition(CalcUnscrolledPosition(area.GetPosition()));
  _editManager.beginPaint();
  wxPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  PrepareDC(dc);
  _textManager.paint(dc, area);
  _editManager.endPaint(dc);
}

void nvtTextWindow::OnSize(wxSizeEvent& event) {
  if (!_updating) setNeedsUpdate();
  event.Skip();
}

void nvtTextWindow::OnScroll(wxScrollWinEvent& event) {
  // Scroll here, once; the event must not reach the toolkit's own handling.
  HandleOnScroll(event);
  event.Skip(false);
  _textManager.calcVisibleTextRange(getViewRect());
  if (_scrolledPage) {
    _scrolledPage = false;
    wxPoint p = _editManager.getCursorScreenPos();
    p.y += getViewRect().y - _prevTopOfWin + 27;
    _editManager.setCursor(_textManager.findTextAt(p), true, false, true);
  }
}

void nvtTextWindow::scrollToShow(const wxRect& rect) {
  const wxRect view = getViewRect();
  int top = rect.y - rect.height;
  if (top < 0) top = 0;
  if (top < view.y) {
    Scroll(0, top / _scrollRate);
    return;
  }
  const int bottom = rect.y + 2 * rect.height - 1;
  if (bottom <= view.y + view.height - 1) return;
  Scroll(0, (bottom - view.height) / _scrollRate + 1);
}

void nvtTextWindow::scrollToCursor() {
  txtitr_t cur = _editManager.getCursorPos();
  if (getText()->empty())
    Scroll(0, 0);
  else if (cur == getText()->end())
    scrollToShow(_editManager.getCursorRect());  // after the last atom: the end of the text
  else
    scrollToShow(cur->getRect());
  _textManager.calcVisibleTextRange(getViewRect());
}

void nvtTextWindow::scrollToFound(bool next) {
  nvtTextBlock_link* hit = next ? _linkManager.getNextFound() : _linkManager.getPrevFound();
  if (!hit) return;
  // The hit's own first atom, also when a smaller link is nested at its start.
  const int top = hit->isEmpty() ? 0 : hit->getStart()->getRect().y;
  const float unit = static_cast<float>(top) / static_cast<float>(_scrollRate);
  Scroll(0, static_cast<int>(unit));
  setNeedsUpdate();
}

void nvtTextWindow::SetFocus() {
  // The panel's own handling gives the focus away to a child, or keeps it
  // where the toolkit last saw it: neither applies to a window without children.
  wxWindow::SetFocus();
}

void nvtTextWindow::OnFocusChange(wxFocusEvent& event) {
  resetKeyGuard();
  event.Skip();
}

void nvtTextWindow::OnIdle(wxIdleEvent& event) {
  // What was asked for is the toolkit's to paint now: the next step asks afresh.
  _refreshAsked = wxRect();
  if (_needsUpdate) update();
  if (_firstUpdate) {
    _firstUpdate = false;
    nvtShell::get()->onFirstUpdate();
  }
  event.Skip();
}
