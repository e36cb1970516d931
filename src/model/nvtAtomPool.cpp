#include "model/nvtAtomPool.h"

#include <algorithm>

namespace {

// Blocks grow from a few nodes to 1024 of them: under the size that the C
// library maps on its own, so that freed blocks stay in the heap for the next
// document instead of being handed back and faulted in again.
const size_t kFirstBlockNodes = 64;
const size_t kMaxBlockNodes = 1024;

}  // namespace

void nvtAtomPool::newBlock() {
  _blockNodes = _blockNodes == 0 ? kFirstBlockNodes : std::min(_blockNodes * 2, kMaxBlockNodes);
  // Not cleared: a node is built in place before it is used.
  _blocks.push_back(std::unique_ptr<char[]>(new char[_blockNodes * _nodeSize]));
  _cur = _blocks.back().get();
  _end = _cur + _blockNodes * _nodeSize;
}

void nvtAtomPool::releaseBlocks() {
  _blocks.clear();
  _free = nullptr;
  _cur = _end = nullptr;
  _blockNodes = 0;
}
