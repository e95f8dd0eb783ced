/*
 * Keeps a list of idle objects and an in-use count per concrete type, in one table guarded by one
 * mutex. Acquire asks TakeUnused first and, on null, creates the object and counts it through
 * NoteCreated. Dropping the handle leads through ReferenceReleaser to Release, which clears the
 * object and stores it for reuse.
 */
#include "framework/reference_pool.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace framework {

namespace {

struct FreeList {
  std::vector<std::unique_ptr<Poolable>> unused;
  std::size_t using_ = 0;
};

struct PoolTable {
  std::mutex mutex;
  std::unordered_map<std::type_index, FreeList> lists;
};

// Never destroyed: a pooled record held by another static object may be returned during exit,
// after a destroyed table would have been gone.
PoolTable& Table() {
  static PoolTable* table = new PoolTable();
  return *table;
}

}  // namespace

void ReferenceReleaser::operator()(Poolable* reference) const {
  if (reference) ReferencePool::Release(reference);
}

Poolable* ReferencePool::TakeUnused(std::type_index type) {
  PoolTable& table = Table();
  std::lock_guard lock(table.mutex);
  FreeList& list = table.lists[type];
  if (list.unused.empty()) return nullptr;
  Poolable* reference = list.unused.back().release();
  list.unused.pop_back();
  ++list.using_;
  return reference;
}

void ReferencePool::NoteCreated(std::type_index type) {
  PoolTable& table = Table();
  std::lock_guard lock(table.mutex);
  ++table.lists[type].using_;
}

void ReferencePool::Release(Poolable* reference) {
  // Clear runs before the lock is taken: it may drop handles to other pooled objects, whose
  // Release would lock the same non-recursive mutex and deadlock.
  reference->Clear();
  PoolTable& table = Table();
  std::lock_guard lock(table.mutex);
  // The dynamic type picks the list, which is the key Acquire used, although the handle passes a
  // base pointer.
  FreeList& list = table.lists[typeid(*reference)];
  if (list.using_ > 0) --list.using_;
  list.unused.emplace_back(reference);
}

std::size_t ReferencePool::UnusedCount(std::type_index type) {
  PoolTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto it = table.lists.find(type);
  return it == table.lists.end() ? 0 : it->second.unused.size();
}

std::size_t ReferencePool::UsingCount(std::type_index type) {
  PoolTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto it = table.lists.find(type);
  return it == table.lists.end() ? 0 : it->second.using_;
}

void ReferencePool::ClearAll() {
  // Declared outside the locked block so that the objects are destroyed after the mutex is
  // released; a destructor that drops a pooled handle can then enter Release.
  std::vector<std::unique_ptr<Poolable>> doomed;
  {
    PoolTable& table = Table();
    std::lock_guard lock(table.mutex);
    for (auto& [type, list] : table.lists) {
      for (auto& reference : list.unused) doomed.push_back(std::move(reference));
      list.unused.clear();
    }
  }
}

}  // namespace framework
