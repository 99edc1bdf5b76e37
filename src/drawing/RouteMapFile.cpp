/*
 * Turns a route map model into the bytes of an SVG, PNG or PDF picture and, if asked, puts them
 * into a file. Both public entry points go through Painted, which checks the size, opens a memory
 * buffer and lets WriteTo pick the writer for the format. All three writers leave the drawing to
 * PaintRouteMap and differ only in the paint device and the rectangle they hand it. Failures along
 * the way end in a PictureError that names the path or, where there is none, the picture's title.
 */
#include "drawing/RouteMapFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "text/Utf8Text.h"

namespace trasor {

namespace {

constexpr int kDefaultWidthPx = 2000;
constexpr int kPdfResolutionDpi = 300;
constexpr int kLargestSidePx = 20000;  // a PNG beyond this is no picture but a memory fault

QString FileName(const std::string& path) {
  return QString::fromStdString(path);
}

std::string Quoted(const std::string& path) {
  return "„" + TerminalSafe(path) + "“";
}

QString PictureTitle(const RouteMapModel& model) {
  return QString::fromStdString(model.legend.empty() ? std::string("Mapa trasy")
                                                     : "Mapa trasy – " + model.legend.front());
}

// Does not return, so callers need no return statement after it.
void CannotWrite(const std::string& path) {
  throw PictureError("Obrázek " + Quoted(path) + " se nepodařilo uložit.");
}

// The writers paint into any device: a file, or memory for a caller that replaces the file
// itself. `name` is what a failure names.
void WriteSvg(QIODevice& device, const std::string& name, const RouteMapModel& model,
              const RouteMapOptions& options, QSize size) {
  QSvgGenerator generator;
  generator.setOutputDevice(&device);
  generator.setSize(size);
  // The view box equals the size, so one painter unit is one pixel of the picture.
  generator.setViewBox(QRect(QPoint(0, 0), size));
  // The generator writes the title into the XML as it stands (Qt 6.4); a workbook named
  // "R&D.xlsx" would break the file.
  generator.setTitle(PictureTitle(model).toHtmlEscaped());
  generator.setDescription(QStringLiteral("TRASOR"));
  QPainter painter;
  if (!painter.begin(&generator))
    CannotWrite(name);
  PaintRouteMap(painter, QRectF(QPointF(0, 0), QSizeF(size)), model, options);
  // The painter is ended by hand because its destructor could not report a failure.
  if (!painter.end())
    CannotWrite(name);
}

void WritePng(QIODevice& device, const std::string& name, const RouteMapModel& model,
              const RouteMapOptions& options, QSize size) {
  // RGB32 takes 4 bytes a pixel, so the largest size allowed, 20000×20000, needs 1.6 GB; when that
  // memory cannot be had, the image comes back null instead of throwing.
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull())
    CannotWrite(name);
  // A new QImage has undefined pixels, so the background is filled before anything is painted.
  image.fill(Qt::white);
  {
    // The inner scope ends the painter before the image is saved.
    QPainter painter(&image);
    PaintRouteMap(painter, QRectF(QPointF(0, 0), QSizeF(size)), model, options);
  }
  if (!image.save(&device, "PNG"))
    CannotWrite(name);
}

void WritePdf(QIODevice& device, const std::string& name, const RouteMapModel& model,
              const RouteMapOptions& options) {
  QPdfWriter writer(&device);
  writer.setResolution(kPdfResolutionDpi);
  // Resolution and layout are set before painting begins, since width() and height() below follow
  // from them: A4 landscape less 10 mm on each side is 277×190 mm, roughly 3272×2244 units at 300
  // dpi.
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                   QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
  writer.setTitle(PictureTitle(model));
  writer.setCreator(QStringLiteral("TRASOR"));
  QPainter painter;
  if (!painter.begin(&writer))
    CannotWrite(name);
  PaintRouteMap(painter, QRectF(0, 0, writer.width(), writer.height()), model, options);
  if (!painter.end())
    CannotWrite(name);
}

void CheckSize(QSize size) {
  if (size.width() < 1 || size.height() < 1 || size.width() > kLargestSidePx ||
      size.height() > kLargestSidePx) {
    throw PictureError("Velikost obrázku " + std::to_string(size.width()) + "×" +
                       std::to_string(size.height()) + " není možná (nejvýše " +
                       std::to_string(kLargestSidePx) + " bodů na stranu).");
  }
}

void WriteTo(QIODevice& device, const std::string& name, PictureFormat format,
             const RouteMapModel& model, const RouteMapOptions& options, QSize size) {
  switch (format) {
    case PictureFormat::Svg:
      WriteSvg(device, name, model, options, size);
      break;
    case PictureFormat::Png:
      WritePng(device, name, model, options, size);
      break;
    case PictureFormat::Pdf:
      WritePdf(device, name, model, options);
      break;
  }
}

QByteArray Painted(const std::string& name, PictureFormat format, const RouteMapModel& model,
                   const RouteMapOptions& options, QSize size) {
  // Checked for every format, so an impossible size is refused for a PDF too, although its page
  // does not use the size.
  CheckSize(size);
  QByteArray bytes;
  // The buffer writes straight into `bytes`, which is declared first so that it outlives the
  // buffer.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  WriteTo(buffer, name, format, model, options, size);
  buffer.close();
  return bytes;
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(const std::string& path) {
  // Only the last suffix counts: "map.old.PNG" gives ".png". A file named just ".svg" has no
  // extension for std::filesystem and gets no format.
  std::string extension = std::filesystem::path(path).extension().string();
  // tolower is undefined for negative values, which a plain char of a UTF-8 name can have, hence
  // the unsigned char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".svg")
    return PictureFormat::Svg;
  if (extension == ".png")
    return PictureFormat::Png;
  if (extension == ".pdf")
    return PictureFormat::Pdf;
  return std::nullopt;
}

QSize DefaultPictureSize(const RouteMapModel& model, const RouteMapOptions& options) {
  return PreferredMapSize(model, options, kDefaultWidthPx);
}

void WriteRouteMap(const std::string& path, const RouteMapModel& model,
                   const RouteMapOptions& options, QSize size) {
  const std::optional<PictureFormat> format = PictureFormatOf(path);
  if (!format) {
    throw PictureError("Neznámý formát obrázku " + Quoted(path) +
                       ": použijte příponu .svg, .png nebo .pdf.");
  }
  // Painted in memory first, so that a picture that cannot be painted leaves the file untouched.
  const QByteArray bytes = Painted(path, *format, model, options, size);
  QFile file(FileName(path));
  // A short write counts as a failure, and the flush pushes out what Qt still buffers, so that a
  // full disk shows here.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
      !file.flush())
    CannotWrite(path);
  file.close();
  // Closing can fail as well, and close() returns nothing; only the file's error state tells.
  if (file.error() != QFileDevice::NoError)
    CannotWrite(path);
}

std::string RouteMapBytes(PictureFormat format, const RouteMapModel& model,
                          const RouteMapOptions& options, QSize size) {
  // There is no path to name here, so an error message carries the picture's title.
  return Painted(PictureTitle(model).toStdString(), format, model, options, size).toStdString();
}

std::string RouteMapBytes(PictureFormat format, const RouteMapModel& model,
                          const RouteMapOptions& options) {
  return RouteMapBytes(format, model, options, DefaultPictureSize(model, options));
}

void WriteRouteMap(const std::string& path, const RouteMapModel& model,
                   const RouteMapOptions& options) {
  WriteRouteMap(path, model, options, DefaultPictureSize(model, options));
}

}  // namespace trasor
