/*
 * Checks the picture helper end to end: which paths count as pictures, then one planner run
 * written out as SVG, PNG and a refused format. The SVG is parsed again and its text elements are
 * searched for the legend, so the test depends on what was drawn and not on the file's bytes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/PlanRun.h"
#include "cli/PictureOutput.h"
#include "drawing/RouteMapFile.h"

namespace trasor::cli {
namespace {

namespace fs = std::filesystem;

TEST(PictureOutputTest, ExtensionsKnownBeforeTheRun) {
  // Letter case plays no part, and a path that ends in a slash has no extension, whatever stands
  // before the slash.
  for (const char* path : {"map.svg", "MAP.PNG", "out/map.pdf"})
    EXPECT_TRUE(IsPictureExtension(path)) << path;
  for (const char* path : {"map.jpg", "map", "map.svg/", ""})
    EXPECT_FALSE(IsPictureExtension(path)) << path;
  EXPECT_EQ(PictureExtensionError("map.jpg"),
            "--picture 'map.jpg': obrázek mapy má příponu .svg, .png nebo .pdf");
}

// The helper needs no display and no Qt application made beforehand: it sets up its own.
TEST(PictureOutputTest, WritesTheMapOfTheRunWithoutADisplay) {
  // With these variables gone, Qt cannot take a display or a platform plugin from the environment
  // of whoever runs the tests.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("QT_QPA_PLATFORM");
  // Holds only while nothing earlier in this process has created a Qt application.
  ASSERT_EQ(QCoreApplication::instance(), nullptr);

  TPlanner planner;
  const PlanRun run = RunPlan(
      planner, {TRASOR_EXAMPLES_DIR "/batch.csv", std::nullopt, {}, std::nullopt}, {}, true);
  ASSERT_TRUE(run.route.has_value());
  ASSERT_TRUE(run.shortest.has_value());
  const fs::path directory =
      fs::temp_directory_path() / ("trasor-picture-output-" + std::to_string(getpid()));
  fs::create_directories(directory);

  // The run holds a shortest route in both passes, so only the flag may decide whether its legend
  // appears.
  for (const bool withShortest : {false, true}) {
    const fs::path svg = directory / (withShortest ? "both.svg" : "route.svg");
    WritePicture(svg.string(), planner, run, withShortest);
    QFile file(QString::fromStdString(svg.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    bool routeLength = false;
    bool shortestLength = false;
    while (!xml.atEnd()) {
      xml.readNext();
      if (!xml.isStartElement() || xml.name() != QStringLiteral("text"))
        continue;
      // Also collects text in nested elements, which would otherwise be a reading error.
      const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
      routeLength = routeLength || text == QStringLiteral("Délka trasy: 782 m");
      shortestLength = shortestLength || text.startsWith(QStringLiteral("Nejkratší trasa: "));
    }
    // The loop ends at a syntax error as well as at the end of the document; this tells them
    // apart.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(routeLength);
    EXPECT_EQ(shortestLength, withShortest);
  }
  const fs::path png = directory / "map.png";
  WritePicture(png.string(), planner, run, false);
  EXPECT_EQ(QImage(QString::fromStdString(png.string())).width(), 2000);
  EXPECT_THROW(WritePicture((directory / "map.gif").string(), planner, run, false), PictureError);
  fs::remove_all(directory);
}

}  // namespace
}  // namespace trasor::cli
