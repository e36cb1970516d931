// The window that shows an atom list, as the model sees it.
#pragma once

#include <wx/gdicmn.h>

class nvtTextAtom;
class nvtTextManager;

// The few requests the atom list makes of its own window. The text window
// implements them; the model never names the window's class.
class nvtAtomWindow {
public:
  virtual ~nvtAtomWindow() = default;

  // Discards every selection.
  virtual void clearSelections() = 0;
  // Called at the start of every paint pass, before the atoms are drawn.
  virtual void paintSelections() = 0;
  // Lays the text out for the client width and repaints.
  virtual void update() = 0;
  // Repaints one atom's rectangle (document coordinates).
  virtual void onAtomRefresh(const wxRect& rect) = 0;
  // Repaints the atoms from first through last at once, where the window
  // can tell where they lie without visiting each; false when it cannot
  // (each atom then asks for its own repaint).
  virtual bool refreshSpan([[maybe_unused]] const nvtTextAtom& first, [[maybe_unused]] const nvtTextAtom& last) {
    return false;
  }
  // Whether a layout is to come, which repaints every atom: until then no
  // atom need ask for a repaint of its own.
  virtual bool layoutPending() const { return false; }
  // The text manager that owns the atom list.
  virtual nvtTextManager* getTextManager() = 0;
};
