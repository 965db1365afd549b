/*
 * Turns each logged line containing the conflict text into a non-fatal gtest failure, so the test
 * runs on.
 */
#include "platform/uikit/testing/ConstraintConflictWatch.h"

#include <string_view>

#include <gtest/gtest.h>

namespace uikit {

ConstraintConflictWatch::ConstraintConflictWatch()
    : watch_([](std::string_view line) {
          if (line.find("Unable to simultaneously satisfy constraints") != std::string_view::npos) ADD_FAILURE() << line;
      }) {}

}  // namespace uikit
