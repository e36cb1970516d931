#include "files/nvtParser.h"

nvtParser::~nvtParser() {}

wxString nvtParser::getLastError() { return _errorMsg; }

bool nvtParser::getLastErrorWasFatal() { return _errorFatal; }
