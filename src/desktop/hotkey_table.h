#pragma once
#include <functional>
#include <vector>

#include "desktop/hotkey.h"

namespace yy {

// The process's hotkey registrations. The k-th successful registration has the identifier k;
// identifiers are never reused, and the two lists of identifiers handed out for the boss key
// and for quick close (0 for a refused registration) only grow.
class HotkeyTable {
  public:
    using Handler = std::function<void()>;

    // The identifier the next successful registration gets.
    int next_identifier() const { return static_cast<int>(entries_.size()) + 1; }
    // Records a registration the desktop granted under next_identifier(); returns it.
    int add(const Hotkey& hotkey, Handler handler);
    // Runs the handler of an identifier; false for one that was never handed out.
    bool run(int identifier) const;
    const Hotkey* find(int identifier) const;

    std::vector<int>& boss_key_ids() { return boss_key_ids_; }
    std::vector<int>& quick_close_ids() { return quick_close_ids_; }

  private:
    struct Entry {
        Hotkey hotkey;
        Handler handler;
    };
    std::vector<Entry> entries_;
    std::vector<int> boss_key_ids_;
    std::vector<int> quick_close_ids_;
};

}  // namespace yy
