/*
 * Reads a hyperlink document into a text window. "<...>" tags open numbered link blocks, switch
 * language or font size, or break lines; "<!...>" holds a note; "$" escapes the next byte; and a
 * bare ">" ends the innermost open block. Text bytes become atoms, Tibetan ones through the glyph
 * stacker. Each block is kept as a record of atom positions, which addLinks checks against the
 * final text before it hands the valid blocks to the link manager.
 */
#include "files/nvtParseZyl.h"

#include <climits>
#include <iterator>
#include <vector>
#include <wx/ffile.h>
#include <wx/log.h>
#include "files/nvtByteSource.h"
#include "model/nvtHyperlink.h"
#include "model/nvtLetterKeys.h"
#include "model/nvtLinkManager.h"
#include "model/nvtTextAtom.h"
#include "model/nvtTextManager.h"
#include "script/nvtGlyphStackerACIP.h"
#include "view/nvtTextWindow.h"

namespace {

// Space, tab, line feed, vertical tab, form feed or carriage return; any of them ends a tag's
// token.
bool isSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

nvtParseZyl::nvtParseZyl() {}

nvtParseZyl::~nvtParseZyl() {}

bool nvtParseZyl::opensInLinkMode(const wxString& ext) {
  return ext.CmpNoCase("ZYL") == 0 || ext.CmpNoCase("OLD") == 0;
}

bool nvtParseZyl::isOldFormat(const wxString& ext) { return ext.CmpNoCase("OLD") == 0; }

wxString nvtParseZyl::openFilter() {
  return "Hyperlink Files (*.zyl;*.txt)|" + anyCasePatterns("zyl") + ";" + anyCasePatterns("txt");
}

// Takes an optional sign and then decimal digits; any other character fails and leaves value
// unchanged. v may reach INT_MAX + 1 so that "-2147483648" gives INT_MIN, while "2147483648"
// passes the loop and fails the range check.
bool nvtParseZyl::parseNumber(const wxString& s, int& value) {
  size_t i = 0;
  bool negative = false;
  if (i < s.length() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long v = 0;
  for (; i < s.length(); ++i) {
    wxUniChar c = s[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // A number too large for a link number is no number.
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) return false;
  value = static_cast<int>(v);
  return true;
}

// A position is the atoms already in the text plus the atoms still pending in the stacker, as if
// each became one atom. For example, 10 atoms in the text and 2 pending give 12. The pending
// letter count kept in taken lets addLinks test that guess once everything is stacked.
int nvtParseZyl::mark(nvtTextWindow& textWin, claim& taken) {
  nvtGlyphStackerACIP& stacker = *textWin.getGlyphStacker();
  taken.from = static_cast<int>(textWin.getText()->size());
  taken.stacks = stacker.getNumTextAtomsPending();
  taken.letters = stacker.getNumLettersPending();
  keepCount(taken.from + taken.stacks);
  return taken.from + taken.stacks;
}

// offset is the 1-based position the next atom will take, and search_from is the last atom now in
// the text, or end when the text is empty.
nvtTempLink nvtParseZyl::newRecord(nvtTextWindow& textWin) {
  nvtAtomList* text = textWin.getText();
  nvtTempLink rec;
  rec.search_from = text->empty() ? text->end() : std::prev(text->end());
  rec.offset = static_cast<int>(text->size()) + 1;
  keepCount(rec.offset - 1);
  return rec;
}

bool nvtParseZyl::parse(wxString fileName, nvtTextWindow& textWin) {
  inputFile input;
  if (!beginParse(fileName, input)) return false;
  // Laid out and painted whole once read: until then no atom asks for a
  // repaint of its own, whoever called.
  textWin.setNeedsUpdate();
  bool success = true;

  _prevLinkIndex = 0;
  int prevRootLinkIndex = 0;
  _curLanguage = nvtLANG_NONE;
  _token_level = 0;
  _skipNewlineToSpace = false;
  _curFontSize = 3;
  _prevChar = -1;
  _namedCount = 0;

  const wxString ext = fileName.AfterLast('.');
  _oldFileFormat = isOldFormat(ext);
  textWin.setEditMode(opensInLinkMode(ext) ? nvtEM_LINK : nvtEM_TEXT);

  nvtGlyphStackerACIP& stacker = *textWin.getGlyphStacker();
  const wxString readError = "Error reading file \"" + fileName + "\"   Last link processed:  ";

  bool isToken = false, isComment = false;
  int commentEndLevel = 0;
  wxString tokenBuf, commentBuf;
  nvtByteSource in(input.file);
  unsigned char c = 0;
  // Where and why reading stopped before the end of the file: said after
  // whichever message the end gives.
  wxString stopped;

  for (;;) {
    nvtByteSource::result_t r = in.next(c);
    if (r == nvtByteSource::END) break;
    if (r == nvtByteSource::FAILED) {
      _errorMsg = readError + wxString::Format("%d\n", _prevLinkIndex);
      stopped = in.stopped();
      success = false;
      break;
    }

    // Inside a note every byte is kept, including the closing '>', which addNote drops. Nested '<'
    // and '>' are counted, so the note ends only at the '>' that brings the level back to where
    // its '<' was.
    if (isComment) {
      commentBuf += wxUniChar(c);
      if (c == '<') {
        ++_token_level;
      } else if (c == '>' && --_token_level == commentEndLevel) {
        isComment = isToken = false;
        _skipNewlineToSpace = true;
        addNote(commentBuf, textWin);
        commentBuf.clear();
      }
      continue;
    }
    // '$' takes the next byte as text whatever it is; a '$' at the end of the file is itself text.
    if (c == '$') {
      r = in.next(c);
      if (r == nvtByteSource::END) {
        c = '$';
      } else if (r == nvtByteSource::FAILED) {
        _errorMsg = readError + wxString::Format("%d\n", _prevLinkIndex);
        stopped = in.stopped();
        success = false;
        break;
      }
    } else if (c == '<') {
      isToken = true;
      ++_token_level;
      continue;
    } else if (isToken) {
      if (c == '!') {
        isComment = true;
        commentEndLevel = _token_level - 1;
      } else if (c == '>') {
        processToken(tokenBuf, true, textWin);
        tokenBuf.clear();
        --_token_level;
        isToken = false;
      } else if (isSpace(c)) {
        processToken(tokenBuf, false, textWin);
        tokenBuf.clear();
        isToken = false;
      } else {
        tokenBuf += wxUniChar(c);
      }
      continue;
    } else if (c == '>') {
      --_token_level;
      if (!_linkStack.empty()) {
        record rec = _linkStack.top();
        _linkStack.pop();
        rec.link.end = mark(textWin, rec.close);
        _linkMap.emplace(rec.link.index, rec);
      }
      if (_token_level == 0) prevRootLinkIndex = _prevLinkIndex;
      if (_token_level < 0) {
        _errorMsg = readError + wxString::Format("%d\n", _prevLinkIndex) + "  Missing '<'\n";
        stopped = in.stoppedAt("a \">\" that closes no \"<\"");
        success = false;
        break;
      }
      continue;
    }
    // The '\n' itself then reaches addText and is dropped there as a control byte, so only the
    // break atom remains.
    if (!_oldFileFormat && c == '\n') {
      // A line end is a line break; the token text is reused for it.
      tokenBuf = "br";
      processToken(tokenBuf, true, textWin);
      tokenBuf.clear();
    }
    addText(c, textWin);
  }

  stacker.stack();
  wxString reason;
  // Either reason, or both, replaces the message of a read error, and the place where reading
  // stopped is appended after whichever message stands.
  if (!addLinks(textWin)) reason += "Bad Link";
  if (_token_level > 0) reason += "Missing '>'";
  textWin.setNeedsUpdate();
  if (!reason.empty()) {
    _errorMsg = "Error reading file \"" + fileName + "\"   Last root-level link processed:  " +
                wxString::Format("%d\n", prevRootLinkIndex) + "   Reason:     " + reason + "\n";
    success = false;
  }
  _errorMsg += stopped;
  if (_overfullLinks > 0) {
    // Blocks past the most a hyperlink holds were dropped, the rest read: the
    // document is not all the file holds, though nothing else went wrong.
    const wxString overfull =
        _overfullLinks == 1
            ? wxString::Format("link %d has more than %d blocks: the blocks after the %dst were left out of the link.\n",
                               _firstOverfull, nvtHyperlink::kMaxBlocks, nvtHyperlink::kMaxBlocks)
            : wxString::Format("link %d and %d other links have more than %d blocks: the blocks after the %dst "
                               "were left out of their links.\n",
                               _firstOverfull, _overfullLinks - 1, nvtHyperlink::kMaxBlocks, nvtHyperlink::kMaxBlocks);
    if (success) {
      _errorMsg = "\"" + fileName + "\" was read, but " + overfull;
    } else {
      _errorMsg += "   Also " + overfull;
    }
    success = false;
  }
  return success;
}

// Old-format line ends are folded. The byte right after a break tag or note is taken as it is, so
// a line end there is dropped. A line end after a space removes that space, a first one otherwise
// becomes a space, and a further one in a row is dropped.
void nvtParseZyl::addText(unsigned char c, nvtTextWindow& textWin) {
  if (_oldFileFormat) {
    if (_skipNewlineToSpace) {
      _skipNewlineToSpace = false;
    } else if (c == '\n') {
      if (_prevChar == ' ')
        removeLastSpace(textWin);
      else if (_prevChar != '\n')
        c = ' ';
    }
    _prevChar = c;
  }
  if (isControl(c)) return;
  nvtTextAtom atom;
  const char letter = static_cast<char>(c);
  atom.setLetterBytes(&letter, 1);
  atom.setFontSize(_curFontSize);
  atom.setLanguage(_curLanguage);
  if (_curLanguage == nvtLANG_TIBETAN)
    textWin.getGlyphStacker()->addTextAtom(atom);
  else
    textWin.getTextManager()->addTextAtom(atom);
}

// Only a plain space atom at the very end is removed, and only when nothing waits in the stacker,
// so a pending syllable is never passed over; the first _namedCount atoms are always kept.
bool nvtParseZyl::removeLastSpace(nvtTextWindow& textWin) {
  nvtAtomList* text = textWin.getText();
  if (text->empty() || static_cast<int>(text->size()) <= _namedCount) return false;
  const nvtTextAtom& last = text->back();
  if (last.isCtrl() || last.isNote() || last.getLetters() != " ") return false;
  if (textWin.getGlyphStacker()->getNumTextAtomsPending() > 0) return false;
  // Nothing refers to the atom yet: it was read a moment ago and no record counts it.
  text->pop_back();
  return true;
}

// How the tag ended (isFinal: with ">") does not change what its token does.
void nvtParseZyl::processToken(wxString token, [[maybe_unused]] bool isFinal, nvtTextWindow& textWin) {
  if (token.empty()) return;
  nvtGlyphStackerACIP& stacker = *textWin.getGlyphStacker();

  // Any run of '+', '=' and '&' before the number sets isCont, isInfreq and isSyn, in any order;
  // "+=12" opens block 12 with isCont and isInfreq set.
  bool isCont = false, isInfreq = false, isSyn = false;
  size_t i = 0;
  for (; i < token.length(); ++i) {
    wxUniChar m = token[i];
    if (m == '+')
      isCont = true;
    else if (m == '=')
      isInfreq = true;
    else if (m == '&')
      isSyn = true;
    else
      break;
  }
  int number = 0;
  if (parseNumber(token.Mid(i), number)) {
    _prevLinkIndex = number;
    record rec;
    rec.link = newRecord(textWin);
    // start is the 1-based position of the first atom after those counted now; end stays 0 until
    // the bare '>' that closes the block.
    rec.link.start = mark(textWin, rec.open) + 1;
    rec.link.end = 0;
    rec.link.index = number;
    rec.link.isCont = isCont;
    rec.link.isInfreq = isInfreq;
    rec.link.isSyn = isSyn;
    _linkStack.push(rec);
    return;
  }

  if (token == "br" || token == "pg") {
    // Pending syllables are stacked first so that the break atom, which goes straight to the text
    // manager, follows them; the flag then keeps the next byte from being folded.
    stacker.stack();
    nvtTextAtom atom;
    atom.setCtrlChar(token == "br" ? nvtCTRL_BREAK : nvtCTRL_PARAGRAPH);
    atom.setLetters(" ");
    atom.setTibetanGlyphs(nvtTextAtom::kBlankStack);
    atom.setFontSize(_curFontSize);
    atom.setLanguage(_curLanguage);
    textWin.getTextManager()->addTextAtom(atom);
    _skipNewlineToSpace = true;
  } else if (token == "e" || token == "s" || token == "p" || token == "n") {
    // "n" is text of no language, such as text typed after Tibetan.
    _curLanguage = token == "e"   ? nvtLANG_ENGLISH
                   : token == "s" ? nvtLANG_SANSKRIT
                   : token == "p" ? nvtLANG_PHONETIC_TIBETAN
                                  : nvtLANG_NONE;
    stacker.stack();
  } else if (token == "t") {
    stacker.stack();
    _curLanguage = nvtLANG_TIBETAN;
    stacker.clear();
  } else if (token == "fs-2") {
    _curFontSize = 1;
  } else if (token == "fs-1") {
    _curFontSize = 2;
  } else if (token == "fs") {
    _curFontSize = 3;
  } else if (token == "fs+1") {
    _curFontSize = 4;
  } else if (token == "fs+2") {
    _curFontSize = 5;
  }
}

void nvtParseZyl::addNote(wxString comment, nvtTextWindow& textWin) {
  textWin.getGlyphStacker()->stack();
  int number = 0;
  wxString note;
  // The first word counts as the link number only when it parses as one. "12 see here>" gives note
  // "see here" for 12, while "12>" has no space, fails as a number and becomes the note "12".
  const int space = comment.Find(' ');
  const wxString word = space == wxNOT_FOUND ? comment : comment.Left(space);
  if (!word.empty() && parseNumber(word, number)) {
    note = comment.Mid(word.length() + 1);
  } else {
    number = 0;
    note = comment;
  }
  if (!note.empty()) note.RemoveLast();

  // A number of 1 or more makes a block of no width at the note atom's own position, since offset
  // is where that atom is added next.
  if (number > 0) {
    _prevLinkIndex = number;
    record rec;
    rec.link = newRecord(textWin);
    rec.link.start = rec.link.end = rec.link.offset;
    rec.link.index = number;
    keepCount(rec.link.end);
    _linkMap.emplace(rec.link.index, rec);
  }
  nvtTextAtom atom;
  atom.setIsNote(true);
  atom.setLetters(note);
  textWin.getTextManager()->addTextAtom(atom);
}

bool nvtParseZyl::addLinks(nvtTextWindow& textWin) {
  bool result = true;
  const int oneBlockNumber = _oldFileFormat ? -2 : 0;
  nvtLinkManager& links = *textWin.getLinkManager();
  const int count = static_cast<int>(textWin.getText()->size());

  // The letter count of every atom, taken only when a count was taken inside a syllable.
  std::vector<int> lengths;
  // A claim with nothing pending holds. Otherwise the atoms it counted must exist and hold exactly
  // its letter count, which fails when a syllable stacked otherwise than counted.
  auto holds = [&](const claim& c) {
    if (c.stacks == 0) return true;
    if (lengths.empty())
      for (const nvtTextAtom& a : *textWin.getText()) lengths.push_back(static_cast<int>(a.letters().size()));
    if (c.from + c.stacks > count) return false;
    int letters = 0;
    for (int k = c.from; k < c.from + c.stacks; ++k) letters += lengths[k];
    return letters == c.letters;
  };

  // The blocks in the order of their numbers, each joining the hyperlink of
  // the block before it when their number is one; the link manager makes
  // them all at once, whatever order their numbers put them in.
  std::vector<nvtTempLink> records;
  std::vector<int> joins;
  std::vector<int> blocksOf;  // per record: the blocks its hyperlink holds so far
  records.reserve(_linkMap.size());
  joins.reserve(_linkMap.size());
  blocksOf.reserve(_linkMap.size());
  int current = -1;           // the record of the hyperlink being filled
  int lastOverfull = -1;
  _overfullLinks = 0;
  int prevNumber = 0;
  for (auto& entry : _linkMap) {
    nvtTempLink& rec = entry.second.link;
    // An empty block, or one counted inside a syllable that stacked otherwise
    // than counted, is refused; the counts of the others stay right.
    if (rec.start > rec.end || rec.start - rec.offset < -1 || rec.end > count || !holds(entry.second.open) ||
        !holds(entry.second.close)) {
      result = false;
      continue;
    }
    // A block joins the current hyperlink only when its number equals that of the block accepted
    // just before it and is not the single-block number (-2 in the old format, 0 in the new).
    // Visiting 5, 5, 7, the second 5 joins the first and 7 starts a new hyperlink.
    const int joinTo = current < 0 || rec.index == oneBlockNumber || rec.index != prevNumber ? -1 : current;
    if (joinTo >= 0 && blocksOf[joinTo] >= nvtHyperlink::kMaxBlocks) {
      // The hyperlink is full: the block is dropped, and said.
      if (joinTo != lastOverfull && _overfullLinks++ == 0) _firstOverfull = rec.index;
      lastOverfull = joinTo;
      continue;
    }
    const int at = static_cast<int>(records.size());
    records.push_back(rec);
    // A joined record points to the record just before it, not to the first block of its
    // hyperlink; only that first block's blocksOf entry counts the blocks.
    joins.push_back(joinTo < 0 ? -1 : static_cast<int>(records.size()) - 2);
    if (joinTo < 0) {
      current = at;
      blocksOf.push_back(1);
    } else {
      blocksOf.push_back(0);
      ++blocksOf[joinTo];
    }
    prevNumber = rec.index;
  }
  if (records.empty()) return result;
  const nvtLetterKeys keys(textWin.getText());
  for (nvtHyperlink* got : links.addLinks(records, joins, keys))
    if (!got) result = false;
  return result;
}
