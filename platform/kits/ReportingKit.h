#pragma once

namespace kits {

// The crash reporter, usage analytics and push messaging, brought up together by one configure call at launch.
// Nothing is reported anywhere and no device token ever arrives: the call is only recorded.
class ReportingKit {
public:
    static void configure();
    static int configureCount();
    static void resetForTesting();
};

}  // namespace kits
