/*
 * Pins how a server host and a document path become one https address under the files path, slash
 * by slash.
 */
#include <gtest/gtest.h>

#include <string>

#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/DocumentAddress.h"

namespace {

TEST(DocumentAddressTest, PathsAreJoinedToTheServersFilesPathWithSingleSlashes) {
    struct Case {
        std::string path, address;
    };
    // Three slashes come out as two, so a pair shrinks once and is not looked at again; an empty
    // path leaves the folder's address.
    for (const auto& c : {Case{"/docs/terms.html", "https://h:1/api/files/web/docs/terms.html"},
                          Case{"/docs//terms.html", "https://h:1/api/files/web/docs/terms.html"},
                          Case{"docs///terms.html", "https://h:1/api/files/web/docs//terms.html"},
                          Case{"terms.html", "https://h:1/api/files/web/terms.html"},
                          Case{"", "https://h:1/api/files/web/"}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(documentAddress("h:1", c.path), c.address);
    }
}

}  // namespace
