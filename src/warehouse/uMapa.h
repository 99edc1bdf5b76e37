#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace trasor {

// One boundary place: its map key and coordinates in metres, as texts with a decimal comma.
struct TMapa {
  std::string Pozice;       // map key RR-SS-d
  std::string SouradniceZ;  // across the aisles
  std::string SouradniceX;  // along the aisles
  std::string PosunZ;       // shift in Z
};

// The boundary map: unique keys in insertion order.
class TSeznamm {
 public:
  // A key already present leaves the map unchanged.
  void AddMapa(std::string pozice, std::string souradniceZ, std::string souradniceX,
               std::string posunZ);
  // First row with this key, or 99999.
  int IndexOfPozice(const std::string& key) const;
  int Count() const;

  // Index arguments outside 0..Count()-1 (99999 included) throw InternalError.
  const std::string& GetPozice(int i) const;
  const std::string& GetSouradniceZ(int i) const;
  const std::string& GetSouradniceX(int i) const;
  const std::string& GetPosunZ(int i) const;

  const std::vector<TMapa>& Rows() const { return rows_; }

 private:
  const TMapa& At(int i) const;

  std::vector<TMapa> rows_;
  // Key -> row index. Keys are unique (AddMapa refuses a present one), so this is also the first
  // row with the key.
  std::unordered_map<std::string, int> index_;
};

}  // namespace trasor
