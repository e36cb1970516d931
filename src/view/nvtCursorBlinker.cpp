/*
 * A timer whose ticks ask the attached edit manager to toggle the cursor; it is stopped when
 * destroyed.
 */
#include "view/nvtCursorBlinker.h"

#include "view/nvtEditManager.h"

nvtCursorBlinker::~nvtCursorBlinker() { Stop(); }

void nvtCursorBlinker::Notify() {
  if (_em) _em->paintCursor();
}
