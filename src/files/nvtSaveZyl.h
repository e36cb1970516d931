// Writer of the hypertext document format.
#pragma once

#include <string>
#include <vector>
#include <wx/string.h>
#include "model/nvtTypes.h"

class nvtTextWindow;
class nvtAtomLetters;
class nvtTextAtom;
class nvtTextBlock_link;
class nvtGlyphStackerACIP;

class nvtSaveZyl {
public:
  // Writes the document of textWin to fileName; the old content stays until
  // the new one is written whole. True after a complete save; a failed save
  // leaves the old file.
  bool save(wxString fileName, nvtTextWindow& textWin);
  // The document's text in the format, as save writes it.
  std::string write(nvtTextWindow& textWin);
  // How many characters outside 7-bit ASCII the last write put down as "?".
  int getReplacedCount() const { return _replaced; }

  // Where the pieces of one write go.
  class output;

private:
  bool walk(nvtTextWindow& textWin, output& out);
  void addLetters(const nvtAtomLetters& letters, bool escape, std::string& buf);
  void addNote(const nvtTextAtom& atom, bool linkOpened, std::string& buf);
  // Opens the blocks that begin at atom i (outermost first); returns the block
  // written in the note's own form, if any.
  nvtTextBlock_link* openBlocks(const nvtTextAtom& atom, int i, std::string& buf);

  // Whether the reader would join atom a's letters to the Tibetan syllable
  // written before it so that they stack otherwise: then a "<t>" keeps them apart.
  bool keepApart(const nvtTextAtom& a, nvtGlyphStackerACIP& stacker);

  int _nextLinkIndex = 0;
  int _replaced = 0;
  std::vector<nvtTextBlock_link*> _starting;
  // The Tibetan syllable the reader will have pending: its letters, the
  // letter count of each of its atoms, and their size class.
  std::vector<wxStringCharType> _syllable;
  std::vector<int> _stacks, _split;
  int _syllableSize = 0;
};
