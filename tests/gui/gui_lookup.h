#pragma once
#include <QWidget>

namespace yy::test {

// The child of `root` with the control name `name`; a missing control ends the test run.
template <typename T>
T* control(const QWidget* root, const char* name) {
    T* found = root->findChild<T*>(QString::fromUtf8(name));
    if (!found) {
        qFatal("no control named %s", name);
    }
    return found;
}

}  // namespace yy::test
