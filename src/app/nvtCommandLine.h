// The program's arguments as file names: the bytes the system passed, which
// the toolkit's reading of the command line may change (the C locale) or drop
// (bytes the locale does not take).
#pragma once

#include <string>
#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

class nvtCommandLine {
public:
  // Keeps main's arguments before the toolkit reads them.
  static void keep(int argc, char** argv);
  // Forgets them again (for callers that set the toolkit's list themselves).
  static void forget();

  // Argument i (0 is the program) as a file name whose bytes reach the system
  // unchanged; converted is the toolkit's list, which the toolkit may have
  // thinned (its own options, arguments it could not read). Empty when absent.
  static wxString fileName(const wxArrayString& converted, size_t i);

private:
  static std::vector<std::string> _kept;
};
