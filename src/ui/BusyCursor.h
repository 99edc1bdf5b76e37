#pragma once

namespace trasor {

// The hourglass over the application while a long command runs. Commands switch it on and off at
// the steps where their users expect it; the destructor switches it off when an error ends the
// command early, so no hourglass is left standing over an idle window.
class BusyCursor {
 public:
  BusyCursor() = default;
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
  ~BusyCursor() { Restore(); }

  void Show();
  void Restore();

 private:
  bool shown_ = false;
};

}  // namespace trasor
