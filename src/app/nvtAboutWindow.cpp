/*
 * Builds the About dialog's text as styled runs: style 12 for the opening and closing lines, style
 * 10 for the names between them. finish is called only after the last append.
 */
#include "app/nvtAboutWindow.h"

const char* const nvtAboutWindow::windowName = "aboutWindow";

nvtAboutWindow::nvtAboutWindow(wxWindow* parent)
    : nvtTextDialog(parent, "Norvantis Version 0.7 Beta", windowName, wxSize(300, 320)) {
  setRunStyle(12);
  append(" Many thanks to the Holy Beings who\n");
  append(" helped make Norvantis happen:\n");
  setRunStyle(10);
  append("\n");
  append("   Lobsang Tenzin\n");
  append("   Pema Yangchen\n");
  append("   Karma Dorje\n");
  append("   The Norvantis Translation Circle\n");
  append("   The wxWidgets developers\n");
  append("   ...and many others!\n");
  setRunStyle(12);
  append("\n May all beings benefit!\n");

  finish();
}
