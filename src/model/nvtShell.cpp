/*
 * Keeps the one installed shell and hands out a static do-nothing shell while none is installed.
 */
#include "model/nvtShell.h"

namespace {

nvtShell* s_installed = nullptr;

}  // namespace

nvtShell* nvtShell::get() {
  static nvtShell s_none;
  return s_installed ? s_installed : &s_none;
}

nvtShell* nvtShell::install(nvtShell* shell) {
  nvtShell* previous = s_installed;
  s_installed = shell;
  return previous;
}
