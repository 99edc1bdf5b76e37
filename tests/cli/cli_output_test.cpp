// --output FILE in every format, the printed picker list, and files that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <regex>

#include "CliFiles.h"
#include "CliRunner.h"
#include "cli/ExitStatus.h"
#include "planner/Messages.h"
#include "workbook/ReadWorkbook.h"

namespace trasor::cli {
namespace {

using testing::CliResult;
using testing::CommandOutput;
using testing::Contains;
using testing::Example;
using testing::ExampleCsv;
using testing::FileText;
using testing::Lines;
using testing::Quoted;
using testing::RunCliWith;
using testing::ScratchFolder;
using testing::TableByPython;
using testing::TestData;
using testing::WriteBytes;

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// What differs between two runs of one batch: the measured times.
std::string WithoutTimes(const std::string& text) {
  std::string masked = std::regex_replace(text, std::regex("\"elapsed_s\": ?[0-9.]+"), "");
  return std::regex_replace(masked, std::regex("(Čas výpočtu[^0-9]*)[0-9,.]+"), "$1");
}

// The file holds exactly what standard output gets for the same format, and standard output
// stays empty; "-" is standard output itself.
TEST(CliOutputFile, HoldsWhatStandardOutputWouldGet) {
  ScratchFolder folder;
  const struct Case {
    std::vector<std::string> args;  // the view and format, without the workbook
    std::string file;
  } cases[] = {
      {{}, "souhrn.txt"},
      {{"--view", "route"}, "trasa.txt"},
      {{"--view", "nodes"}, "uzly.tsv"},
      {{"--view", "route"}, "trasa.csv"},
      {{"--view", "savings", "--format", "csv-cz"}, "uspora.CSV"},
      {{"--view", "map", "--format", "csv"}, "mapa.csv"},
      {{"--format", "json"}, "beh.json"},
      {{"--view", "picker"}, "beh.json"},  // the document holds every view
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = folder / c.file;
    const std::string extension = c.file.substr(c.file.find('.') + 1);
    std::vector<std::string> format;
    if (std::find(c.args.begin(), c.args.end(), "--format") == c.args.end()) {
      const std::string lower = extension == "CSV"   ? "csv"
                                : extension == "txt" ? "text"
                                                     : extension;
      format = {"--format", lower};
    }
    const CliResult toFile = RunCliWith(With(c.args, {"--output", path, ExampleCsv()}));
    const CliResult toOut = RunCliWith(With(With(c.args, format), {ExampleCsv()}));
    EXPECT_EQ(toFile.status, kExitOk) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(toFile.err, toOut.err);
    EXPECT_EQ(WithoutTimes(FileText(path)), WithoutTimes(toOut.out));
    EXPECT_EQ(RunCliWith(With(c.args, {"-o", "-", ExampleCsv()})).out.substr(0, 40),
              RunCliWith(With(c.args, {ExampleCsv()})).out.substr(0, 40));
  }
}

// Several workbooks give one file: the tables share one header with SEŠIT first, JSON is one
// document per line.
TEST(CliOutputFile, SeveralWorkbooksGoIntoOneFile) {
  ScratchFolder folder;
  const std::vector<std::string> books = {ExampleCsv(), TestData("outside-aisles.csv")};
  for (const char* file : {"uzly.csv", "uzly.tsv", "beh.json", "uzly.txt"}) {
    SCOPED_TRACE(file);
    const std::string path = folder / file;
    const CliResult toFile = RunCliWith(With({"--view", "nodes", "-o", path}, books));
    EXPECT_EQ(toFile.status, kExitOk) << toFile.err;
    const std::string extension = std::string(file).substr(std::string(file).find('.') + 1);
    const std::string format = extension == "txt" ? "text" : extension;
    EXPECT_EQ(WithoutTimes(FileText(path)),
              WithoutTimes(RunCliWith(With({"--view", "nodes", "--format", format}, books)).out));
  }
  const std::string xlsx = folder / "uzly.xlsx";
  ASSERT_EQ(RunCliWith(With({"--view", "nodes", "-o", xlsx}, books)).status, kExitOk);
  const CellTable sheet = ReadWorkbook(xlsx);
  ASSERT_EQ(sheet.size(), 1u + 51u + 3u);
  EXPECT_EQ(sheet[0], (CellRow{"SEŠIT", "ŘÁDEK", "POZICE", "HRANIČNÍ", "ULICE", "PŘED", "PO"}));
  EXPECT_EQ(sheet[1][0], books[0]);
  EXPECT_EQ(sheet.back()[0], books[1]);
}

// An .xlsx of a view reads back, through the program's own reader, as the csv-cz table of the
// same view read by Python: the same captions with their units, numbers in the decimal comma
// that the reader writes them with.
TEST(CliOutputFile, XlsxReadsBackAsTheCzechCsvOfTheView) {
  ScratchFolder folder;
  for (const std::vector<std::string>& view : {std::vector<std::string>{},
                                               {"--view", "route"},
                                               {"--view", "picker"},
                                               {"--view", "batch"},
                                               {"--view", "savings"},
                                               {"--view", "shortest"},
                                               {"--view", "map"}}) {
    SCOPED_TRACE(view.empty() ? "summary" : view[1]);
    const std::string xlsx = folder / "view.xlsx";
    const std::string csv = folder / "view.csv";
    ASSERT_EQ(RunCliWith(With(view, {"-o", xlsx, ExampleCsv()})).status, kExitOk);
    ASSERT_EQ(RunCliWith(With(view, {"--format", "csv-cz", "-o", csv, ExampleCsv()})).status,
              kExitOk);
    CellTable expected = TableByPython(csv, "csv-cz");
    CellTable read = ReadWorkbook(xlsx);
    // The measured time differs between the two runs.
    for (CellTable* table : {&expected, &read}) {
      table->EditEveryRow([](CellRow& row) {
        if (!row.empty() && row[0] == "Čas výpočtu [s]")
          row[1] = "(time)";
      });
    }
    EXPECT_EQ(read, expected);
  }
  // The summary's figures are numbers with their unit in the caption.
  ASSERT_EQ(RunCliWith({"-o", folder / "souhrn.xlsx", ExampleCsv()}).status, kExitOk);
  const CellTable summary = ReadWorkbook(folder / "souhrn.xlsx");
  EXPECT_EQ(summary[2], (CellRow{"Délka trasy [m]", "782"}));
  EXPECT_EQ(summary[3], (CellRow{"Náročnost dávky [min]", "120"}));
}

// CSV and TSV for programs are numbers to Python: decimal point, no units in the cells.
TEST(CliOutputFile, MachineTablesGivePythonNumbers) {
  ScratchFolder folder;
  const struct Case {
    std::vector<std::string> args;
    std::string dialect;
    std::vector<std::string> header;  // the kind of each column, from the second row on
    std::string kinds;                // n number, t text, ? either (order numbers are digits)
  } cases[] = {
      {{"--view", "route"},
       "csv",
       {"POŘADÍ", "POZICE", "HRANIČNÍ", "ULICE", "PŘED", "PO"},
       "ntnnnn"},
      {{"--view", "route"},
       "tsv",
       {"POŘADÍ", "POZICE", "HRANIČNÍ", "ULICE", "PŘED", "PO"},
       "ntnnnn"},
      {{"--view", "map"},
       "csv",
       {"POZICE", "SOUŘADNICE Z [m]", "SOUŘADNICE X [m]", "POSUN V Z [m]"},
       "tnnn"},
      {{"--view", "map"},
       "csv-cz",
       {"POZICE", "SOUŘADNICE Z [m]", "SOUŘADNICE X [m]", "POSUN V Z [m]"},
       "tnnn"},
      {{"--view", "shortest"},
       "tsv",
       {"POŘADÍ", "POZICE", "ULICE", "POZICE DÁVKY", "ÚSEK V M [m]"},
       "ntnnn"},
      {{"--view", "savings"}, "csv", {"ŘÁDEK", "OBJEDNÁVKA", "ÚSPORA V MIN. [min]"}, "n?n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.dialect);
    const std::string path = folder / (c.dialect == "tsv" ? "table.tsv" : "table.csv");
    ASSERT_EQ(RunCliWith(With(c.args, {"--format", c.dialect, "-o", path, ExampleCsv()})).status,
              kExitOk);
    const CellTable table = TableByPython(path, c.dialect, true);
    ASSERT_GT(table.size(), 2u);
    CellRow header;
    for (const std::string& cell : table[0])
      header.push_back(cell.substr(2));
    EXPECT_EQ(header, c.header);
    for (std::size_t r = 1; r < table.size(); ++r) {
      std::string kinds;
      for (std::size_t k = 0; k < table[r].size(); ++k)
        kinds += k < c.kinds.size() && c.kinds[k] == '?' ? '?' : table[r][k][0];
      EXPECT_EQ(kinds, c.kinds) << r;
    }
  }
  // The summary: one number per row, its unit in the caption.
  const std::string path = folder / "souhrn.csv";
  ASSERT_EQ(RunCliWith({"-o", path, ExampleCsv()}).status, kExitOk);
  const CellTable summary = TableByPython(path, "csv", true);
  const auto value = [&summary](const std::string& caption) {
    for (const CellRow& row : summary) {
      if (row[0] == "t:" + caption)
        return row[1];
    }
    return std::string("(no row ") + caption + ")";
  };
  EXPECT_EQ(value("Délka trasy [m]"), "n:782");
  EXPECT_EQ(value("Náročnost dávky [min]"), "n:120");
  EXPECT_EQ(value("Řádky dávky"), "n:62");
  EXPECT_EQ(value("Mimo trasu"), "n:0");
  EXPECT_EQ(value("Pozice mimo trasu"), "e:");
  EXPECT_EQ(value("Optimální cesta delší o [m]"), "n:47");
  EXPECT_EQ(value("Optimální cesta delší o [%]"), "n:6");
  EXPECT_EQ(value("S návratem delší o [%]"), "n:8.7");
  EXPECT_EQ(value("Čas výpočtu [s]").substr(0, 2), "n:");
}

// The text of a PDF as pdftotext lays it out.
std::string PdfText(const std::string& path) {
  int status = -1;
  const std::string text = CommandOutput("pdftotext -layout " + Quoted(path) + " -", &status);
  EXPECT_EQ(status, 0);
  return text;
}

// The addresses of the picker view in its order (UMÍSTĚNÍ), and a summary value.
std::vector<std::string> PickerAddresses(const std::vector<std::string>& order) {
  std::vector<std::string> addresses;
  const auto result =
      RunCliWith(With({"--view", "picker", "--format", "tsv"}, With(order, {ExampleCsv()})));
  for (const std::string& line : Lines(result.out)) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      cells.push_back(line.substr(start, tab - start));
    cells.push_back(line.substr(start));
    if (cells.size() > 2 && cells[2] != "UMÍSTĚNÍ")
      addresses.push_back(cells[2]);
  }
  return addresses;
}

// The printed list of the picker view: every line's address in the order the view shows, after
// the header's figures, for the route and for the shortest routes.
TEST(CliOutputFile, PrintedPickerListFollowsThePickerView) {
  ScratchFolder folder;
  const struct Case {
    std::vector<std::string> order;
    std::string routeName;
    std::string length;
  } cases[] = {
      {{}, "optimální cesta", "782 m"},
      {{"--order", "shortest"}, "nejkratší trasa bez návratu", "735 m"},
      {{"--order", "shortest", "--round-trip"}, "nejkratší trasa s návratem", "802 m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routeName);
    const std::string path = folder / "seznam.pdf";
    const CliResult run =
        RunCliWith(With({"--view", "picker", "-o", path}, With(c.order, {ExampleCsv()})));
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string text = PdfText(path);
    for (const std::string& fact : std::vector<std::string>{
             "Seznam pro obsluhu", "Sešit: batch.csv", "Pořadí podle: " + c.routeName,
             "Délka trasy: " + c.length, "Objednávky: 15", "Pozice: 51", "Řádky: 62",
             "v = 0,2 m/s · U = 60 s · W = 45 s · q = 10", "strana 1 z "})
      EXPECT_TRUE(Contains(text, fact)) << fact;
    const std::vector<std::string> addresses = PickerAddresses(c.order);
    ASSERT_EQ(addresses.size(), 62u);
    std::size_t at = text.find("UMÍSTĚNÍ");
    ASSERT_NE(at, std::string::npos);
    for (const std::string& address : addresses) {
      at = text.find(address, at);
      ASSERT_NE(at, std::string::npos) << address << " missing or out of order";
      at += address.size();
    }
  }
}

// A file that cannot be written is exit status 1 with the writer's Czech message, whatever was
// planned, and an old file stays as it was; a run that gives nothing to write leaves it alone.
TEST(CliOutputFile, WhatCannotBeWrittenIsStatusOneAndTheOldFileStays) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "slozka.csv");
  // A description beyond the 32 767 characters a workbook cell holds.
  const std::string longCell = folder / "dlouhy.csv";
  WriteBytes(longCell, "5001;05-03-02b;914 521 003;" + std::string(40000, 'x') + ";1\n");
  const std::string missing = folder / "neni/trasa.csv";
  const struct Case {
    std::vector<std::string> args;
    std::string file;  // holds "staré" before the run; empty: none
    int status;
    std::string lastError;
  } cases[] = {
      {{"--view", "route", "-o", missing, ExampleCsv()},
       "",
       kExitOutputFailed,
       "trasor-cli: Soubor '" + missing + "' nelze zapsat: složka neexistuje."},
      {{"-o", folder / "slozka.csv", ExampleCsv()},
       "",
       kExitOutputFailed,
       "trasor-cli: Soubor '" + folder / "slozka.csv" + "' nelze zapsat: je to složka."},
      {{"--view", "batch", "-o", folder / "stary.xlsx", longCell},
       folder / "stary.xlsx",
       kExitOutputFailed,
       "trasor-cli: Soubor '" + folder / "stary.xlsx" + "' nelze zapsat"},
      // Refused rows are planned, yet the lost map decides the status.
      {{"--picture", folder / "neni/mapa.svg", TestData("refused-rows.csv")},
       "",
       kExitOutputFailed,
       "trasor-cli: Soubor '" + folder / "neni/mapa.svg" + "' nelze zapsat: složka neexistuje."},
      {{"-o", folder / "stary.csv", TestData("no-such-batch.csv")},
       folder / "stary.csv",
       kExitUnreadableWorkbook,
       ""},
      {{"--view", "picker", "-o", folder / "stary.pdf", TestData("bad-address-digits.csv")},
       folder / "stary.pdf",
       kExitError,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[c.args.size() - 2]);
    if (!c.file.empty())
      WriteBytes(c.file, "staré");
    const CliResult result = RunCliWith(c.args);
    EXPECT_EQ(result.status, c.status) << result.err;
    if (!c.lastError.empty()) {
      EXPECT_EQ(Lines(result.err).back().substr(0, c.lastError.size()), c.lastError);
    }
    if (!c.file.empty()) {
      EXPECT_EQ(FileText(c.file), "staré");
    }
    // No temporary file is left beside the target.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "")) {
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(name.starts_with(".") && name.ends_with(".tmp")) << name;
    }
  }
  // With --quiet the status alone tells.
  EXPECT_EQ(RunCliWith({"-q", "-o", missing, ExampleCsv()}).err, "");
}

