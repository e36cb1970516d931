// Documents of deeply nested links, shared by the benchmarks of opening and
// of the steps taken in them: the shape of the nest and its number of links.
#pragma once

#include <string>

namespace nvtBench {

enum NestShape {
  // "<0 a" N times, then ">b" N times: links over distinct ranges.
  kDistinct = 0,
  // "<0 " N times, "a", ">" N times: links over one letter.
  kOneLetter = 1,
  // "<0 " N - 1 times, "<0 a", ">b" N times: links sharing their first atom.
  kSharedStart = 2,
  // "<0 a" N times, ">" N times, "b": links sharing their last atom.
  kSharedEnd = 3,
  // Two blocks a link, numbered outermost first: "<1 a<2 a ... >b>b ... <1 c<2 c ... >d>d ...".
  kTwoBlocksNumbered = 4,
  // One block a link, numbered: "<1 a<2 a ... >b>b ...".
  kOneBlockNumbered = 5,
  // After "<t>": "<0 KA " N times, ">KHA " N times.
  kTibetan = 6,
  // Two blocks a link numbered innermost first, one in English with a line
  // break at each level, one in Tibetan with a note.
  kMixed = 7,
  // After "<t>": "<0 " N - 1 times, "<0 KA ", ">KHA " N times: Tibetan links
  // all starting at one syllable.
  kTibetanSharedStart = 8,
  // Two blocks a link: an English nest "<1 a<2 a ... >b>b ...", then after
  // "<t>" each link's Tibetan block "<i KA>" alone, all reading KA.
  kEqualTibetan = 9
};

// One nest of links numbered from 1, outermost first: "<1 " open "<2 " open ... close ">" close ...
inline std::string numberedNest(int levels, const std::string& open, const std::string& close) {
  std::string doc;
  for (int i = 1; i <= levels; ++i) doc += "<" + std::to_string(i) + " " + open;
  for (int i = 0; i < levels; ++i) doc += ">" + close;
  return doc;
}

inline std::string nestDocument(NestShape shape, int levels) {
  const bool tibetan = shape == kTibetan || shape == kTibetanSharedStart;
  std::string doc = tibetan ? "<t>" : "<e>";
  switch (shape) {
    case kDistinct:
      for (int i = 0; i < levels; ++i) doc += "<0 a";
      for (int i = 0; i < levels; ++i) doc += ">b";
      break;
    case kOneLetter:
      for (int i = 0; i < levels; ++i) doc += "<0 ";
      doc += "a";
      doc += std::string(levels, '>');
      break;
    case kSharedStart:
      for (int i = 1; i < levels; ++i) doc += "<0 ";
      doc += "<0 a";
      for (int i = 0; i < levels; ++i) doc += ">b";
      break;
    case kSharedEnd:
      for (int i = 0; i < levels; ++i) doc += "<0 a";
      doc += std::string(levels, '>');
      doc += "b";
      break;
    case kTwoBlocksNumbered:
      doc += numberedNest(levels, "a", "b") + " " + numberedNest(levels, "c", "d");
      break;
    case kOneBlockNumbered:
      doc += numberedNest(levels, "a", "b");
      break;
    case kTibetan:
      for (int i = 0; i < levels; ++i) doc += "<0 KA ";
      for (int i = 0; i < levels; ++i) doc += ">KHA ";
      break;
    case kMixed:
      for (int i = levels; i > 0; --i) doc += "<" + std::to_string(i) + " a\n";
      for (int i = 0; i < levels; ++i) doc += ">b";
      doc += " <t>";
      for (int i = levels; i > 0; --i) doc += "<" + std::to_string(i) + " KA <!n>";
      for (int i = 0; i < levels; ++i) doc += ">KHA ";
      break;
    case kTibetanSharedStart:
      for (int i = 1; i < levels; ++i) doc += "<0 ";
      doc += "<0 KA ";
      for (int i = 0; i < levels; ++i) doc += ">KHA ";
      break;
    case kEqualTibetan:
      doc += numberedNest(levels, "a", "b") + " <t>";
      for (int i = 1; i <= levels; ++i) doc += "<" + std::to_string(i) + " KA> ";
      break;
  }
  return doc;
}

}  // namespace nvtBench
