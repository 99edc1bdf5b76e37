// Exporting the picker list of a 10,000-line batch (2,500 positions of four lines, descriptions
// of which some wrap): as .xlsx, as the printed PDF, and as both CSV dialects. Files go into a
// temporary folder through the atomic writer, as the programs write them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/GridView.h"
#include "drawing/OffscreenGui.h"
#include "export/ViewFile.h"
#include "print/PickerListPdf.h"

namespace {

constexpr int kPositions = 2'500;
constexpr int kLinesPerPosition = 4;

// The batch picks from these with line % 5, so the index has to change along with the number of
// entries here.
const char* const kDescriptions[] = {
    "Pračka předem plněná 7 kg",
    "Lednice s mrazákem 185 cm",
    "Myčka nádobí vestavná 60 cm",
    "Chladnička kombinovaná s mrazákem dole, nerezové dveře, beznámrazová, třída A+++",
    "Sada filtrů do myčky",
};

// Built once, on the first call, and shared by the benchmarks, which make that call before their
// timed loops.
const trasor::TSeznamd& Batch() {
  static const trasor::TSeznamd batch = [] {
    trasor::TSeznamd lines;
    for (int p = 0; p < kPositions; ++p) {
      char address[16];
      // Row changes fastest, then section, then slot: 22 rows times 40 sections give 880 pairs
      // before the slot goes up, so no two positions share an address. Position 2499 becomes
      // 14-34-03a.
      std::snprintf(address, sizeof address, "%02d-%02d-%02d%c", 1 + p % 22, 1 + (p / 22) % 40,
                    1 + p / 880, "abc"[p % 3]);
      for (int l = 0; l < kLinesPerPosition; ++l) {
        const int line = p * kLinesPerPosition + l;
        // The four lines of a position share its address and the number p + 1, while 900000000 +
        // line differs on every line.
        lines.AddData(std::to_string(271000 + line % 97), address, std::to_string(900000000 + line),
                      kDescriptions[line % 5], std::to_string(1 + line % 12), std::to_string(p + 1),
                      "0");
      }
    }
    return lines;
  }();
  return batch;
}

// The folder is created on the first call only; later calls just join the name, so each iteration
// writes to the same path.
std::string OutputPath(const char* name) {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / "trasor-export-bench";
    std::filesystem::create_directories(path);
    return path;
  }();
  return (folder / name).string();
}

void BM_PickerListXlsx(benchmark::State& state) {
  const trasor::GridView view = trasor::PickerView(Batch());
  for (auto _ : state)
    trasor::WriteViewFile(view, OutputPath("picker.xlsx"), trasor::ViewFileFormat::Xlsx);
}
BENCHMARK(BM_PickerListXlsx)->Unit(benchmark::kMillisecond);

void BM_PickerListPdf(benchmark::State& state) {
  // Runs ahead of the loop, as does building the sheet, so the timing covers only the writing of
  // the PDF.
  trasor::EnsureGuiApplication();
  trasor::PickerFacts facts;
  facts.workbook = "velka-davka.xlsx";
  facts.printedAt = "5. 3. 2024 14:30";
  facts.routeLengthM = 12345;
  facts.effortMin = 2345;
  const trasor::PickerSheet sheet =
      trasor::PickerSheetOf(Batch(), facts, [](const std::string&) { return true; });
  // Holds the page count of the last iteration, reported as a counter.
  std::size_t pages = 0;
  for (auto _ : state)
    pages = trasor::WritePickerListPdf(OutputPath("picker.pdf"), sheet).pages.size();
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_PickerListPdf)->Unit(benchmark::kMillisecond);

void BM_PickerListCsv(benchmark::State& state) {
  const trasor::GridView view = trasor::PickerView(Batch());
  // Argument 0 selects Csv and 1 CsvCz; both runs write to picker.csv.
  const auto format =
      state.range(0) == 0 ? trasor::ViewFileFormat::Csv : trasor::ViewFileFormat::CsvCz;
  for (auto _ : state)
    trasor::WriteViewFile(view, OutputPath("picker.csv"), format);
}
BENCHMARK(BM_PickerListCsv)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