// A view without records is its header row alone in every format for programs, and an empty list
// in the JSON document: the grid's one empty row under the headers would read as a record of
// blanks (",,,,"). A run that an error stopped (exit 4) leaves an existing --output file as it
// was and says so, where one with an empty result still writes it.
TEST(CliOutputFile, EmptyViewsAreTheirHeaderAloneAndAStoppedRunKeepsTheFile) {
  ScratchFolder folder;
  const std::string emptyBatch = folder / "prazdna.csv";
  WriteBytes(emptyBatch, "5001;;914 521 003;Adresa chybí;1\n");  // the one row is refused
  const std::string stopped = TestData("bad-address-digits.csv");
  const struct Case {
    const char* name;
    std::string workbook;
    std::vector<std::string> view;
    int status;
    std::string header;    // the CSV header row, without its line break
    std::string jsonList;  // the document's list of the view, which must be empty
  } cases[] = {
      {"check of a clean batch",
       ExampleCsv(),
       {"--view", "check"},
       kExitOk,
       "ŘÁDEK,ADRESA,OBJEDNÁVKA,CO,PROČ",
       "notes"},
      {"batch of an empty batch",
       emptyBatch,
       {"--view", "batch"},
       kExitRefusedRows,
       "ŘÁDEK,OBJEDNÁVKA,ADRESA,PNC,POPIS,KUSŮ,POŘADÍ,TEST",
       "batch_lines"},
      {"savings of an empty batch",
       emptyBatch,
       {"--view", "savings"},
       kExitRefusedRows,
       "ŘÁDEK,OBJEDNÁVKA,ÚSPORA V MIN. [min]",
       "orders"},
      {"picker of an empty batch",
       emptyBatch,
       {"--view", "picker"},
       kExitRefusedRows,
       "KÓD PNC,NÁZEV,UMÍSTĚNÍ,POČET,ODEBRÁNO",
       "batch_lines"},
      {"nodes of an empty batch",
       emptyBatch,
       {"--view", "nodes"},
       kExitRefusedRows,
       "ŘÁDEK,POZICE,HRANIČNÍ,ULICE,PŘED,PO",
       ""},
      {"aisle of an empty batch",
       emptyBatch,
       {"--view", "aisle3"},
       kExitRefusedRows,
       "POZICE,HRANIČNÍ,ULICE",
       ""},
      {"route of a stopped run",
       stopped,
       {"--view", "route"},
       kExitError,
       "POŘADÍ,POZICE,HRANIČNÍ,ULICE,PŘED,PO",
       "route"},
      {"savings of a stopped run",
       stopped,
       {"--view", "savings"},
       kExitError,
       "ŘÁDEK,OBJEDNÁVKA,ÚSPORA V MIN. [min]",
       "orders"},
  };
  const auto replaced = [](std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const struct Format {
      const char* name;
      std::string alone;
    } formats[] = {{"csv", c.header + "\r\n"},
                   {"csv-cz", "\xEF\xBB\xBF" + replaced(c.header, ',', ';') + "\r\n"},
                   {"tsv", replaced(c.header, ',', '\t') + "\n"}};
    for (const Format& format : formats) {
      SCOPED_TRACE(format.name);
      const CliResult result = RunCliWith(With(c.view, {"--format", format.name, c.workbook}));
      EXPECT_EQ(result.status, c.status) << result.err;
      EXPECT_EQ(result.out, format.alone);
    }
    if (!c.jsonList.empty()) {
      const CliResult json = RunCliWith({"--format", "json", c.workbook});
      EXPECT_TRUE(Contains(json.out, "\"" + c.jsonList + "\": []")) << json.out;
    }
    const std::string xlsx = folder / "pohled.xlsx";
    const std::string csv = folder / "pohled.csv";
    for (const std::string& file : {xlsx, csv}) {
      SCOPED_TRACE(file);
      WriteBytes(file, "staré");
      const CliResult result = RunCliWith(With(c.view, {"-o", file, c.workbook}));
      EXPECT_EQ(result.status, c.status) << result.err;
      if (c.status == kExitError) {
        EXPECT_EQ(FileText(file), "staré");
        EXPECT_EQ(Lines(result.err).back(),
                  "trasor-cli: soubor '" + file + "' zůstal beze změny: běh nedal nic k zapsání");
      } else if (file == xlsx) {
        CellRow captions(1);
        for (char ch : c.header) {
          if (ch == ',')
            captions.emplace_back();
          else
            captions.back() += ch;
        }
        EXPECT_EQ(ReadWorkbook(xlsx), CellTable{captions});
      } else {
        EXPECT_EQ(FileText(csv), c.header + "\r\n");
      }
    }
  }
}

