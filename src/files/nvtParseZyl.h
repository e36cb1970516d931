// Reader of the hypertext document format (extension zyl) and of its older variant.
#pragma once

#include <map>
#include <stack>
#include "files/nvtParser.h"
#include "model/nvtTempLink.h"

class nvtParseZyl : public nvtParser {
public:
  nvtParseZyl();
  ~nvtParseZyl() override;
  nvtParseZyl(const nvtParseZyl&) = delete;
  nvtParseZyl& operator=(const nvtParseZyl&) = delete;

  bool parse(wxString fileName, nvtTextWindow& textWin) override;

  // Extension rules of the format, compared without regard to case.
  static bool opensInLinkMode(const wxString& ext);
  static bool isOldFormat(const wxString& ext);
  // The Open dialog's filter of hypertext documents ("label|patterns").
  static wxString openFilter();
  // A number as the format writes it: an optional sign and decimal digits
  // (a sign alone is 0). False when it is not one or does not fit an int.
  static bool parseNumber(const wxString& s, int& value);

private:
  void processToken(wxString token, bool isFinal, nvtTextWindow& textWin);
  void addNote(wxString comment, nvtTextWindow& textWin);
  bool addLinks(nvtTextWindow& textWin);
  // The text step of one byte.
  void addText(unsigned char c, nvtTextWindow& textWin);
  // Starts a record counted from the end of the document as it is now.
  nvtTempLink newRecord(nvtTextWindow& textWin);
  // The older rules' removal of the space before a line end; false when a
  // record still counts from that space, which then stays.
  bool removeLastSpace(nvtTextWindow& textWin);
  // A count taken while letters were pending holds when the first `stacks`
  // atoms that the syllable became carry exactly its first `letters` letters.
  struct claim {
    int from = 0;  // atoms in the list when the count was taken
    int stacks = 0;
    int letters = 0;
  };
  struct record {
    nvtTempLink link;
    claim open, close;
  };
  // The count of atoms read plus those the pending syllable would give now.
  int mark(nvtTextWindow& textWin, claim& taken);
  void keepCount(int count) {
    if (count > _namedCount) _namedCount = count;
  }

  bool _skipNewlineToSpace = false;
  std::stack<record> _linkStack;
  std::multimap<int, record> _linkMap;
  int _token_level = 0;
  int _prevLinkIndex = 0;
  bool _oldFileFormat = false;
  int _curFontSize = 3;
  // The highest atom count that a record names (the highest mark); atoms up
  // to it stay.
  int _namedCount = 0;
  int _prevChar = -1;
  // Hyperlinks that had more blocks than one holds, and the number of the first.
  int _overfullLinks = 0;
  int _firstOverfull = 0;
};
