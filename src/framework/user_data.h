#pragma once
// The user data a caller hands to an asynchronous request and gets back in the completion
// event. It is any value; callers mostly pass themselves and test the event with UserDataIs()
// so that completions of other callers' requests are ignored.

#include <any>

namespace framework {

using UserData = std::any;

// True when `data` holds exactly the pointer `who` (as T* or const T*).
template <class T>
bool UserDataIs(const UserData& data, const T* who) {
  if (const auto* p = std::any_cast<T*>(&data)) return *p == who;
  if (const auto* p = std::any_cast<const T*>(&data)) return *p == who;
  return false;
}

}  // namespace framework
