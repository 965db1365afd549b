#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace render::testing {

// An X server of its own for a test program, on a display number the server picks free, with the process's Qt
// application connected to it (named `programName`) and the render backend started. The application stays (Qt
// cannot start a second one); the server stops when the tests end. Without Xvfb every test is skipped.
class VirtualDisplay : public ::testing::Environment {
public:
    explicit VirtualDisplay(std::string programName) : programName_(std::move(programName)) {}

    void SetUp() override;
    void TearDown() override;

private:
    std::string programName_;
    pid_t server_ = 0;
};

// Processes the desktop's events until `done` holds; gives up after a few seconds of real time, as what never
// shows must not hang the test.
bool processUntil(const std::function<bool()>& done);

}  // namespace render::testing
