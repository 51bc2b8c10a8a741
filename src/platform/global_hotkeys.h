#pragma once
#include <QObject>
#include <memory>

#include "desktop/hotkey_table.h"

namespace yy {

// System-wide key combinations that work while any program has the focus. One implementation
// per desktop; create() picks the one of the running desktop, and one that registers nothing
// where there is none (the offscreen platform).
class GlobalHotkeys : public QObject {
    Q_OBJECT

  public:
    static std::unique_ptr<GlobalHotkeys> create();
    ~GlobalHotkeys() override;

    // Registers the combination; returns its identifier, or 0 when the key is 0 or the desktop
    // refuses (another program holds it). The handler runs on the user-interface thread.
    int register_hotkey(const Hotkey& hotkey, HotkeyTable::Handler handler);
    // Releases every identifier of the boss-key and quick-close lists. Releasing 0 or an
    // identifier released before is harmless.
    void unregister_all();

    HotkeyTable& table() { return table_; }

  protected:
    GlobalHotkeys() = default;
    // The desktop's side: take the combination under this identifier, or give it back.
    virtual bool grab(int identifier, const Hotkey& hotkey) = 0;
    virtual void ungrab(int identifier) = 0;
    // Runs the handler of an identifier after the current event has been handled.
    void activate(int identifier);

  private:
    HotkeyTable table_;
};

}  // namespace yy
