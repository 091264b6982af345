#pragma once
// The names that one read of level data gave to things looked up by name at play, each with the
// place that names it ("file: object 'A', component 'T', field 'f'"). While a ledger is attached
// to a level, every read of a field that names something notes the field's value, authored or
// default, once the field list is read. A name noted twice at one place is kept once.
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/reflection/NameKind.h"

namespace Engine {

class NameLedger {
 public:
  struct Entry {
    NameKind kind = NameKind::None;
    std::string name;
    std::string location;
  };

  void Note(NameKind kind, std::string name, std::string location);
  // In the order first noted.
  const std::vector<Entry>& Entries() const { return entries; }

 private:
  std::vector<Entry> entries;
  std::set<std::tuple<NameKind, std::string, std::string>> seen;
};

}  // namespace Engine
