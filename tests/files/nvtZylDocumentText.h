// The document of a text window as readable text: its atoms, and its
// hyperlinks with their blocks. Used by the reader and writer tests and by the
// round-trip fuzz target.
#pragma once

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>
#include "model/nvtHyperlink.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextBlock_link.h"
#include "script/nvtGlyphStackerACIP.h"
#include "view/nvtTextWindow.h"

namespace nvtZylTest {

// One atom as text: its letters, "|" a line break, "P" a paragraph end,
// "{text}" a note.
inline std::string atomText(const nvtTextAtom& a) {
  if (a.isNote()) return "{" + std::string(a.getLetters().ToAscii()) + "}";
  if (a.getCtrlChar() == nvtCTRL_BREAK) return "|";
  if (a.getCtrlChar() == nvtCTRL_PARAGRAPH) return "P";
  return std::string(a.getLetters().ToAscii());
}

// Each atom as text, joined by "/".
inline std::string atomsOf(nvtTextWindow& win) {
  std::string s;
  for (const nvtTextAtom& a : *win.getText()) {
    if (!s.empty()) s += '/';
    s += atomText(a);
  }
  return s;
}

// What an atom draws: a Tibetan stack drawn in glyphs as its glyph codes in
// hex (d1 the tsek, a0 the blank), one left without glyphs as "~" and its
// letters; other text, line ends and notes draw their letters or nothing.
inline std::string glyphsOf(const nvtTextAtom& a) {
  if (a.isNote() || a.isCtrl() || a.getLanguage() != nvtLANG_TIBETAN) return "";
  if (a.isUnstackable()) return "~" + std::string(a.getLetters().ToAscii());
  std::string s;
  const char* const hex = "0123456789abcdef";
  for (int i = 0; i < nvtGLYPHS_PER_STACK && a.getTibetanGlyphs()[i]; ++i) {
    if (i) s += ' ';
    s += hex[a.getTibetanGlyphs()[i] >> 4];
    s += hex[a.getTibetanGlyphs()[i] & 15];
  }
  return s;
}

// Each atom as atomsOf shows it, with what it draws after "=" for Tibetan.
inline std::string shownOf(nvtTextWindow& win) {
  std::string s;
  for (const nvtTextAtom& a : *win.getText()) {
    if (!s.empty()) s += '/';
    s += atomText(a);
    if (a.getLanguage() == nvtLANG_TIBETAN && !a.isNote() && !a.isCtrl()) s += "=" + glyphsOf(a);
  }
  return s;
}

// The letters of the document (a note or a line end as "|"), then the glyph
// codes of its Tibetan spaces and punctuation at their letter offsets: what
// stays when stacks read back split.
inline std::string lettersAndSpacesOf(nvtTextWindow& win) {
  std::string letters, glyphs;
  for (const nvtTextAtom& a : *win.getText()) {
    if (a.isNote() || a.isCtrl()) {
      letters += '|';
      continue;
    }
    const std::string drawn = glyphsOf(a);
    if (!drawn.empty() && nvtGlyphStackerACIP::isPunctuation(a.letters().at(0)))
      glyphs += std::to_string(letters.size()) + "=" + drawn + "\n";
    letters += std::string(a.getLetters().ToAscii());
  }
  return letters + "\n" + glyphs;
}

// Position of every atom in the list.
inline std::map<const nvtTextAtom*, int> positions(nvtTextWindow& win) {
  std::map<const nvtTextAtom*, int> pos;
  int i = 0;
  for (const nvtTextAtom& a : *win.getText()) pos[&a] = i++;
  return pos;
}

// The hyperlinks: each as its blocks "first-last" (with "+", "&", "=" for the
// flags), sorted, in "{...}"; the hyperlinks sorted and joined by " ". A
// block's first and last atoms are numbered through firstOf and lastOf. With
// onlyAttached, blocks that cover no atom (a file has none) are left out, and
// so are hyperlinks left without a block.
inline std::string linksOf(nvtTextWindow& win, const std::vector<int>& firstOf,
                           const std::vector<int>& lastOf, bool onlyAttached = false) {
  std::map<const nvtTextAtom*, int> pos = positions(win);
  std::vector<std::string> links;
  for (nvtHyperlink* h : win.getLinkManager()->getHyperlinks()) {
    std::vector<std::string> blocks;
    for (int i = 0; i < h->getNumBlocks(); ++i) {
      nvtTextBlock_link* b = h->getBlock(i);
      if (b->isEmpty()) {
        if (!onlyAttached) blocks.push_back("empty");
        continue;
      }
      std::string d = std::to_string(firstOf[pos[&*b->getStart()]]) + "-" +
                      std::to_string(lastOf[pos[&*b->getEnd()]]);
      if (b->_wordCont) d += "+";
      if (b->_wordSyn) d += "&";
      if (b->_wordInfreq) d += "=";
      blocks.push_back(d);
    }
    if (onlyAttached && blocks.empty()) continue;
    std::sort(blocks.begin(), blocks.end());
    std::string l = "{";
    for (size_t i = 0; i < blocks.size(); ++i) l += (i ? "," : "") + blocks[i];
    links.push_back(l + "}");
  }
  std::sort(links.begin(), links.end());
  std::string s;
  for (size_t i = 0; i < links.size(); ++i) s += (i ? " " : "") + links[i];
  return s;
}

// The hyperlinks with blocks numbered by atom position.
inline std::string linksOf(nvtTextWindow& win, bool onlyAttached = false) {
  std::vector<int> same(win.getText()->size());
  std::iota(same.begin(), same.end(), 0);
  return linksOf(win, same, same, onlyAttached);
}

}  // namespace nvtZylTest
