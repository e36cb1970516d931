/*
 * Registers the font file found beside the executable as a private font; a missing file gives
 * false without asking the toolkit.
 */
#include "script/nvtBundledFont.h"

#include <wx/filename.h>
#include <wx/font.h>
#include <wx/stdpaths.h>

wxString nvtBundledFont::fileName() { return "TibetanMachine.ttf"; }

bool nvtBundledFont::registerFont() {
  wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
  return registerFontIn(exe.GetPath());
}

bool nvtBundledFont::registerFontIn(const wxString& folder) {
  wxFileName path(folder, fileName());
  if (!path.FileExists()) return false;
  return wxFont::AddPrivateFont(path.GetFullPath());
}
