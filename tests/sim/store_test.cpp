/*
 * Checks the simulated saved-data stores: typed keys shared by name, a record of writes and
 * flushes, and a list of keys still waiting for a flush. Stores handed out by the simulation pass
 * their calls to a provider that can be exchanged, which lets a test make flushes fail. The write
 * record and the waiting keys are kept apart, so clearing one leaves the other.
 */
#include <gtest/gtest.h>

#include "platform/sim/sim.h"

namespace {

using platform::Store;
using platform::Value;
using platform::sim::SimServices;

TEST(SimStore, OneInstancePerNameSharingItsKeys) {
  SimServices sim;
  platform::StoreProvider& stores = *sim.services().stores;
  Store& a = stores.open("tapdoor");
  Store& b = stores.open("tapdoor");
  Store& other = stores.open("elsewhere");
  EXPECT_EQ(&a, &b);
  EXPECT_NE(&a, &other);

  EXPECT_FALSE(b.get("coin").has_value());
  // Written through one reference and read through the other below, while the store of another
  // name sees nothing.
  a.put("coin", std::int32_t{100});
  EXPECT_EQ(b.integer("coin"), 100);
  EXPECT_FALSE(other.get("coin").has_value());
  // A key of another type reads as the type's zero.
  EXPECT_FALSE(b.flag("coin"));
  EXPECT_EQ(b.number("coin"), 0.0);
  EXPECT_EQ(sim.memoryStores().find("tapdoor")->values().at("coin"), Value{std::int32_t{100}});
}

TEST(SimStore, WriteLogTellsWhetherEveryWriteWasFlushedOnce) {
  SimServices sim;
  Store& s = sim.stores().open("tapdoor");
  s.put("soundd", true);
  s.put("startTime", 1234.0);
  EXPECT_EQ(sim.stores().writeFlushProblem(), "");
  // Each put leaves two records, a set and a flush, so the second put's set is at index 2.
  ASSERT_EQ(sim.stores().writes().size(), 4u);
  EXPECT_EQ(sim.stores().writes()[2].key, "startTime");
  EXPECT_EQ(sim.stores().writes()[2].value, Value{1234.0});

  struct Case {
    const char* what;
    std::function<void(Store&, Store&)> act;
    const char* problem;  // a part of the message; "" for none
  };
  const Case cases[] = {
      {"set then flush", [](Store& s, Store&) { s.put("coin", 5); }, ""},
      {"set left unflushed", [](Store& s, Store&) { s.set("coin", 5); }, "'coin'"},
      {"two sets, one flush",
       [](Store& s, Store&) {
         s.set("coin", 5);
         // This put flushes, but only after its own set, so "coin" had no flush before the next
         // write.
         s.put("gt1", 1);
       },
       "before the next write"},
      {"flushed twice",
       [](Store& s, Store&) {
         s.put("coin", 5);
         s.flush();
       },
       "no write of its own"},
      {"flush of another store",
       [](Store& s, Store& o) {
         s.set("coin", 5);
         o.flush();
       },
       "followed by a flush of 'elsewhere'"},
  };
  Store& o = sim.stores().open("elsewhere");
  for (const auto& c : cases) {
    // Each case is judged on its own writes; records left by the case before would be reported
    // again.
    sim.stores().clearWrites();
    c.act(s, o);
    std::string problem = sim.stores().writeFlushProblem();
    // The empty case needs its own comparison, because searching for an empty text succeeds in
    // every message.
    if (*c.problem == '\0')
      EXPECT_EQ(problem, "") << c.what;
    else
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
  }
}

TEST(SimStore, PeekIsNotAGameRead) {
  SimServices sim;
  Store& s = sim.stores().open("tapdoor");
  s.put("opflag", true);
  sim.calls().clear();
  EXPECT_EQ(sim.stores().peek("tapdoor", "opflag"), Value{true});
  EXPECT_FALSE(sim.stores().peek("tapdoor", "endflag").has_value());
  EXPECT_FALSE(sim.stores().peek("never", "opflag").has_value());
  // Peeking, even at a missing key or a store never opened, leaves no trace in the call log, so a
  // test can look without disturbing the counts.
  EXPECT_TRUE(sim.calls().all().empty());

  EXPECT_TRUE(s.flag("opflag"));
  EXPECT_FALSE(s.flag("endflag"));
  ASSERT_EQ(sim.calls().all().size(), 2u);
  // A read is logged with the value found, or "none" for a missing key.
  EXPECT_EQ(sim.calls().all()[0].str(), "store.get(tapdoor, opflag, true)");
  EXPECT_EQ(sim.calls().all()[1].str(), "store.get(tapdoor, endflag, none)");
}

// Stores from another provider, whose flush fails.
struct FailingStore : platform::Store {
  // The transparent comparison lets find take a string_view without building a string.
  std::map<std::string, Value, std::less<>> v;
  std::optional<Value> get(std::string_view k) const override {
    auto it = v.find(k);
    return it == v.end() ? std::nullopt : std::optional<Value>(it->second);
  }
  void set(std::string_view k, Value x) override { v[std::string(k)] = x; }
  bool flush() override { return false; }
};
struct FailingProvider : platform::StoreProvider {
  std::map<std::string, FailingStore, std::less<>> stores;
  // Opens a store on first use. Map entries keep their address as others are added, so references
  // handed out earlier stay valid.
  Store& open(std::string_view name) override { return stores[std::string(name)]; }
};

TEST(SimStore, AnotherProviderServesStoresAlreadyHandedOut) {
  SimServices sim;
  Store& s = sim.stores().open("tapdoor");
  FailingProvider other;
  // `s` was handed out before the exchange and must reach the new provider's store from here on.
  sim.useStores(other);

  EXPECT_FALSE(s.get("coin").has_value());  // the new store has no keys yet
  s.set("coin", 3);
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(other.stores["tapdoor"].v.at("coin"), Value{3});
  EXPECT_EQ(sim.calls().all().back().str(), "store.flush(tapdoor, false)");
  // The failed flush is recorded with its result, not dropped.
  EXPECT_FALSE(sim.stores().writes().back().result);
  // Opening the name again gives the same object as before the exchange, so references held by the
  // game and new ones agree.
  EXPECT_EQ(&sim.stores().open("tapdoor"), &s);
}

}  // namespace

TEST(SimStore, SaysWhichKeysWaitForAFlushThatSucceeds) {
  SimServices sim;
  Store& s = sim.stores().open("tapdoor");
  Store& o = sim.stores().open("elsewhere");
  EXPECT_EQ(sim.stores().unflushed(), "");
  s.set("opflag", true);
  s.set("coin", 5);
  o.set("gt1", 1);
  // Sorted by store and then by key, not by time of writing: "opflag" was set before "coin".
  EXPECT_EQ(sim.stores().unflushed(), "elsewhere: gt1; tapdoor: coin, opflag");
  sim.stores().clearWrites();  // the record of writes is not what is asked
  // A flush covers the keys of its own store only, so "gt1" in the other one still waits.
  s.flush();
  EXPECT_EQ(sim.stores().unflushed(), "elsewhere: gt1");
  o.put("gt1", 2);
  EXPECT_EQ(sim.stores().unflushed(), "");

  // A flush that fails leaves the keys waiting.
  FailingProvider failing;
  sim.useStores(failing);
  // put sets the key and flushes at once; this flush returns false, so "coin" is still listed.
  s.put("coin", 6);
  EXPECT_EQ(sim.stores().unflushed(), "tapdoor: coin");
}
