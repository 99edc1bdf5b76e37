#pragma once

#include <QIcon>

namespace trasor {

// The window's icon: four rack rows and the red picking route through the aisles on money green,
// the same picture as share/trasor.svg. It is painted here because the toolkit reads no SVG
// without an extra module.
QIcon AppIcon();

}  // namespace trasor
