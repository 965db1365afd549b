/*
 * Checks that resolving an unregistered type stops the program when the test registers nothing.
 */
#include <gtest/gtest.h>

#include "App/Shell/DI/DependencyProvider.h"

namespace {

TEST(DependencyProviderDeathTest, MissingRegistrationStopsWithNotImplemented) {
    struct FutureScreenService {};
    EXPECT_DEATH(DependencyProvider::resolve<FutureScreenService>(), "not implemented");
}

}  // namespace
