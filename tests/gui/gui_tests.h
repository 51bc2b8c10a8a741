#pragma once
#include <QCoreApplication>
#include <QTest>
#include <cstdlib>
#include <vector>
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif

// One window test program holds the test classes that share its set-up (tests/gui/CMakeLists.txt);
// its first argument names the class to run, the rest go to QtTest as usual. ctest runs each
// class as a test of its own, named after its file.
namespace yy::test {

using GuiTestRun = int (*)(int argc, char** argv);

// Adds the test of the file `source` (its __FILE__) under the file's name, such as
// "navigation_test". Returns true; two files of one name end the program.
bool add_gui_test(const char* source, GuiTestRun run);

// What QTEST_MAIN and QTEST_GUILESS_MAIN do in a test program of their own.
template <typename Test, typename Application>
int run_test_class(int argc, char** argv) {
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    Test test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#ifdef QT_WIDGETS_LIB
// Runs `test` in an application on the xcb platform, for a test that started its own X server
// or compositor first.
inline int exec_on_xcb(QObject& test, std::vector<char*>& args) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int count = static_cast<int>(args.size());
    QApplication app(count, args.data());
    return QTest::qExec(&test, count, args.data());
}
#endif

}  // namespace yy::test

// At the end of a test file, in place of QTEST_MAIN(Test).
#define YY_GUI_TEST(Test)                                  \
    [[maybe_unused]] static const bool yy_gui_test_added = \
        yy::test::add_gui_test(__FILE__, &yy::test::run_test_class<Test, QApplication>)

// In place of QTEST_GUILESS_MAIN(Test): a QCoreApplication, no windows.
#define YY_GUILESS_TEST(Test)                              \
    [[maybe_unused]] static const bool yy_gui_test_added = \
        yy::test::add_gui_test(__FILE__, &yy::test::run_test_class<Test, QCoreApplication>)

// For a test that makes its own application (an X server first, say): `run` is its main().
#define YY_GUI_TEST_MAIN(run) \
    [[maybe_unused]] static const bool yy_gui_test_added = yy::test::add_gui_test(__FILE__, &run)
