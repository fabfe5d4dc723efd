#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "platform/save/save_state.h"
#include "platform/save/save_store.h"

namespace cs::test {

/// The writes of the kill test, numbered from 1. Each step is one call that returns: a single
/// write of an int, an exact float or a string, or every eighth step a grant of `kGrantKeys`
/// keys in one transaction that all carry the step number as their generation. Replaying the
/// steps on a memory store gives the state the file must hold after step n.
class KillScript {
 public:
  static constexpr int kGrantKeys = 45;

  static void apply(SaveStore& store, std::int64_t step) {
    const int n = static_cast<int>(step);
    switch (step % 8) {
      case 0: {
        SaveTransaction grant(store);
        for (int i = 0; i < kGrantKeys; ++i) {
          const std::string key = grantKey(i);
          if (i % 3 == 0)
            store.setInt(key, n);
          else if (i % 3 == 1)
            store.setFloat(key, exactFloat(step + i));
          else
            store.setString(key, "generation " + std::to_string(n));
        }
        grant.commit();
        break;
      }
      case 1:
      case 3:
      case 5:
        store.setInt("Counter", n);
        break;
      case 2:
      case 6:
        store.setFloat("Exact", exactFloat(step));
        break;
      default:
        store.setString("Label", "step " + std::to_string(n));
        break;
    }
  }

  /// Every key the script writes, described kind and value, in a fixed order.
  static std::string state(const SaveStore& store) {
    std::string text = "Counter=" + describeKey(store, "Counter") +
                       " Exact=" + describeKey(store, "Exact") +
                       " Label=" + describeKey(store, "Label");
    for (int i = 0; i < kGrantKeys; ++i)
      text += " " + grantKey(i) + "=" + describeKey(store, grantKey(i));
    return text;
  }

  /// The generation all grant keys share, 0 before the first grant, -1 when they disagree
  /// (a half-written grant).
  static int grantGeneration(const SaveStore& store) {
    const int generation = store.getInt(grantKey(0));
    for (int i = 0; i < kGrantKeys; i += 3)
      if (store.getInt(grantKey(i)) != generation) return -1;
    for (int i = 2; i < kGrantKeys; i += 3)
      if (store.getString(grantKey(i)) !=
          (generation == 0 ? "" : "generation " + std::to_string(generation)))
        return -1;
    return generation;
  }

 private:
  static std::string grantKey(int i) { return "Grant" + std::to_string(100 + i).substr(1); }

  /// A float with no short decimal form and a sign that alternates, so that any rounding on
  /// the way to the disk and back shows.
  static float exactFloat(std::int64_t step) {
    const auto bits = static_cast<std::uint32_t>(0x3DCCCCCDu + step * 7919u);
    return std::bit_cast<float>(step % 2 ? bits | 0x80000000u : bits);
  }
};

}  // namespace cs::test
