#pragma once
#include <QWidget>

namespace yy::test {

// A small main window with one or two controls of every theme role, named and built the way the
// main window builds its controls.
class ThemeSampleWindow : public QWidget {
  public:
    ThemeSampleWindow();

    template <typename T>
    T* control(const QString& name) const {
        return findChild<T*>(name);
    }
};

}  // namespace yy::test
