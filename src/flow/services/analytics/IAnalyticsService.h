#pragma once
// Sends named events, with or without an ordered table of parameters, to the platform's
// analytics sink. Texts go as text, booleans as booleans, counts as 32-bit integers.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Orvalis::Analytics {

using AnalyticsValue = std::variant<std::string, bool, std::int32_t, float>;
// In insertion order: the order the parameters were added is the order they are sent.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
  virtual void SimpleEvent(const std::string& eventName) = 0;
};

}  // namespace Orvalis::Analytics
