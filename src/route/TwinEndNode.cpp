/*
 * Swaps the slot in a place text: "08-07-01c" with slot 1 gives "08-07-02c".
 */
#include "route/TwinEndNode.h"

namespace trasor {

std::string TwinEndNode(const std::string& node, int slot) {
  std::string twin = node;
  if (twin.size() >= 6)
    twin.replace(6, 2, slot <= 1 ? "02" : "01");
  return twin;
}

}  // namespace trasor
