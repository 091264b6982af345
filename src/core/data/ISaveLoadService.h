#pragma once
// The one way into the preference store: both parts share the prefix set on the service.
// They are null until the service's object has been created.
#include "core/data/ILoadService.h"
#include "core/data/ISaveService.h"

namespace Orvalis::Data {

class ISaveLoadService {
 public:
  virtual ~ISaveLoadService() = default;
  virtual ILoadService* LoadService() const = 0;
  virtual ISaveService* SaveService() const = 0;
};

}  // namespace Orvalis::Data
