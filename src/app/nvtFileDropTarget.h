// Accepts one file dropped onto the main frame and opens it.
#pragma once

#include <wx/dnd.h>

class nvtFileDropTarget : public wxFileDropTarget {
public:
  nvtFileDropTarget() = default;
  ~nvtFileDropTarget() override = default;

private:
  bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames) override;
};
