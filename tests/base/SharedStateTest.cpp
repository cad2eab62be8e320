/*
 * Checks that shared parts belong to the running engine: they are created on first use, kept while
 * it lives and destroyed with it. SharedPart takes no engine argument, so each test boots one
 * first and ends its life with a block.
 */
#include "base/SharedState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace game::testing {

std::vector<std::string>* teardown = nullptr;

struct Balance {
  int32_t coins = 300;
};
struct Noted {
  explicit Noted(std::string n = "") : name(std::move(n)) {}
  ~Noted() {
    if (teardown && !name.empty()) teardown->push_back(name);
  }
  std::string name;
};
struct First : Noted {
  First() : Noted("first") {}
};
struct Second : Noted {
  Second() : Noted("second") {}
};

std::unique_ptr<eng::Engine> Boot() {
  auto engine = std::make_unique<eng::Engine>();
  engine->RegisterScene("Empty", [](eng::Scene&) {});
  engine->Boot("Empty");
  return engine;
}

TEST(SharedState, EachEngineStartsFromTheStartValues) {
  {
    auto engine = Boot();
    EXPECT_EQ(SharedPart<Balance>().coins, 300);
    SharedPart<Balance>().coins = 42;
    EXPECT_EQ(SharedPart<Balance>().coins, 42) << "one part per engine, kept between uses";
  }
  auto relaunched = Boot();
  EXPECT_EQ(SharedPart<Balance>().coins, 300) << "a new engine is a new launch";
}

TEST(SharedState, PartsGoNewestFirstWithTheirEngine) {
  std::vector<std::string> order;
  // The list is declared outside the block because the destructors write to it while the engine
  // goes down.
  teardown = &order;
  {
    auto engine = Boot();
    // Second is made before First, so newest-first teardown must record "first" and then "second".
    SharedPart<Second>();
    SharedPart<First>();
    EXPECT_TRUE(order.empty());
  }
  teardown = nullptr;
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

}  // namespace game::testing
