/*
 * Builds the Czech help as one string from constant texts, small tables and the option table.
 * HelpText writes the sections in their printed order; WriteEntry lays out each table row as a
 * label and a description column, and WrapText breaks the running text. Widths are measured with
 * DisplayWidth, since the size of a UTF-8 string counts bytes and Czech letters take more than
 * one. Usage and examples are printed without wrapping.
 */
#include "cli/HelpText.h"

#include <sstream>
#include <vector>

#include "cli/OptionTable.h"
#include "text/Utf8Text.h"

namespace trasor::cli {
namespace {

// Where option and view descriptions begin.
constexpr std::size_t kOptionColumn = 24;
// Leaves room for names of up to 8 columns, such as "shortest": 2 leading blanks, 8 letters and 2
// blanks of gap make 12. A longer name pushes its description to the next line.
constexpr std::size_t kViewColumn = 12;

// Not wrapped by HelpText, so this line has to stay within kHelpColumns by itself.
constexpr const char* kUsage = "Použití: trasor-cli [VOLBY] SEŠIT…";

// The pieces are joined by the compiler without anything between them, so each needs its own blank
// at the seam or two words run together. Line ends in the source mean nothing: WrapText sets the
// breaks.
constexpr const char* kDescription =
    "Naplánuje vychystávací trasu expediční dávky: naimportuje sešit (.xls, .xlsx, .ods nebo "
    ".csv; první list, na každém řádku jedna položka: číslo objednávky, pozice, kód PNC, popis, "
    "počet kusů), spočte optimální cestu od 08-07-01c s její délkou a náročností dávky, seřadí "
    "objednávky podle minut, které by ušetřilo jejich vynechání, a vypíše zvolený pohled. Místo "
    "cesty k sešitu čte \"-\" sešit ze standardního vstupu. Hlášení jdou na standardní chybový "
    "výstup, s nimi kontrola dávky: co je na kterém řádku sešitu špatně (jeden řádek na "
    "poznámku); výsledky jdou na standardní výstup, nebo s --output do souboru.";

struct ViewHelp {
  const char* name;
  const char* help;
};

// Printed in this order. The names are plain labels here; nothing in this table makes a view
// exist.
constexpr ViewHelp kViews[] = {
    {"summary",
     "délka trasy, náročnost dávky, čas výpočtu, počty řádků, pozic a objednávek, "
     "pozice mimo trasu a nejkratší trasy vedle optimální cesty se zaručenou odchylkou od "
     "optima (≤ x % nad optimem)"},
    {"route", "optimální cesta od 08-07-01c: POŘADÍ, POZICE, HRANIČNÍ, ULICE, PŘED, PO"},
    {"batch", "řádky dávky v pořadí trasy s jejich místem na trase (POŘADÍ)"},
    {"nodes", "uzly trasy z pozic dávky (\"Pozice\")"},
    {"aisle",
     "uzly jedné ulice: --aisle 1 až 7, nebo 0 pro uzly mimo ulice (též aisle0 až "
     "aisle7)"},
    {"map", "vestavěná mapa hranic: 100 míst s jejich souřadnicemi"},
    {"savings", "objednávky podle minut, které by ušetřilo jejich vynechání, od největší úspory"},
    {"picker", "seznam pro obsluhu v pořadí trasy (--order shortest: podle nejkratší trasy)"},
    {"shortest", "nejkratší trasa bez návratu úsek po úseku (--round-trip: s návratem na start)"},
    {"check",
     "kontrola dávky: ŘÁDEK, ADRESA, OBJEDNÁVKA, CO a PROČ ke každému odmítnutému, "
     "přeskočenému či podezřelému řádku a řádku, který trasu zastaví nebo mine"},
    {"tours",
     "denní běh (s limitem trasy): jedna trasa na řádek a souhrn proti rozdělení podle pořadí "
     "objednávek; s --tour K ukazují ostatní pohledy trasu K"},
};

constexpr const char* kParameters =
    "Parametry náročnosti jsou čísla s desetinnou čárkou jako v polích okna: --v 0,2.";

constexpr const char* kSeveralWorkbooks =
    "Více sešitů: každý se plánuje zvlášť se stejnými volbami. Text uvede každý sešit řádkem "
    "\"==> SEŠIT <==\"; tsv a csv dají jednu tabulku s prvním sloupcem SEŠIT; json vypíše jeden "
    "dokument na řádek (JSON Lines), vše v zadaném pořadí; --output zapíše totéž do jednoho "
    "souboru (.xlsx: jeden list se sloupcem SEŠIT). Mapa (--picture) a tištěný seznam (.pdf) "
    "patří vždy jednomu sešitu. Hlášení na chybovém výstupu začínají jménem sešitu. Nečitelný "
    "sešit ostatní nezastaví. Na terminálu ukazuje dlouhý běh průběh na chybovém výstupu.";

struct StatusHelp {
  const char* status;
  const char* help;
};

// The codes repeat the constants of ExitStatus.h as text, so a change there has to be made here
// too. Code 1 covers both kExitUnreadableWorkbook and kExitOutputFailed, hence its two causes in
// one entry.
constexpr StatusHelp kStatuses[] = {
    {"0", "hotovo"},
    {"1",
     "sešit nelze přečíst, nebo výstup či soubor nelze zapsat (plný disk, zavřený výstup, "
     "chybějící složka; starý soubor pak zůstane, jak byl)"},
    {"2", "chybné použití (s --format json vypíše i dokument s klíčem error)"},
    {"3", "dávka měla odmítnuté řádky (přijaté řádky se přesto naplánují a vypíšou)"},
    {"4", "výpočet ukončila chyba (co bylo spočteno předtím, se přesto vypíše)"},
};

constexpr const char* kStatusOfSeveral = "S více sešity platí nejvyšší kód z jejich běhů.";

// Printed as they stand after two blanks, so an example may take at most 78 columns.
constexpr const char* kExamples[] = {
    "trasor-cli examples/batch.xlsx",
    "trasor-cli --view route davka.xls",
    "trasor-cli --view aisle --aisle 3 --format tsv davka.ods",
    "trasor-cli --v 0,5 --U 45 --view savings davka.csv",
    "trasor-cli --view picker --order shortest davka.xlsx",
    "trasor-cli --view picker --output seznam.pdf davka.xlsx",
    "trasor-cli --picture mapa.svg --picture-shortest davka.xlsx",
    "trasor-cli --view savings --format csv-cz --output uspora.csv davka.xlsx",
    "trasor-cli --view check davka.xlsx",
    "trasor-cli --encoding iso-8859-2 --view batch davka.csv",
    "trasor-cli --shortest-effort 20 --view shortest davka.xlsx",
    "trasor-cli --format json davka.xlsx > beh.json",
    "trasor-cli --format json --jobs 4 rano/*.xlsx > rano.jsonl",
    "trasor-cli --format json - < davka.xlsx",
    "trasor-cli --tour-max-min 60 den.xlsx",
    "trasor-cli --tour-max-min 60 --tour 3 --view picker -o t3.pdf den.xlsx",
    "trasor-cli --tour-max-positions 25 --tours-dir trasy den.xlsx",
};

// Fills up to the column, or adds a single blank when the text already reaches it; the test also
// keeps the unsigned subtraction from wrapping around.
std::string Padded(const std::string& text, std::size_t column) {
  const std::size_t width = DisplayWidth(text);
  return text + std::string(column > width ? column - width : 1, ' ');
}

// "  label   description…": the description begins at `column`, or on the next line when the
// label reaches it.
void WriteEntry(std::ostream& out, const std::string& label, const std::string& help,
                std::size_t column) {
  const std::string lead = "  " + label;
  // Asks for a gap of at least two blanks. With column 24, "  --v, --speed ČÍSLO" is 20 wide and
  // gets 4 blanks, a lead of 22 still fits with 2, and one of 23 sends the description to the next
  // line.
  if (DisplayWidth(lead) + 1 < column)
    out << Padded(lead, column);
  else
    out << lead << '\n' << std::string(column, ' ');
  // The description gets what the column leaves: 80 - 24 = 56 columns for options, 68 for views.
  // The column must stay below kHelpColumns, as the difference is unsigned.
  out << WrapText(help, column, kHelpColumns - column) << '\n';
}

std::string OptionLabel(const OptionSpec& option) {
  std::string label = JoinedNames(option, ", ");
  // A flag has no placeholder, so its label is the names alone, "-q, --quiet".
  if (option.value != nullptr)
    label += std::string(" ") + option.value;
  return label;
}

}  // namespace

std::string WrapText(const std::string& text, std::size_t indent, std::size_t width) {
  // Reading by words drops the blanks and line breaks of the input, so runs of them shrink to one
  // blank and empty text gives an empty result.
  std::istringstream words(text);
  std::string result;
  std::size_t lineWidth = 0;
  for (std::string word; words >> word;) {
    const std::size_t wordWidth = DisplayWidth(word);
    // The 1 is the blank before the word. At width 10, "délka trasy" needs 5 + 1 + 5 = 11, so
    // "trasy" moves down. The test for an empty line lets an overlong word stand there without a
    // blank line before it.
    if (lineWidth > 0 && lineWidth + 1 + wordWidth > width) {
      result += '\n' + std::string(indent, ' ');
      // The indent is not counted: width is the room for the text alone, which is why WriteEntry
      // subtracts the column first.
      lineWidth = 0;
    }
    if (lineWidth > 0) {
      result += ' ';
      ++lineWidth;
    }
    result += word;
    lineWidth += wordWidth;
  }
  return result;
}

std::string HelpText() {
  std::ostringstream out;
  // WrapText ends without a line break, so the breaks and the empty lines between sections are
  // written here.
  out << kUsage << "\n\n" << WrapText(kDescription, 0, kHelpColumns) << "\n\nVolby:\n";
  for (const OptionSpec& option : Options())
    WriteEntry(out, OptionLabel(option), option.help, kOptionColumn);
  out << "\nPohledy (--view):\n";
  for (const ViewHelp& view : kViews)
    WriteEntry(out, view.name, view.help, kViewColumn);
  out << '\n' << WrapText(kParameters, 0, kHelpColumns) << "\n\n";
  out << WrapText(kSeveralWorkbooks, 0, kHelpColumns) << "\n\nNávratový kód:\n";
  for (const StatusHelp& status : kStatuses)
    WriteEntry(out, status.status, status.help, 6);
  out << WrapText(kStatusOfSeveral, 0, kHelpColumns) << "\n\nPříklady:\n";
  for (const char* example : kExamples)
    out << "  " << example << '\n';
  return out.str();
}

}  // namespace trasor::cli
