/*
 * Checks which texts are accepted as addresses, how an address is split and how a link is read
 * against a page. The tests go through fromString and compare the parts or the text that
 * absoluteString builds back from them.
 */
#include <gtest/gtest.h>

#include "platform/kits/URL.h"

namespace {

// Spaces, Cyrillic letters and the other forbidden characters are refused, not escaped on the
// caller's behalf. A percent sign needs two hexadecimal digits, and a port must be a number no
// greater than 65535.
TEST(URL, AcceptsWhatTheAddressParserAccepts) {
    struct Case {
        const char* name;
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"web address", "https://vedra.example/api/files/web/rules.html", true},
        {"phone", "tel://+79001234567", true},
        {"relative reference", "rules.html", true},
        {"query and fragment", "https://h/p?a=1&b=%20#top", true},
        {"IPv6 literal", "https://[::1]:8443/x", true},
        {"empty", "", false},
        {"space", "https://h/a b", false},
        {"Cyrillic", "https://h/документ", false},
        {"brace", "https://h/{id}", false},
        {"bar", "https://h/a|b", false},
        {"quote", "https://h/\"x\"", false},
        {"backslash", "https://h\\x", false},
        {"broken escape", "https://h/%zz", false},
        {"short escape", "https://h/%2", false},
        {"second hash", "https://h/#a#b", false},
        {"port out of range", "https://h:70000/", false},
        {"port not a number", "https://h:80a/", false},
        {"bracket in path", "https://h/a[1]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kits::URL::fromString(c.text).has_value(), c.valid);
    }
}

// The scheme and the host come out in lower case while the user keeps its capitals. The rebuilt
// address uses the lowered parts, so it differs from the text that was read.
TEST(URL, SplitsTheAddressIntoItsParts) {
    const auto url = kits::URL::fromString("HTTPS://User@Vedra.Example:8443/a/b?q=1#f");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "https");
    EXPECT_EQ(url->user, "User");
    EXPECT_EQ(url->host, "vedra.example");
    EXPECT_EQ(url->port, 8443);
    EXPECT_EQ(url->path, "/a/b");
    EXPECT_EQ(url->query, "q=1");
    EXPECT_EQ(url->fragment, "f");
    EXPECT_EQ(url->hostAndPort(), "vedra.example:8443");
    EXPECT_EQ(url->absoluteString(), "https://User@vedra.example:8443/a/b?q=1#f");
}

// For "../rules.html" the page's "form.html" is dropped, leaving /docs/pay/, and one step up gives
// /docs/rules.html. The page's query is lost with a new path but kept when the link is a fragment
// alone. Steps above the root stop at the root.
TEST(URL, ReadsLinksAgainstThePageAddress) {
    const auto page = kits::URL::fromString("https://h:1/docs/pay/form.html?order=7");
    ASSERT_TRUE(page);
    struct Case {
        const char* name;
        const char* reference;
        const char* expected;
    };
    const Case cases[] = {
        {"same folder", "done.html", "https://h:1/docs/pay/done.html"},
        {"parent folder", "../rules.html", "https://h:1/docs/rules.html"},
        {"from the root", "/success?x=1", "https://h:1/success?x=1"},
        {"other host", "//other.example/x", "https://other.example/x"},
        {"absolute", "tel://+7900", "tel://+7900"},
        {"fragment only", "#top", "https://h:1/docs/pay/form.html?order=7#top"},
        {"query only", "?order=8", "https://h:1/docs/pay/form.html?order=8"},
        {"dots above the root", "../../../../x", "https://h:1/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto resolved = page->resolving(c.reference);
        // Stops the test here, because the next line reads the value.
        ASSERT_TRUE(resolved);
        EXPECT_EQ(resolved->absoluteString(), c.expected);
    }
    // A link with a forbidden character gives no address even though the page itself is valid.
    EXPECT_FALSE(page->resolving("a b"));
}

}  // namespace
