/*
 * Gives each object its id and a shared token; the destructor marks that token dead for handles
 * that outlive the object.
 */
#include "engine/object.h"

namespace engine {

namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object()
    : instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)),
      token_(std::make_shared<LifeToken>()),
      constToken_(token_) {}

Object::~Object() { token_->alive = false; }

}  // namespace engine
