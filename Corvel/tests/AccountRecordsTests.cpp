/*
 * Checks how the account records are read from JSON, written back and compared, and how the bodies
 * of account requests are encoded. Most tests hand a table of cases to expectReadings, where reads
 * pairs an input with the writing expected from it and failsAt names the key that the failure must
 * report. Others build records directly, to cover states that reading cannot produce, such as an
 * account without a region. The stored region and contract, and a page of contracts, are tested
 * for broken input as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "Corvel/API/APIParams/Account/GetAccountDataParams.h"
#include "Corvel/API/APIParams/Account/SaveAccountDataParams.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Account/Account.h"
#include "Corvel/Account/AccountSettings.h"
#include "Corvel/Account/Contract.h"
#include "Corvel/Account/Region.h"
#include "Corvel/tests/RecordCases.h"

namespace corvel {
namespace {

using testing::expectReadings;
using testing::expectRoundTrip;
using testing::failsAt;
using testing::json;
using testing::reads;

// Both members are required and must be strings: a missing, null or numeric value fails the whole
// record under its own key. Unknown members are ignored in reading and so are gone from the
// writing.
TEST(RegionTest, Readings) {
    expectReadings<Region>({
        reads("whole", R"({"id":"77","title":"Москва"})", R"({"id":"77","title":"Москва"})"),
        reads("unknown members are not kept", R"({"id":"77","title":"Москва","phone":"+7"})",
              R"({"id":"77","title":"Москва"})"),
        failsAt("no title", R"({"id":"77"})", "title"),
        failsAt("null id", R"({"id":null,"title":"Москва"})", "id"),
        failsAt("numeric id", R"({"id":77,"title":"Москва"})", "id"),
    });
}

// The contract number is text, as in "№ 12/21", so the JSON number 12 is refused and not
// converted.
TEST(ContractTest, Readings) {
    expectReadings<Contract>({
        reads("whole", R"({"id":"c1","title":"Поставка","number":"№ 12/21"})",
              R"({"id":"c1","title":"Поставка","number":"№ 12/21"})"),
        failsAt("no number", R"({"id":"c1","title":"Поставка"})", "number"),
        failsAt("numeric number", R"({"id":"c1","title":"Поставка","number":12})", "number"),
    });
}

// The current region and contract are kept as the compact text of their writing.
TEST(StoredChoiceTest, RegionAndContractTextsHoldExactlyTheirMembersAndReadBackEqual) {
    const Region region{.id = "77", .title = "Москва"};
    const std::string regionText = toJsonText(region);
    // Both texts are parsed before they are compared, so spacing does not matter, but an extra or
    // a missing member does.
    EXPECT_EQ(json(regionText), json(R"({"id":"77","title":"Москва"})"));
    // The optional that comes back is compared with the plain record, so a text that fails to read
    // also fails this check.
    EXPECT_EQ(recordFromJsonText<Region>(regionText), region);

    const Contract contract{.id = "c1", .title = "Поставка", .number = "12/21"};
    const std::string contractText = toJsonText(contract);
    EXPECT_EQ(json(contractText), json(R"({"id":"c1","title":"Поставка","number":"12/21"})"));
    EXPECT_EQ(recordFromJsonText<Contract>(contractText), contract);

    // These texts fail in different ways: JSON that is cut off, an array or a bare string where an
    // object is needed, and an object with an id but no title. Title is required by both records,
    // so the same list serves both.
    for (const char* broken : {"", "{", "[]", R"({"id":"77"})", R"("Москва")"}) {
        // Adds the text to the message of a failed check, since the loop would otherwise not show
        // which one was being read.
        SCOPED_TRACE(broken);
        EXPECT_FALSE(recordFromJsonText<Region>(broken));
        EXPECT_FALSE(recordFromJsonText<Contract>(broken));
    }
}

// Each unequal pair differs in exactly one field. If a field were left out of the comparison, the
// line that changes only that field would fail and so point to it.
TEST(StoredChoiceTest, EqualityComparesEveryField) {
    const Contract contract{.id = "c1", .title = "Поставка", .number = "12/21"};
    EXPECT_EQ(contract, (Contract{.id = "c1", .title = "Поставка", .number = "12/21"}));
    EXPECT_NE(contract, (Contract{.id = "c1", .title = "Поставка 2", .number = "12/21"}));
    EXPECT_NE(contract, (Contract{.id = "c2", .title = "Поставка", .number = "12/21"}));
    EXPECT_NE(contract, (Contract{.id = "c1", .title = "Поставка", .number = "12/22"}));

    const Region region{.id = "77", .title = "Москва"};
    EXPECT_EQ(region, (Region{.id = "77", .title = "Москва"}));
    EXPECT_NE(region, (Region{.id = "77", .title = "Московская область"}));
    EXPECT_NE(region, (Region{.id = "50", .title = "Москва"}));
}

// An account with all of its members set. It serves as both the input and the expected writing, so
// a member lost on the way shows up as a difference.
constexpr const char* wholeAccount =
    R"({"login":"ivanov","email":"i@example.com","firstName":"Иван","lastName":"Иванов","patronymic":"Петрович",)"
    R"("region":{"id":"77","title":"Москва"},"isTester":true})";

// Login, first name and region are required. Null under an optional key reads as absent and the
// key is then left out of the writing, but a value of the wrong kind, such as the number 5 for the
// e-mail, fails the record. A fault inside the region is reported under "region", the key in the
// account, and not under the inner "title".
TEST(AccountTest, Readings) {
    expectReadings<Account>({
        reads("whole", wholeAccount, wholeAccount),
        reads("only the required keys", R"({"login":"l","firstName":"Иван","region":{"id":"77","title":"Москва"}})",
              R"({"login":"l","firstName":"Иван","region":{"id":"77","title":"Москва"}})"),
        reads("nulls under the optional keys",
              R"({"login":"l","email":null,"firstName":"f","lastName":null,"patronymic":null,)"
              R"("region":{"id":"77","title":"М"},"isTester":null})",
              R"({"login":"l","firstName":"f","region":{"id":"77","title":"М"}})"),
        failsAt("no region", R"({"login":"l","firstName":"f"})", "region"),
        failsAt("null region", R"({"login":"l","firstName":"f","region":null})", "region"),
        failsAt("region without title", R"({"login":"l","firstName":"f","region":{"id":"77"}})", "region"),
        failsAt("region as its id", R"({"login":"l","firstName":"f","region":"77"})", "region"),
        failsAt("tester flag as text",
                R"({"login":"l","firstName":"f","region":{"id":"7","title":"t"},"isTester":"true"})", "isTester"),
        failsAt("numeric e-mail", R"({"login":"l","email":5,"firstName":"f","region":{"id":"7","title":"t"}})",
                "email"),
        failsAt("no first name", R"({"login":"l","region":{"id":"7","title":"t"}})", "firstName"),
        failsAt("no login", R"({"firstName":"f","region":{"id":"7","title":"t"}})", "login"),
    });
    expectRoundTrip<Account>(wholeAccount);
}

// The region is optional in the struct although reading requires it. That makes an account without
// a region possible in memory, and the test fixes what is written for it: three members here, with
// no null in place of the four absent ones.
TEST(AccountTest, AnUpdatedCopyWithoutRegionWritesNeitherRegionNorAbsentFields) {
    const Account account{.login = "l",
                          .email = std::nullopt,
                          .firstName = "Иван",
                          .lastName = "Иванов",
                          .patronymic = std::nullopt,
                          .region = std::nullopt,
                          .isTester = std::nullopt};
    EXPECT_EQ(json(toJsonText(account)), json(R"({"login":"l","firstName":"Иван","lastName":"Иванов"})"));
    // Such a copy has no region to be read with, so its text does not read back.
    EXPECT_FALSE(recordFromJsonText<Account>(toJsonText(account)));
}

// The sync date must be a whole JSON number: 0 is accepted, while 0.5 and the text "0" are
// refused. The pda is optional, so null gives a record without it, but the number 3 is an error.
TEST(AccountSettingsTest, Readings) {
    expectReadings<AccountSettings>({
        reads("whole", R"({"lastSyncDate":1614942420,"accountId":"a1","pdaId":"p1"})",
              R"({"lastSyncDate":1614942420,"accountId":"a1","pdaId":"p1"})"),
        reads("no pda", R"({"lastSyncDate":0,"accountId":"a1","pdaId":null})",
              R"({"lastSyncDate":0,"accountId":"a1"})"),
        failsAt("numeric pda", R"({"lastSyncDate":0,"accountId":"a1","pdaId":3})", "pdaId"),
        failsAt("sync date with a fraction", R"({"lastSyncDate":0.5,"accountId":"a1"})", "lastSyncDate"),
        failsAt("sync date as text", R"({"lastSyncDate":"0","accountId":"a1"})", "lastSyncDate"),
        failsAt("no account", R"({"lastSyncDate":0})", "accountId"),
    });
}

TEST(AccountSettingsTest, EqualityTellsAnAbsentPdaFromAPresentOne) {
    // The result is dereferenced without a check, so this helper is only for texts that are known
    // to read.
    const auto read = [](const char* text) { return *AccountSettings::fromJson(json(text)); };
    const AccountSettings withPda = read(R"({"lastSyncDate":5,"accountId":"a1","pdaId":"p1"})");
    // The same members in another order give an equal record.
    EXPECT_EQ(withPda, read(R"({"accountId":"a1","pdaId":"p1","lastSyncDate":5})"));
    // From here one thing changes at a time against withPda: an absent pda counts as different
    // from a present one, and so does a sync date of 6 instead of 5.
    EXPECT_NE(withPda, read(R"({"lastSyncDate":5,"accountId":"a1"})"));
    EXPECT_NE(withPda, read(R"({"lastSyncDate":5,"accountId":"a1","pdaId":""})"));
    EXPECT_NE(withPda, read(R"({"lastSyncDate":6,"accountId":"a1","pdaId":"p1"})"));
    EXPECT_EQ(read(R"({"lastSyncDate":5,"accountId":"a1"})"), read(R"({"lastSyncDate":5,"accountId":"a1"})"));
}

// A page treats its items differently from a single record: an item that does not read empties the
// list, while the page itself still reads.
TEST(ContractPageTest, ReadsTheContractsOrAnEmptyPage) {
    const auto page = GetObjectListResponse<Contract>::fromJson(json(
        R"({"items":[{"id":"c1","title":"A","number":"1"},{"id":"c2","title":"B","number":"2"}],"isLastPage":true})"));
    // The lines below dereference the page, so the test must stop here if it was not read.
    ASSERT_TRUE(page.ok());
    EXPECT_EQ(page->items, (std::vector<Contract>{{"c1", "A", "1"}, {"c2", "B", "2"}}));
    EXPECT_TRUE(page->isLastPage);

    const auto broken = GetObjectListResponse<Contract>::fromJson(
        json(R"({"items":[{"id":"c1","title":"A","number":"1"},{"id":"c2"}]})"));
    // The second contract has neither title nor number. The page is still ok, but the first
    // contract, which is whole, is lost with it: the result is no items, not one.
    ASSERT_TRUE(broken.ok());
    EXPECT_TRUE(broken->items.empty());
}

// Encoding is one way here: a parameter struct goes in and the JSON body is compared. The region
// id is optional and its key disappears when it is absent, whereas the three name fields are plain
// strings and are written in both cases.
TEST(AccountBodyTest, Encodings) {
    struct Case {
        const char* name;
        Json encoded;
        const char* expected;
    };
    const Case cases[] = {
        {"without region",
         SaveAccountDataParams{.firstName = "Иван", .lastName = "", .patronymic = "Петрович", .regionId = std::nullopt}
             .encode(),
         R"({"firstName":"Иван","lastName":"","patronymic":"Петрович"})"},
        {"with region",
         SaveAccountDataParams{.firstName = "Иван", .lastName = "Иванов", .patronymic = "", .regionId = "77"}.encode(),
         R"({"firstName":"Иван","lastName":"Иванов","patronymic":"","regionId":"77"})"},
        {"account data query", GetAccountDataParams{.countryCode = "RU"}.encode(), R"({"countryCode":"RU"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The encoded value is turned into text and parsed again, so the check covers the body as
        // text and not only the value in memory.
        EXPECT_EQ(json(jsonText(c.encoded)), json(c.expected));
    }
}

}  // namespace
}  // namespace corvel
