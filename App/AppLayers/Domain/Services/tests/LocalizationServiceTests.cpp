/*
 * Checks the table of localized strings: the change of placeholders from %s to %@, the fallback to
 * the key, and the update signal. A new table goes through replaceStrings, which converts the
 * values, swaps the whole table and then signals listeners. The static lookup reads one instance
 * shared by the process.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"

namespace {

TEST(LocalizationService, ConvertsEveryPercentSAsPlainText) {
    struct Case {
        const char* name;
        std::string value;
        std::string expected;
    };
    // The replacement looks for the two characters %s and knows nothing of format rules. So %1$s
    // stays, since its s does not follow the percent sign, and 100%%s becomes 100%%@ although %%
    // is an escaped percent sign in a format.
    const Case cases[] = {
        {"two placeholders", "%s из %s", "%@ из %@"},
        {"no placeholder", "Корзина", "Корзина"},
        {"other placeholders stay", "%d шт. %@ %S %1$s", "%d шт. %@ %S %1$s"},
        {"adjacent", "%s%s", "%@%@"},
        {"percent sign before", "100%%s", "100%%@"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key contains %s as well, to show that keys are left as they are; a converted key
        // could no longer be looked up.
        const auto converted = LocalizationService::convertFormatSpecifiers({{"key_%s", c.value}});
        ASSERT_EQ(converted.size(), 1u);
        EXPECT_EQ(converted.begin()->first, "key_%s");
        EXPECT_EQ(converted.begin()->second, c.expected);
    }
}

TEST(LocalizationService, LookupFallsBackToTheKey) {
    const auto service = LocalizationService::create();
    EXPECT_EQ(service->string("common_error"), "common_error");

    int updates = 0;
    rx::DisposeBag bag;
    service->updated_.asObservable().subscribe([&](rx::Unit) { ++updates; }).disposed(bag);

    service->replaceStrings({{"common_error", "Ошибка"}, {"cart_title", "%s товаров"}});
    EXPECT_EQ(service->string("common_error"), "Ошибка");
    EXPECT_EQ(service->string("cart_title"), "%@ товаров");
    // Two strings came in one table, and the signal fired once for the table.
    EXPECT_EQ(updates, 1);

    // A key that the new table lacks falls back again; an equal table still fires.
    service->replaceStrings({{"cart_title", "%s товаров"}});
    EXPECT_EQ(service->string("common_error"), "common_error");
    service->replaceStrings({{"cart_title", "%s товаров"}});
    EXPECT_EQ(updates, 3);
}

TEST(LocalizationService, SharedInstanceIsOneTable) {
    EXPECT_EQ(LocalizationService::shared(), LocalizationService::shared());
    LocalizationService::shared()->replaceStrings({{"common_ok", "Ок"}});
    EXPECT_EQ(LocalizationService::localized("common_ok"), "Ок");
    EXPECT_EQ(LocalizationService::localized("missing_key"), "missing_key");
    // Empties the shared table, which would otherwise carry its string into later tests in this
    // process.
    LocalizationService::shared()->replaceStrings({});
}

}  // namespace
