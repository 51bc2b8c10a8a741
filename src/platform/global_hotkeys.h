#pragma once
#include <QObject>
#include <memory>
#include <string>

#include "desktop/desktop_limits.h"
#include "desktop/hotkey_table.h"

namespace yy {

// What a combination is for, as a desktop that lists the program's shortcuts shows it.
struct HotkeyPurpose {
    std::string id;           // stable over runs, e.g. "boss-key"
    std::string description;  // for the user
};

// System-wide key combinations that work while any program has the focus. One implementation
// per desktop; create() picks the one of the running desktop at run time (in a Wayland session
// the desktop portal's global shortcuts when the session offers them, else X11), and one that
// registers nothing where there is none (the offscreen platform).
class GlobalHotkeys : public QObject {
    Q_OBJECT

  public:
    static std::unique_ptr<GlobalHotkeys> create();
    ~GlobalHotkeys() override;

    // Registers the combination; returns its identifier, or 0 when the key is 0 or the desktop
    // refuses (another program holds it). A desktop that answers later (the portal, which may
    // ask the user) turns a refused identifier in the boss-key and quick-close lists into 0
    // then. The handler runs on the user-interface thread.
    int register_hotkey(const Hotkey& hotkey, const HotkeyPurpose& purpose,
                        HotkeyTable::Handler handler);
    // Releases every identifier of the boss-key and quick-close lists. Releasing 0 or an
    // identifier released before is harmless.
    void unregister_all();

    HotkeyTable& table() { return table_; }
    // Who serves the keys: how far they reach in a Wayland session.
    virtual HotkeyService service() const = 0;

  protected:
    GlobalHotkeys() = default;
    // The desktop's side: take the combination under this identifier, or give it back.
    virtual bool grab(int identifier, const Hotkey& hotkey, const HotkeyPurpose& purpose) = 0;
    virtual void ungrab(int identifier) = 0;
    // Runs the handler of an identifier after the current event has been handled.
    void activate(int identifier);
    // The desktop refused, after all, a combination grab() took: it counts as never granted.
    void refused(int identifier);

  private:
    HotkeyTable table_;
};

}  // namespace yy
