/*
 * Checks how a phone number typed as free text becomes a tel address and when the application is
 * asked to open it. The address is built first; if there is one, the application is asked whether
 * it can open it, and it is opened on a yes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/Ovro/OvroService.h"

namespace {

class MockApplication : public kits::UrlOpener {
public:
    MOCK_METHOD(bool, canOpenUrl, (const std::string& url), (const, override));
    MOCK_METHOD(void, open, (const std::string& url, std::function<void(bool)> completion), (override));
};

TEST(OvroService, KeepsDigitsAndPlusSignsInOrder) {
    struct Case {
        const char* name;
        const char* phone;
        std::optional<std::string> url;
    };
    // Characters other than digits and plus signs are dropped and the rest is joined, so the
    // extension runs on from the number: 88005553535 and 12 give 8800555353512. A text without
    // digits still gives an address, with nothing after the slashes.
    const Case cases[] = {
        {"formatted", "+7 (495) 123-45-67", "tel://+74951234567"},
        {"words and an extension", "тел. 8 800 555 35 35 доб. 12", "tel://880055535351" "2"},
        {"no digits", "звоните нам", "tel://"},
        {"empty", "", "tel://"},
        {"digits of another script leave no valid address", "٣٤٥", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OvroService::phoneUrl(c.phone), c.url);
    }
}

TEST(OvroService, OpensOnlyWhatTheApplicationCanOpen) {
    // Strict, so an open that follows a refusal, or a question about an address that could not be
    // built, fails the test.
    auto application = std::make_shared<::testing::StrictMock<MockApplication>>();
    const auto service = OvroService::create({.application = application});

    EXPECT_CALL(*application, canOpenUrl("tel://+74951234567")).WillOnce(::testing::Return(true));
    EXPECT_CALL(*application, open("tel://+74951234567", ::testing::_));
    service->call("+7 (495) 123-45-67");

    // An address without digits is still put to the application, and its refusal is what stops the
    // call.
    EXPECT_CALL(*application, canOpenUrl("tel://")).WillOnce(::testing::Return(false));
    service->call("нет номера");

    service->call("٣");  // no valid address: the application is not asked
}

}  // namespace
