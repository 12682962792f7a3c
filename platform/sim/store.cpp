/*
 * Provides in-memory stores and a recording layer that can sit in front of any provider. The game
 * gets one Recorded wrapper per store name; it passes each call to its target and notes it in the
 * call log, in the provider's write list for sets and flushes, and in its own set of unflushed
 * keys. The checks at the end read those two records: writeFlushProblem looks at the order of
 * writes, unflushed at what is still waiting.
 */
#include "platform/sim/sim.h"

#include <set>

namespace platform::sim {

std::optional<Value> MemoryStore::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryStore::set(std::string_view key, Value v) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), v);
  else
    it->second = v;
}

bool MemoryStore::flush() {
  ++flushes_;
  return true;
}

// Opening a name again gives the same store with its contents, as a reopened save would.
MemoryStore& MemoryStoreProvider::open(std::string_view name) {
  auto it = stores_.find(name);
  if (it == stores_.end())
    it = stores_.emplace(std::string(name), std::make_unique<MemoryStore>()).first;
  return *it->second;
}

MemoryStore* MemoryStoreProvider::find(std::string_view name) {
  auto it = stores_.find(name);
  return it == stores_.end() ? nullptr : it->second.get();
}

// A store as the game sees it: every call recorded, then passed on.
class RecordingStoreProvider::Recorded : public Store {
 public:
  Recorded(RecordingStoreProvider& owner, std::string name, Store& target)
      : owner_(&owner), name_(std::move(name)), target_(&target) {}

  std::optional<Value> get(std::string_view key) const override {
    // Read first, so that the log entry can carry the result, or "none" for a missing key.
    auto v = target_->get(key);
    owner_->log_->add("store", "get", {name_, std::string(key), v ? text(*v) : "none"});
    return v;
  }

  void set(std::string_view key, Value v) override {
    owner_->log_->add("store", "set", {name_, std::string(key), text(v)});
    // The final true only fills the result field, which has meaning for a flush.
    owner_->writes_.push_back({Write::Kind::Set, name_, std::string(key), v, true});
    target_->set(key, v);
    // A set of names, so a key written twice before a flush is listed once.
    pending_.insert(std::string(key));
  }

  bool flush() override {
    bool ok = target_->flush();
    owner_->log_->add("store", "flush", {name_, text(ok)});
    owner_->writes_.push_back({Write::Kind::Flush, name_, {}, {}, ok});
    // After a failed flush the keys stay pending, and unflushed() goes on naming them.
    if (ok) pending_.clear();
    return ok;
  }

  // Keys set since the last flush that succeeded.
  const std::set<std::string>& pending() const { return pending_; }
  const Store& target() const { return *target_; }
  // Only the target changes: no values are copied across, and pending keys stay pending.
  void retarget(Store& t) { target_ = &t; }

 private:
  RecordingStoreProvider* owner_;
  std::string name_;
  // Owned by the backing provider, which must therefore outlive its use here.
  Store* target_;
  std::set<std::string> pending_;
};

RecordingStoreProvider::RecordingStoreProvider(CallLog& log, StoreProvider& backing)
    : log_(&log), backing_(&backing) {}

// Defined here because destroying the map's unique_ptrs needs the complete Recorded type.
RecordingStoreProvider::~RecordingStoreProvider() = default;

Store& RecordingStoreProvider::open(std::string_view name) {
  log_->add("store", "open", {std::string(name)});
  auto it = stores_.find(name);
  // Each open is logged, but the backing provider is asked only the first time.
  if (it == stores_.end()) {
    Store& target = backing_->open(name);
    it = stores_.emplace(std::string(name), std::make_unique<Recorded>(*this, std::string(name), target))
             .first;
  }
  return *it->second;
}

void RecordingStoreProvider::setBacking(StoreProvider& backing) {
  backing_ = &backing;
  for (auto& [name, store] : stores_) store->retarget(backing.open(name));
}

std::optional<Value> RecordingStoreProvider::peek(std::string_view store,
                                                  std::string_view key) const {
  // Looks among the wrappers, so a store that exists only in the backing provider gives no value.
  auto it = stores_.find(store);
  if (it == stores_.end()) return std::nullopt;
  return it->second->target().get(key);
}

std::string RecordingStoreProvider::unflushed() const {
  std::string out;
  for (const auto& [name, store] : stores_) {
    if (store->pending().empty()) continue;
    // Stores are parted by semicolons and keys by commas, as in "a: x; b: y, z", both in sorted
    // order.
    out += (out.empty() ? "" : "; ") + name + ":";
    const char* sep = " ";
    for (const std::string& key : store->pending()) {
      out += sep + key;
      sep = ", ";
    }
  }
  return out;
}

std::string RecordingStoreProvider::writeFlushProblem() const {
  // Takes the entries in pairs, a set at i and its flush at i + 1. For set, flush, set the second
  // round starts at entry 2, finds no successor and reports that write as not flushed.
  for (std::size_t i = 0; i < writes_.size(); ++i) {
    const Write& w = writes_[i];
    std::string at = " (write log entry " + std::to_string(i) + ")";
    // A flush at the start of a pair has no write to belong to, as with the second of two flushes
    // in a row. Whether a flush succeeded is not considered here.
    if (w.kind == Write::Kind::Flush) {
      return "flush of store '" + w.store + "' with no write of its own before it" + at;
    }
    // The size test comes first, so the next entry is not read past the end.
    if (i + 1 == writes_.size() || writes_[i + 1].kind != Write::Kind::Flush) {
      return "write of '" + w.key + "' in store '" + w.store + "' not flushed" +
             (i + 1 == writes_.size() ? std::string() : std::string(" before the next write")) +
             at;
    }
    if (writes_[i + 1].store != w.store) {
      return "write of '" + w.key + "' in store '" + w.store + "' followed by a flush of '" +
             writes_[i + 1].store + "'" + at;
    }
    ++i;  // the flush just checked
  }
  return {};
}

}  // namespace platform::sim
