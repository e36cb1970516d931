// The document view: a scrolled window that lays the text out at idle time.
#pragma once

#include <list>
#include <wx/scrolwin.h>
#include "model/nvtTextManager.h"
#include "model/nvtTypes.h"
#include "view/nvtSelectionManager.h"

class nvtTextWindow : public wxScrolledWindow {
public:
  nvtTextWindow(wxWindow* parent, long id);
  ~nvtTextWindow() override;

  virtual void clear();
  virtual void update();

  std::list<nvtTextAtom>* getText() { return _textManager.getText(); }
  nvtTextManager* getTextManager() { return &_textManager; }
  nvtSelectionManager* getSelectionManager() { return &_selectionManager; }
  nvtGlyphStackerACIP* getGlyphStacker() { return _textManager.getGlyphStacker(); }

  void setNeedsUpdate() { _needsUpdate = true; _updating = true; }
  bool getNeedsUpdate() const { return _needsUpdate; }
  bool isUpdating() const { return _updating; }
  wxRect getViewRect() const;
  void onAtomRefresh(const wxRect& rect, int index);
  void updateAtomUnderMouse();
  txtitr_t getAtomUnderMouse() const { return _atomUnderMouse; }
  txtitr_t getAtomClosestToMouse() const { return _atomClosestToMouse; }

  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnIdle(wxIdleEvent& event);

private:
  nvtTextManager _textManager;
  nvtSelectionManager _selectionManager;
  nvtEditMode_t _editMode = nvtEM_TEXT;
  int _scrollRate = 20;
  bool _updating = false;
  bool _needsUpdate = false;
  bool _editingNote = false;
  bool _firstUpdate = true;
  txtitr_t _atomUnderMouse;
  txtitr_t _atomClosestToMouse;
  wxPoint _mousePos;

  wxDECLARE_EVENT_TABLE();
};
