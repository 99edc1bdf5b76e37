#pragma once

#include <string>

namespace trasor {

// The second end node at the place of an end node (or of a boundary node the route passes
// straight through): the same text with the slot (characters 7 and 8) made "02" when the node's
// slot is 1 or less, else "01". For the warehouse's one-digit slots this is character 8 made "2"
// or "1".
std::string TwinEndNode(const std::string& node, int slot);

}  // namespace trasor
