/*
 * Builds one wxFont for a font kind and size class and measures each printable 8-bit code once, so
 * later width queries read a table instead of a device context.
 */
#include "script/nvtCachedFont.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

int nvtCachedFont::pointSize(nvtFont_t type, int size) {
  static const int ordinary[] = {15, 11, 13, 15, 16, 20};
  static const int tibetan[] = {37, 26, 30, 37, 44, 50};
  // Classes 1 to 5 index the tables directly; any other, 0 included, reads class 3, so a Tibetan
  // class 9 gets 37 points.
  int cls = (size >= 1 && size <= 5) ? size : 3;
  return type == nvtFONT_TIBETAN ? tibetan[cls] : ordinary[cls];
}

wxString nvtCachedFont::codeString(nvtFont_t type, unsigned char c) {
  // Glyph code b of the 8-bit Tibetan font sits at U+F000+b; other
  // fonts take the byte as a Latin-1 character.
  if (type == nvtFONT_TIBETAN)
    return wxString(wxUniChar(0xF000 + c));
  return wxString(wxUniChar(static_cast<unsigned int>(c)));
}

nvtCachedFont::nvtCachedFont(nvtFont_t type, int size) : _type(type) {
  // Codes that precalcExtents skips (below 32, and 255) keep this zero size.
  for (wxSize& e : _extents) e = wxSize(0, 0);
  switch (type) {
    case nvtFONT_DEFAULT:
      _font = wxFont(wxFontInfo(pointSize(type, size)).Family(wxFONTFAMILY_ROMAN)
                         .FaceName("Palatino Linotype"));
      break;
    case nvtFONT_WYLIE:
      _font = wxFont(wxFontInfo(pointSize(type, size)).Family(wxFONTFAMILY_SWISS)
                         .FaceName("Arial"));
      break;
    case nvtFONT_TIBETAN:
      _font = wxFont(wxFontInfo(pointSize(type, size)).FaceName("TibetanMachine"));
      break;
    default:
      _font = *wxNORMAL_FONT;
      break;
  }
  precalcExtents();
}

void nvtCachedFont::precalcExtents() {
  // A memory DC with a bitmap selected gives a context to measure text in without any window.
  wxBitmap bmp(128, 128);
  wxMemoryDC dc;
  dc.SelectObject(bmp);
  dc.SetFont(_font);
  for (int c = 32; c <= 254; ++c) {
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(codeString(_type, static_cast<unsigned char>(c)), &w, &h);
    _extents[c] = wxSize(w, h);
  }
  dc.SelectObject(wxNullBitmap);
}
