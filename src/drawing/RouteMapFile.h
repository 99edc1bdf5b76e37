#pragma once

#include <QSize>
#include <optional>
#include <string>

#include "data/Errors.h"
#include "drawing/RouteMapModel.h"
#include "drawing/RouteMapPainter.h"

namespace trasor {

enum class PictureFormat { Svg, Png, Pdf };

// The format a file name asks for by its extension (.svg, .png, .pdf, in any case); nullopt for
// any other.
std::optional<PictureFormat> PictureFormatOf(const std::string& path);

// A picture that cannot be written: an extension of no known format, or a file that cannot be
// created.
class PictureError : public TrasorError {
 public:
  using TrasorError::TrasorError;
};

// The size of a written PNG or SVG when none is asked for: 2000 pixels wide, as high as the floor
// and the legend need.
QSize DefaultPictureSize(const RouteMapModel& model, const RouteMapOptions& options);

// Writes the map to `path` in the format of its extension: SVG and PNG `size` pixels large, PDF
// one landscape A4 page. The picture is painted in memory before the file is opened. Needs a Qt
// Gui application (EnsureGuiApplication). Throws PictureError.
void WriteRouteMap(const std::string& path, const RouteMapModel& model,
                   const RouteMapOptions& options, QSize size);
void WriteRouteMap(const std::string& path, const RouteMapModel& model,
                   const RouteMapOptions& options = {});

// The bytes WriteRouteMap would write, for a caller that puts them into the file itself (the
// terminal program replaces files atomically); `size` as above, DefaultPictureSize without one.
// Throws PictureError.
std::string RouteMapBytes(PictureFormat format, const RouteMapModel& model,
                          const RouteMapOptions& options, QSize size);
std::string RouteMapBytes(PictureFormat format, const RouteMapModel& model,
                          const RouteMapOptions& options = {});

}  // namespace trasor
