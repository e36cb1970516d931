// Storage for the nodes of one atom list: nodes carved from large blocks and
// reused through a free list, instead of one heap block (and header) each.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define NVT_ATOM_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NVT_ATOM_POOL_OFF 1
#endif
#endif

class nvtAtomPool {
public:
  nvtAtomPool() = default;
  nvtAtomPool(const nvtAtomPool&) = delete;
  nvtAtomPool& operator=(const nvtAtomPool&) = delete;
  ~nvtAtomPool() { releaseBlocks(); }

  // A node of the pool's one size (fixed by the first request); nullptr for
  // any other size, which the caller then takes from the heap.
  void* allocate(size_t bytes) {
#ifdef NVT_ATOM_POOL_OFF
    // Under AddressSanitizer every node is a heap block of its own, so that a
    // position kept past its atom's removal is caught.
    return nullptr;
#endif
    if (bytes != _nodeSize) {
      if (_nodeSize != 0 || bytes < sizeof(FreeNode)) return nullptr;
      _nodeSize = bytes;
    }
    ++_live;
    if (_free) {
      FreeNode* n = _free;
      _free = n->next;
      return n;
    }
    if (_cur == _end) newBlock();
    void* p = _cur;
    _cur += _nodeSize;
    return p;
  }
  // False when p is not a node of this pool's size (it came from the heap).
  bool deallocate(void* p, size_t bytes) {
    if (bytes != _nodeSize || _nodeSize == 0) return false;
    FreeNode* n = static_cast<FreeNode*>(p);
    n->next = _free;
    _free = n;
    // An emptied list gives its memory back.
    if (--_live == 0) releaseBlocks();
    return true;
  }

private:
  struct FreeNode {
    FreeNode* next;
  };
  void newBlock();
  void releaseBlocks();

  size_t _nodeSize = 0;
  size_t _live = 0;
  FreeNode* _free = nullptr;
  char* _cur = nullptr;
  char* _end = nullptr;
  size_t _blockNodes = 0;
  std::vector<std::unique_ptr<char[]>> _blocks;
};

// Allocator of an atom list: list nodes come from the pool it names; copies of
// the list, and an allocator made without a pool, use the heap.
template <class T>
class nvtPoolAllocator {
public:
  using value_type = T;

  nvtPoolAllocator() noexcept = default;
  explicit nvtPoolAllocator(nvtAtomPool* pool) noexcept : _pool(pool) {}
  template <class U>
  nvtPoolAllocator(const nvtPoolAllocator<U>& other) noexcept : _pool(other.pool()) {}

  T* allocate(size_t n) {
    if (_pool && n == 1)
      if (void* p = _pool->allocate(sizeof(T))) return static_cast<T*>(p);
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, size_t n) {
    if (_pool && n == 1 && _pool->deallocate(p, sizeof(T))) return;
    std::allocator<T>().deallocate(p, n);
  }
  // A copied list does not share the pool of its original.
  nvtPoolAllocator select_on_container_copy_construction() const { return nvtPoolAllocator(); }

  nvtAtomPool* pool() const { return _pool; }

private:
  nvtAtomPool* _pool = nullptr;
};

template <class T, class U>
bool operator==(const nvtPoolAllocator<T>& a, const nvtPoolAllocator<U>& b) {
  return a.pool() == b.pool();
}
template <class T, class U>
bool operator!=(const nvtPoolAllocator<T>& a, const nvtPoolAllocator<U>& b) {
  return a.pool() != b.pool();
}
