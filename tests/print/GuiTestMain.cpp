// The print tests paint with Qt Gui, which needs an application object. The program's own
// EnsureGuiApplication keeps one until the process ends, never destroyed; here the tests own it,
// so that it is torn down before the leak check at exit looks at what fontconfig still holds.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  QGuiApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
