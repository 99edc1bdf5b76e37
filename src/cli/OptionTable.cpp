/*
 * Holds the options of trasor-cli as one table and joins the names of an option into a single
 * string. The help walks the table from top to bottom and builds each label from JoinedNames and
 * the value placeholder, then wraps the description beside it. An entry added, moved or reworded
 * here therefore changes the help without an edit there. The table describes options and does
 * nothing with the values a user gives them.
 */
#include "cli/OptionTable.h"

namespace trasor::cli {

// Returns the same table on each call, by const reference, so callers share it without copying and
// cannot change it. References to its entries stay valid until static objects are destroyed at
// program exit.
const std::vector<OptionSpec>& Options() {
  // Built on the first call, and by one thread only even if several arrive together, as the
  // language guarantees for a local static. Each entry follows the member order of OptionSpec: id,
  // names, value placeholder, help. A nullptr in third place marks a flag, as for --quiet.
  // Defaults and ranges quoted in the texts are only words, so a default changed where it is set
  // must be reworded here as well. Long texts are adjacent literals, which need their own blank at
  // the seam.
  static const std::vector<OptionSpec> options = {
      {OptionId::Speed,
       {"--v", "--speed"},
       "ČÍSLO",
       "průměrná rychlost pojezdu vozíku v m/s (výchozí 0,2)"},
      {OptionId::TimePerPosition,
       {"--U", "--time-per-position"},
       "ČÍSLO",
       "doba na odbavení jedné pozice v sekundách (výchozí 60)"},
      {OptionId::PalletChange,
       {"--W", "--pallet-change"},
       "ČÍSLO",
       "doba na výměnu palety v sekundách (výchozí 45)"},
      {OptionId::PositionsPerPallet,
       {"--q", "--positions-per-pallet"},
       "ČÍSLO",
       "počet obsloužených pozic na jednu paletu (výchozí 10)"},
      {OptionId::Encoding,
       {"--encoding"},
       "KÓDOVÁNÍ",
       "kódování textového sešitu .csv: cp1250, iso-8859-2 nebo utf-8 (výchozí auto: UTF-8, "
       "když jím text je, jinak cp1250; značka BOM rozhoduje vždy)"},
      {OptionId::View, {"--view"}, "POHLED", "co vypsat, viz Pohledy níže (výchozí summary)"},
      {OptionId::Aisle,
       {"--aisle"},
       "N",
       "ulice pohledu aisle: 1 až 7, nebo 0 pro uzly mimo ulice (samo volí --view aisle)"},
      {OptionId::Format,
       {"--format"},
       "FORMÁT",
       "text (zarovnané sloupce, výchozí), tsv, csv (RFC 4180 pro programy), csv-cz (pro české "
       "tabulkové procesory) nebo json (celý běh jako jeden dokument; --view se neuplatní)"},
      {OptionId::Output,
       {"-o", "--output"},
       "SOUBOR",
       "výsledek do souboru místo na standardní výstup, formát podle přípony: .txt, .tsv, .csv "
       "(s --format csv-cz český), .xlsx, .json (dokument běhu), .pdf (tištěný seznam pro "
       "obsluhu, jen s --view picker); soubor se nahradí atomicky; - je standardní výstup"},
      {OptionId::Picture,
       {"--picture"},
       "SOUBOR",
       "k výsledku nakreslit mapu trasy do souboru .svg, .png nebo .pdf (displej netřeba)"},
      {OptionId::PictureShortest,
       {"--picture-shortest"},
       nullptr,
       "na mapě i nejkratší trasu bez návratu"},
      {OptionId::Order,
       {"--order"},
       "POŘADÍ",
       "pořadí pohledu picker: route (optimální cesta, výchozí) nebo shortest (nejkratší trasa)"},
      {OptionId::RoundTrip,
       {"--round-trip"},
       nullptr,
       "s --view shortest nebo --order shortest: nejkratší trasa s návratem na start 08-07-01c "
       "místo trasy bez návratu"},
      {OptionId::Barcodes,
       {"--barcodes"},
       nullptr,
       "v seznamu pro obsluhu (.pdf) adresu a kód PNC každého řádku i jako čárový kód Code 128"},
      {OptionId::ShortestEffort,
       {"--shortest-effort"},
       "N",
       "práce hledání nejkratší trasy, 0 až 1000: 1 výchozí, N je N× tolik práce (trasa nejvýš "
       "kratší, zaručená odchylka od optima menší, čas N× delší), 0 jen první sestavení; práce "
       "se počítá, ne měří, takže stejná dávka dá všude stejnou trasu"},
      {OptionId::TourMaxMinutes,
       {"--tour-max-min"},
       "MINUTY",
       "denní běh: rozdělit objednávky sešitu na trasy, každou s náročností nejvýš tolik minut "
       "(desetinná čárka jako u parametrů)"},
      {OptionId::TourMaxPositions,
       {"--tour-max-positions"},
       "N",
       "denní běh: na trase nejvýš N různých pozic"},
      {OptionId::TourMaxPallets,
       {"--tour-max-pallets"},
       "P",
       "denní běh: na trase nejvýš P palet (pozice / q zaokrouhleno nahoru)"},
      {OptionId::Tour,
       {"--tour"},
       "K",
       "denní běh: trasa K (od 1) jako dávka pro každý pohled, --output a --picture"},
      {OptionId::ToursDir,
       {"--tours-dir"},
       "SLOŽKA",
       "denní běh: do složky zapsat tour-NN.xlsx (řádky trasy ve formátu dávky), tour-NN.pdf "
       "(seznam pro obsluhu podle nejkratší trasy s návratem, s mapou) a tours.xlsx, tours.csv"},
      {OptionId::ToursEffort,
       {"--tours-effort"},
       "N",
       "práce hledání rozdělení na trasy, 0 až 1000: 1 výchozí, N je N× tolik práce; práce se "
       "počítá, ne měří, takže stejný den dá všude stejné trasy"},
      {OptionId::Jobs,
       {"--jobs"},
       "N",
       "kolik sešitů plánovat souběžně (výchozí počet jader procesoru, nejvýše počet sešitů); "
       "výstup zůstává v zadaném pořadí"},
      {OptionId::Quiet,
       {"-q", "--quiet"},
       nullptr,
       "nic nevypisovat na standardní chybový výstup; výsledek říká návratový kód"},
      {OptionId::Help, {"-h", "--help"}, nullptr, "vypsat tuto nápovědu a skončit"},
      {OptionId::Version, {"-V", "--version"}, nullptr, "vypsat verzi a skončit"},
  };
  return options;
}

// Keeps the order of the names in the table and puts the separator between them only, not before
// the first or after the last. One name comes back unchanged, and an empty list gives an empty
// string.
std::string JoinedNames(const OptionSpec& option, const std::string& separator) {
  std::string joined;
  // An empty result means that this is the first name. For --v and --speed with ", " the string
  // grows from "--v" to "--v, --speed".
  for (const std::string& name : option.names)
    joined += (joined.empty() ? "" : separator) + name;
  return joined;
}

}  // namespace trasor::cli
