// Feeds arbitrary text to the reader of the stored hint progress record. Whatever it reads must
// write back as text that reads again to the very same record; an exception escaping, or any
// sanitizer report, is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/HintSaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<Orvalis::Data::HintSaveData> record = Orvalis::Data::HintSaveData::FromJson(text);
  if (!record) return 0;
  const std::string written = record->ToJson();
  std::optional<Orvalis::Data::HintSaveData> again = Orvalis::Data::HintSaveData::FromJson(written);
  if (!again || again->ToJson() != written) std::abort();
  return 0;
}
