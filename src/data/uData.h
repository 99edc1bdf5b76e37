#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace trasor {

// One order line of the batch; every field is a text exactly as imported.
struct TData {
  std::string Objednavka;  // order number
  std::string Adresa;      // rack position address, e.g. "08-07-01c"
  std::string Pnc;         // product code
  std::string Popis;       // description
  std::string Kusu;        // pieces, as the cell shows them
  std::string Poradi;      // place of the line's position in the route; "99999" until numbered
  std::string Test;        // "0": takes part in node construction, "1": left out for the moment
};

// The batch lines, in insertion order (after SortByPoradi in route order).
class TSeznamd {
 public:
  void AddData(std::string objednavka, std::string adresa, std::string pnc, std::string popis,
               std::string kusu, std::string poradi, std::string test);
  void Clear();
  void Reserve(std::size_t lines) { lines_.reserve(lines); }
  int Count() const;

  // Index arguments outside 0..Count()-1 throw InternalError.
  const std::string& GetObjednavka(int i) const;
  const std::string& GetAdresa(int i) const;
  const std::string& GetPnc(int i) const;
  const std::string& GetPopis(int i) const;
  const std::string& GetKusu(int i) const;
  const std::string& GetPoradi(int i) const;
  const std::string& GetTest(int i) const;
  void SetPoradi(int i, std::string poradi);
  void SetTest(int i, std::string test);

  bool ContainsAdresa(const std::string& adresa) const;

  // Ascending by the number in Poradi; lines with equal Poradi end in reverse of their order.
  void SortByPoradi();

  const std::vector<TData>& Lines() const { return lines_; }

 private:
  const TData& At(int i) const;
  TData& At(int i);

  std::vector<TData> lines_;
};

// The distinct addresses of the lines that take part in node construction (Test "0"), in batch
// order: the batch positions as BuildNodes makes nodes of them.
std::vector<std::string> DistinctPositions(const TSeznamd& lines);

}  // namespace trasor
