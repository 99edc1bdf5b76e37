/*
 * Writes route maps to SVG, PNG and PDF files and reads each back with an independent reader: an
 * XML parser, an image loader or the pdf command-line tools. The fixture supplies a planner, a
 * temporary folder for each test and a model of the example batch. Tests build a model from the
 * planner, hand it to WriteRouteMap and compare the file with that model or with fixed legend
 * texts. The remaining tests cover how the extension selects the format and which errors a bad
 * name, size or folder raises.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QXmlStreamReader>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "MapTestSupport.h"
#include "TestFiles.h"
#include "drawing/OffscreenGui.h"
#include "drawing/RouteMapFile.h"
#include "planner/TPlanner.h"

namespace trasor {
namespace {

namespace fs = std::filesystem;

// Every text element of an SVG file, and whether the file is well-formed XML.
struct SvgTexts {
  std::vector<std::string> texts;
  std::string error;
};

// A file that cannot be opened is reported through the error text, just like broken XML, so
// callers need only check that the error is empty before they trust the texts.
SvgTexts ReadSvgTexts(const fs::path& path) {
  QFile file(QString::fromStdString(path.string()));
  SvgTexts result;
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = "cannot open";
    return result;
  }
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QStringLiteral("text"))
      result.texts.push_back(
          xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString());
  }
  if (xml.hasError())
    result.error = xml.errorString().toStdString();
  return result;
}

// The empty text needs its own check, because the search for a non-digit finds nothing in it
// either. "12" is a number; "-1" and "Ulice 7" are not.
bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

int LabelledStops(const MapWalk& walk) {
  int labelled = 0;
  for (const MapStop& stop : walk.stops)
    labelled += stop.label ? 1 : 0;
  return labelled;
}

// Adds to what the set already holds and keeps duplicates: a stop 12 and a rack row 12 must both
// be found in the picture, as two entries.
void AddNumbers(const MapWalk& walk, std::multiset<std::string>& numbers) {
  for (const MapStop& stop : walk.stops) {
    if (stop.label)
      numbers.insert(stop.label->text);
  }
}

// Sets up the Qt application before any drawing and gives each test a folder named after it, which
// the destructor removes with everything written there.
class RouteMapFileTest : public ::testing::Test {
 protected:
  RouteMapFileTest() : planner_([] { return 0.0; }) {
    EnsureGuiApplication();
    directory_ =
        fs::temp_directory_path() /
        ("trasor-map-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory_);
  }
  ~RouteMapFileTest() override { fs::remove_all(directory_); }

  // The example, routed, with its effort and shortest route.
  RouteMapModel ExampleModel() {
    // The batch has to be loaded and routed before the model is built from the planner. The
    // shortest routes are kept in a member because the model is given a pointer into them, which a
    // local variable would leave dangling on return.
    planner_.LoadBatch(testing::ExampleBatch());
    EXPECT_TRUE(planner_.ComputeRoute().has_value());
    const float effort = planner_.BatchEffort({});
    shortest_ = planner_.ComputeShortestRoute({});
    return BuildRouteMapModel(planner_, {"examples/batch.csv", effort, &shortest_->open});
  }

  fs::path Path(const std::string& name) const { return directory_ / name; }

  TPlanner planner_;
  std::optional<ShortestRoutes> shortest_;
  fs::path directory_;
};

// One text element per numbered stop of the one walk the map numbers: the planned route's, or the
// shortest route's when it is drawn and chosen.
TEST_F(RouteMapFileTest, SvgIsWellFormedAndNumbersEveryStop) {
  const RouteMapModel model = ExampleModel();
  // Needed before the loop, which dereferences the shortest walk when that one is numbered.
  ASSERT_TRUE(model.shortest.has_value());
  // The three passes are: both routes with the planned one numbered, the planned route alone, and
  // both with the shortest one numbered.
  for (const auto& [withShortest, numberShortest] :
       {std::pair{true, false}, std::pair{false, false}, std::pair{true, true}}) {
    SCOPED_TRACE(withShortest ? (numberShortest ? "shortest numbered" : "with the shortest route")
                              : "without");
    const fs::path path =
        Path(withShortest ? (numberShortest ? "shortest.svg" : "both.svg") : "route.svg");
    RouteMapOptions options;
    options.showShortest = withShortest;
    options.numberShortest = numberShortest;
    WriteRouteMap(path.string(), model, options, QSize(1600, 1000));
    const SvgTexts svg = ReadSvgTexts(path);
    ASSERT_EQ(svg.error, "");
    std::multiset<std::string> numbers;
    for (const std::string& text : svg.texts) {
      if (IsNumber(text))
        numbers.insert(text);
    }
    // The stops' numbers, and the rack rows' from 10 on, which are numbers too.
    std::multiset<std::string> expected;
    AddNumbers(numberShortest ? *model.shortest : model.route, expected);
    for (const MapRackRow& rack : model.rackRows) {
      for (const MapLabel& label : rack.labels) {
        if (IsNumber(label.text))
          expected.insert(label.text);
      }
    }
    // Comparing whole multisets catches a missing number, a number drawn twice, and numbers from
    // the walk that should stay unnumbered.
    EXPECT_EQ(numbers, expected);
    // The planned route's stops all carry labels in the model, even in the pass that numbers the
    // other walk; the choice is made by the options at drawing time.
    EXPECT_EQ(LabelledStops(model.route), static_cast<int>(model.route.stops.size()));
    const auto has = [&svg](const std::string& text) {
      return std::find(svg.texts.begin(), svg.texts.end(), text) != svg.texts.end();
    };
    EXPECT_TRUE(has("Dávka: batch.csv"));
    EXPECT_TRUE(has("Délka trasy: 782 m"));
    EXPECT_TRUE(has("Ulice 7"));
    EXPECT_EQ(has(model.shortestLegend), withShortest);
  }
}

// Texts from the workbook reach the picture as they are, escaped, and never break the XML.
TEST_F(RouteMapFileTest, SvgCarriesAwkwardAddressesSafely) {
  // The first address has a place on the map, the other two have none. The characters < & " can be
  // escaped in XML, but the control character U+0001 is not allowed there in any form, so it is
  // expected back as U+FFFD. The parser undoes the escapes, which is why the expected texts below
  // are written plainly.
  testing::SetBatch(planner_, {"05-03-02b", "0<&\"1-01a", std::string("0\x01-01-01a", 9)});
  const RouteMapModel model =
      BuildRouteMapModel(planner_, {"dávka <1>.xlsx", std::nullopt, nullptr});
  const fs::path path = Path("awkward.svg");
  WriteRouteMap(path.string(), model, {}, QSize(800, 500));
  const SvgTexts svg = ReadSvgTexts(path);
  ASSERT_EQ(svg.error, "");
  EXPECT_NE(std::find(svg.texts.begin(), svg.texts.end(),
                      "Bez místa na mapě (2): 0<&\"1-01a, 0\xEF\xBF\xBD-01-01a"),
            svg.texts.end());
  EXPECT_NE(std::find(svg.texts.begin(), svg.texts.end(), "Dávka: dávka <1>.xlsx"),
            svg.texts.end());
}

TEST_F(RouteMapFileTest, PngHasTheRequestedSizeAndIsDrawn) {
  const RouteMapModel model = ExampleModel();
  const fs::path path = Path("map.PNG");
  WriteRouteMap(path.string(), model, {}, QSize(1200, 760));
  const QImage image(QString::fromStdString(path.string()));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(1200, 760));
  int inked = 0;
  QSet<QRgb> colours;
  // Samples every second pixel both ways, a quarter of the image: 600 x 380 = 228000 samples, of
  // which more than 22800 must differ from white.
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      const QRgb pixel = image.pixel(x, y);
      colours.insert(pixel);
      inked += pixel != qRgb(255, 255, 255) ? 1 : 0;
    }
  }
  EXPECT_GT(inked, image.width() * image.height() / 4 / 10);  // a tenth of the picture inked
  // A picture flooded with one colour would pass the ink count but not this one.
  EXPECT_GT(colours.size(), 50);
}

TEST_F(RouteMapFileTest, PdfIsOnePageWithTheLegend) {
  const RouteMapModel model = ExampleModel();
  const fs::path path = Path("map.pdf");
  WriteRouteMap(path.string(), model);
  ASSERT_TRUE(fs::exists(path));
  // The line break directly after the 1 keeps a count such as 10 from matching. The single quotes
  // hold the path together as one argument of the command.
  EXPECT_NE(trasor::testing::CommandOutput("pdfinfo '" + path.string() + "'")
                .find("Pages:           1\n"),
            std::string::npos);
  // The final dash sends the extracted text to standard output, where it can be captured.
  const std::string text =
      trasor::testing::CommandOutput("pdftotext -layout '" + path.string() + "' -");
  for (const char* legend : {"Dávka: batch.csv", "Délka trasy: 782 m", "Náročnost dávky: 120 min",
                             "Počet pozic: 51, řádků: 62", "Nejkratší trasa", "Ulice 1"})
    EXPECT_NE(text.find(legend), std::string::npos) << legend;
}

TEST_F(RouteMapFileTest, TheExtensionNamesTheFormat) {
  // Only the last extension counts, in any letter case. A name that is nothing but ".png" is a
  // file without an extension, and "map.png/" names no file at all.
  const struct {
    const char* path;
    std::optional<PictureFormat> format;
  } cases[] = {
      {"map.svg", PictureFormat::Svg},
      {"out/Map.SVG", PictureFormat::Svg},
      {"map.png", PictureFormat::Png},
      {"map.Png", PictureFormat::Png},
      {"a.b/map.pdf", PictureFormat::Pdf},
      {"map.bmp", std::nullopt},
      {"map", std::nullopt},
      {"svg", std::nullopt},
      {"map.png/", std::nullopt},
      {"map.svg.txt", std::nullopt},
      {".png", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PictureFormatOf(c.path), c.format) << c.path;

  // No batch is loaded here: the errors below concern the name and the size, so an empty map will
  // do.
  const RouteMapModel model = BuildRouteMapModel(planner_, {});
  try {
    WriteRouteMap(Path("map.bmp").string(), model);
    ADD_FAILURE() << "no error";
  } catch (const PictureError& error) {
    EXPECT_EQ(std::string(error.what()), "Neznámý formát obrázku „" + Path("map.bmp").string() +
                                             "“: použijte příponu .svg, .png nebo .pdf.");
  }
  // The format is refused without leaving a file behind.
  EXPECT_FALSE(fs::exists(Path("map.bmp")));
  // A side of zero and a side of 30000 pixels are both refused, although the extension is a known
  // one.
  EXPECT_THROW(WriteRouteMap(Path("tiny.png").string(), model, {}, QSize(0, 10)), PictureError);
  EXPECT_THROW(WriteRouteMap(Path("huge.png").string(), model, {}, QSize(30000, 100)),
               PictureError);
}

TEST_F(RouteMapFileTest, AFileThatCannotBeWrittenIsAnError) {
  // The parent folder does not exist, so none of the three formats can create its file, and each
  // must report it with the same message and the full path.
  const RouteMapModel model = BuildRouteMapModel(planner_, {});
  for (const char* name : {"map.svg", "map.png", "map.pdf"}) {
    const std::string path = (directory_ / "no-such-folder" / name).string();
    try {
      WriteRouteMap(path, model, {}, QSize(400, 300));
      ADD_FAILURE() << name << ": no error";
    } catch (const PictureError& error) {
      EXPECT_EQ(std::string(error.what()), "Obrázek „" + path + "“ se nepodařilo uložit.");
    }
  }
}

}  // namespace
}  // namespace trasor
