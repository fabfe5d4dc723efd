#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace cs {

/// A part the garage lists (a rim, a tyre size): its id, cash price and shown name.
struct PartRecord {
  std::string partNo;  ///< rim id or tyre size id, as the saved keys keep it
  int32_t price = 0;   ///< cash
  std::string name;
};

/// The part record on a built part model.
class PartProperties : public Component {
 public:
  PartProperties() = default;
  explicit PartProperties(const PartRecord& record)
      : partNo(record.partNo), price(record.price), name(record.name) {}

  std::string partNo;
  int32_t price = 0;
  std::string name;
};

}  // namespace cs
