/*
 * Opens a dropped file through the top window, when that window is an nvtRootFrame, and only when
 * exactly one file was dropped.
 */
#include "app/nvtFileDropTarget.h"

#include <wx/app.h>
#include "app/nvtRootFrame.h"

bool nvtFileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& filenames) {
  if (filenames.GetCount() != 1) return false;
  nvtRootFrame* frame = wxDynamicCast(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, nvtRootFrame);
  if (!frame) return false;
  return frame->loadFile(filenames[0]);
}
