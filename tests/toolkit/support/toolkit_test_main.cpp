// main of the toolkit tests: the toolkit needs GDI+ and OLE for the whole run, and each test
// program hands the desktop on with no button or modifier held.
#include <gtest/gtest.h>

#include "tests/toolkit/support/real_input.h"
#include "tests/toolkit/support/toolkit_test_environment.h"

namespace {
class ToolkitEnvironment : public ::testing::Environment {
public:
    void SetUp() override { qxtest::InitToolkitForTests(); }
    void TearDown() override {
        qxtest::ReleaseHeldInput();
        qxtest::ShutdownToolkitForTests();
    }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);
    return RUN_ALL_TESTS();
}
