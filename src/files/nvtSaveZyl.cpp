#include "files/nvtSaveZyl.h"

// The document writer is not written yet: nothing is saved.
bool nvtSaveZyl::save(wxString fileName, nvtTextWindow& textWin) { return false; }
