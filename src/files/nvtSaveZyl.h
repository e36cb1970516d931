// Writer of the hypertext document format.
#pragma once

#include <string>
#include <vector>
#include <sys/types.h>
#include <wx/string.h>
#include "files/nvtFileIdentity.h"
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
  // leaves the old file. Only last, the file last read or written at the
  // name, is replaced, and a file written again after it was deleted gets no
  // more rights than it had; another file new at the name asks for
  // newFileMode (see nvtFileReplacer).
  bool save(wxString fileName, nvtTextWindow& textWin, const nvtFileIdentity& last = nvtFileIdentity(),
            mode_t newFileMode = 0666);
  // Why the last save failed: a system error number (nvtFileError), 0 after
  // a complete save.
  int getError() const { return _error; }
  // After a complete save: why the folder could not be synced once the new
  // file was at the name, so that a power loss may still lose it; 0 when it
  // was synced.
  int getFolderSyncError() const { return _folderSyncError; }
  // After a failed save that could not put the old content back: the copy
  // that holds it. Empty otherwise.
  const std::string& getKeptCopy() const { return _keptCopy; }
  // The file at the name as the last save left it; unknown when it changed
  // nothing there.
  const nvtFileIdentity& getWritten() const { return _written; }
  // The document's text in the format, as save writes it.
  std::string write(nvtTextWindow& textWin);
  // How many characters outside 7-bit ASCII the last write put down as "?".
  int getReplacedCount() const { return _replaced; }
  // How many Tibetan stacks the last write could not keep apart from the
  // stacks beside them so that they read back as they stand (a root left
  // without the prefix that its letters call for).
  int getUnreadableCount() const { return _unreadable; }
  // The letters of the first of them.
  wxString getFirstUnreadable() const { return _firstUnreadable; }

  // Where the pieces of one write go.
  class output;

private:
  bool walk(nvtTextWindow& textWin, output& out);
  void addLetters(const nvtAtomLetters& letters, bool escape, std::string& buf);
  void addNote(const nvtTextAtom& atom, bool linkOpened, std::string& buf);
  // Opens the blocks that begin at atom i (outermost first); returns the block
  // written in the note's own form, if any.
  nvtTextBlock_link* openBlocks(const nvtTextAtom& atom, int i, std::string& buf);

  // Marks the atoms before which a "<t>" ends the Tibetan syllable: where the
  // reader would join stacks into a syllable that stacks otherwise, or give
  // a syllable the size class of the punctuation after it.
  void findSyllableEnds(nvtTextWindow& textWin);
  // Parts the run of stacks that the reader would join into the fewest
  // syllables that read back as the stacks stand.
  void partRun(nvtGlyphStackerACIP& stacker);
  bool readsAsItStands(int first, int end, nvtGlyphStackerACIP& stacker);

  int _error = 0;
  int _folderSyncError = 0;
  std::string _keptCopy;
  nvtFileIdentity _written;
  int _nextLinkIndex = 0;
  int _replaced = 0;
  int _unreadable = 0;
  wxString _firstUnreadable;
  std::vector<nvtTextBlock_link*> _starting;
  // Per atom: a syllable ends before it.
  std::vector<char> _endBefore;
  // A run of stacks with nothing between them: each one's atom, size class
  // and place in the letters of the run.
  struct runStack {
    int atom, size, from, len;
  };
  std::vector<runStack> _run;
  std::vector<wxStringCharType> _runLetters, _syllable;
  std::vector<int> _stacks, _split, _cost, _partFrom;
};