// --output FILE.json keeps an old file when the workbook cannot be read or the run stops, as
// every other ending does; the failure document goes to standard output only where no file was
// named. Several workbooks: the ones that gave a result replace the file, without the others.
TEST(CliOutputFile, FailedRunsLeaveTheOldJsonAndSeveralWriteWhatSucceeded) {
  ScratchFolder folder;
  const std::string old = folder / "k.json";
  for (const std::string& workbook :
       {TestData("no-such-batch.xlsx"), TestData("bad-address-digits.csv")}) {
    SCOPED_TRACE(workbook);
    WriteBytes(old, "{\"staré\": 1}\n");
    const CliResult result = RunCliWith({"-o", old, workbook});
    EXPECT_NE(result.status, kExitOk);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(FileText(old), "{\"staré\": 1}\n");
    EXPECT_TRUE(Contains(result.err, "zůstal beze změny")) << result.err;
    EXPECT_TRUE(Contains(RunCliWith({"--format", "json", workbook}).out, "\"error\":"));
  }
  const CliResult several = RunCliWith({"-o", old, ExampleCsv(), TestData("no-such-batch.xlsx")});
  EXPECT_EQ(several.status, kExitUnreadableWorkbook);
  const std::vector<std::string> lines = Lines(FileText(old));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(Contains(lines[0], "\"workbook\":\"" + ExampleCsv() + "\"")) << lines[0];
}

