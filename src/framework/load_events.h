#pragma once
// The records the framework fires when an asynchronous read of a data table, the config or a
// dictionary completes. Each outcome is its own record type (its own event id): a subscriber
// to "loaded" never sees failures. `name` is what was loaded (a table's full name, or the
// address for config and dictionaries), `errorMessage` is empty on success.

#include <string>

#include "framework/event_args.h"
#include "framework/user_data.h"

namespace framework {

template <class Tag>
class LoadResultEventArgs : public EventArgsOf<LoadResultEventArgs<Tag>> {
 public:
  std::string name;
  std::string assetAddress;
  std::string errorMessage;
  UserData userData;

  static Pooled<LoadResultEventArgs> Create(std::string name, std::string assetAddress, std::string errorMessage,
                                            UserData userData) {
    auto e = LoadResultEventArgs::Acquire();
    e->name = std::move(name);
    e->assetAddress = std::move(assetAddress);
    e->errorMessage = std::move(errorMessage);
    e->userData = std::move(userData);
    return e;
  }

  void Clear() override {
    name.clear();
    assetAddress.clear();
    errorMessage.clear();
    userData.Reset();
  }
};

using DataTableLoadedEventArgs = LoadResultEventArgs<struct DataTableLoadedTag>;
using DataTableLoadFailedEventArgs = LoadResultEventArgs<struct DataTableLoadFailedTag>;
using ConfigLoadedEventArgs = LoadResultEventArgs<struct ConfigLoadedTag>;
using ConfigLoadFailedEventArgs = LoadResultEventArgs<struct ConfigLoadFailedTag>;
using DictionaryLoadedEventArgs = LoadResultEventArgs<struct DictionaryLoadedTag>;
using DictionaryLoadFailedEventArgs = LoadResultEventArgs<struct DictionaryLoadFailedTag>;

}  // namespace framework
