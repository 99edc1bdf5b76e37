// Compiled into every window test: Qt's file dialog remembers its history in the user's
// QtProject.conf, and a test run must leave the user's files as they were. Test mode points
// QStandardPaths at ~/.qttest, before the application object or any settings exist.
#include <QStandardPaths>

namespace {

struct TestPaths {
  TestPaths() { QStandardPaths::setTestModeEnabled(true); }
};

const TestPaths kTestPaths;

}  // namespace