// The picker view as .xlsx keeps the grid as its first sheet and adds the printed list as "Tisk";
// --barcodes belongs to the printed list and gives its lines room for their bars.
TEST(CliOutput, ThePickerListGoesToTheWorkbookAsTiskAndTakesBarcodesOnPaper) {
  ScratchFolder folder;
  const std::string xlsx = folder / "obsluha.xlsx";
  ASSERT_EQ(RunCliWith({"--view", "picker", "-o", xlsx, ExampleCsv()}).status, kExitOk);
  EXPECT_EQ(ReadWorkbook(xlsx).at(0).at(0), "KÓD PNC");
  int status = -1;
  const std::string sheets = testing::CommandOutput(
      "/usr/bin/python3 -c 'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
      "sys.stdout.write(z.read(\"xl/workbook.xml\").decode() + "
      "z.read(\"xl/sharedStrings.xml\").decode())' " +
          testing::Quoted(xlsx),
      &status);
  ASSERT_EQ(status, 0);
  EXPECT_LT(sheets.find("name=\"Obsluha\""), sheets.find("name=\"Tisk\""));
  EXPECT_NE(sheets.find(">ZAST.<"), std::string::npos);

  const std::string plain = folder / "bez.pdf";
  const std::string bars = folder / "s-kody.pdf";
  ASSERT_EQ(RunCliWith({"--view", "picker", "-o", plain, ExampleCsv()}).status, kExitOk);
  ASSERT_EQ(RunCliWith({"--view", "picker", "--barcodes", "-o", bars, ExampleCsv()}).status,
            kExitOk);
  const auto pages = [](const std::string& pdf) {
    return testing::CommandOutput("pdfinfo " + testing::Quoted(pdf) + " | grep Pages");
  };
  EXPECT_NE(pages(plain), pages(bars));
  const CliResult wrong = RunCliWith({"--view", "route", "--barcodes", ExampleCsv()});
  EXPECT_EQ(wrong.status, kExitUsage);
  EXPECT_NE(wrong.err.find("--barcodes patří k --view picker"), std::string::npos) << wrong.err;
}

}  // namespace
}  // namespace trasor::cli
