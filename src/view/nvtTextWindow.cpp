#include "view/nvtTextWindow.h"

#include <wx/dcclient.h>
#include "app/nvtApp.h"

wxBEGIN_EVENT_TABLE(nvtTextWindow, wxScrolledWindow)
  EVT_PAINT(nvtTextWindow::OnPaint)
  EVT_SIZE(nvtTextWindow::OnSize)
  EVT_IDLE(nvtTextWindow::OnIdle)
wxEND_EVENT_TABLE()

nvtTextWindow::nvtTextWindow(wxWindow* parent, long id)
    : wxScrolledWindow(),
      _textManager(this),
      _selectionManager(_textManager.getText()) {
  Create(parent, id, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel");
  _atomUnderMouse = _textManager.getText()->end();
  _atomClosestToMouse = _textManager.getText()->end();
}

nvtTextWindow::~nvtTextWindow() {}

void nvtTextWindow::clear() {
  _selectionManager.clear();
  _textManager.clear();
  _atomUnderMouse = _atomClosestToMouse = _textManager.getText()->end();
}

wxRect nvtTextWindow::getViewRect() const {
  int vx = 0, vy = 0;
  GetViewStart(&vx, &vy);
  wxSize cs = GetClientSize();
  return wxRect(vx * _scrollRate, vy * _scrollRate, cs.x + 1, cs.y + 1);
}

void nvtTextWindow::update() {
  _needsUpdate = false;
  wxSize cs = GetClientSize();
  int height = _textManager.arrangeText(cs.x);
  SetVirtualSize(cs.x, height);
  SetScrollRate(0, _scrollRate);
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

void nvtTextWindow::onAtomRefresh(const wxRect& rect, int index) {
  wxRect r = rect;
  CalcScrolledPosition(rect.x, rect.y, &r.x, &r.y);
  Refresh(true, &r);
  _textManager.onAtomRefresh();
}

void nvtTextWindow::OnPaint(wxPaintEvent& event) {
  wxSize cs = GetClientSize();
  for (wxRegionIterator it(GetUpdateRegion()); it; ++it) {
    if (it.GetW() == cs.x && it.GetH() == cs.y) _textManager.vetoPartialRefresh();
  }
  wxPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  PrepareDC(dc);
  _textManager.paint(dc);
}

void nvtTextWindow::OnSize(wxSizeEvent& event) {
  if (!_updating) setNeedsUpdate();
  event.Skip();
}

void nvtTextWindow::OnIdle(wxIdleEvent& event) {
  if (_needsUpdate) update();
  if (_firstUpdate) {
    _firstUpdate = false;
    wxGetApp().onFirstUpdate();
  }
  event.Skip();
}
