#include <gtest/gtest.h>

#include "platform/uikit/NSAttributedString.h"

TEST(Placeholder, Builds) { EXPECT_EQ(uikit::utf16Length("a"), 1u); }
