/*
 * Checks that names and questions are measured in characters as a reader sees them, not in bytes,
 * and that a text over the limit is refused with a message naming what is too long. Calls go
 * through the signed-in client, and refusalOf() reduces each outcome to a text that is empty when
 * the call was accepted, so one table can hold both outcomes. One test writes a long name straight
 * into the database, past the server's rule, to see how later saves treat it.
 */
#include <string>
#include <vector>

#include "Corvel/API/APIParams/Account/SaveAccountDataParams.h"
#include "Corvel/API/APIParams/Request/CreateQuestionParams.h"
#include "server/store/Database.h"
#include "server/testing/StoreServerTest.h"

namespace loopback::testing {
namespace {

// The count is of pieces, not bytes: 100 times "ж" is 200 bytes in UTF-8. Zero times gives an
// empty text.
std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// The longest name allowed and the shortest one refused. A limit counted in bytes would refuse
// both.
const std::string cyrillic100 = repeated("ж", 100);
const std::string cyrillic101 = repeated("ж", 101);
// Eight bytes each: a hand and its skin tone.
const std::string thumbsUp = "\U0001F44D\U0001F3FD";

class StoreTextLimitsTest : public StoreServerTest {
protected:
    void SetUp() override { signInAs(client); }

    // Takes the names in the same type as saveRefusal(), so that one row of a table can be tried
    // on both calls.
    std::string registrationRefusal(const std::string& login, const corvel::SaveAccountDataParams& names) {
        return refusalOf(client.auth.startRegistration({.login = login,
                                                        .firstName = names.firstName,
                                                        .lastName = names.lastName,
                                                        .patronymic = names.patronymic,
                                                        .password = passwordDigest("Secret-123"),
                                                        .regionId = "reg-spb",
                                                        .device = {}}));
    }
    std::string saveRefusal(corvel::SaveAccountDataParams names) {
        return refusalOf(client.account.saveAccountData(std::move(names)));
    }
    // Puts names into the demo account's row as a store of an older version could hold them.
    void storeNames(const std::string& firstName, const std::string& patronymic) {
        // A direct write, because the server would refuse such a name. The connection closes on
        // return, before the test's next call.
        Database db(server->store()->databasePath());
        Statement update(db, "UPDATE accounts SET first_name = ?, patronymic = ? WHERE id = ?");
        update.bind(1, firstName).bind(2, patronymic).bind(3, std::string(demoAccountId)).run();
    }
};

TEST_F(StoreTextLimitsTest, RegistrationAndSaveTakeNamesByOneRuleInCharactersAndNameTheFieldTheyRefuse) {
    struct Case {
        std::string name;
        corvel::SaveAccountDataParams names;
        std::string refusal;
    };
    // Each refused row breaks the rule in one field, so the message shows which field was looked
    // at. The emoji name is 800 bytes and 200 code points but 100 visible characters, and so
    // passes. Empty last names and patronymics are accepted, an empty first name is not.
    const std::vector<Case> cases{
        {"100 Cyrillic letters in every name", {.firstName = cyrillic100, .lastName = cyrillic100, .patronymic = cyrillic100}, ""},
        {"100 emoji with skin tones", {.firstName = repeated(thumbsUp, 100), .lastName = "", .patronymic = ""}, ""},
        {"a long first name", {.firstName = cyrillic101, .lastName = "Петров", .patronymic = ""},
         "Слишком длинное имя: не больше 100 символов"},
        {"a long last name", {.firstName = "Иван", .lastName = cyrillic101, .patronymic = ""},
         "Слишком длинная фамилия: не больше 100 символов"},
        {"a long patronymic", {.firstName = "Иван", .lastName = "", .patronymic = std::string(300, 'p')},
         "Слишком длинное отчество: не больше 100 символов"},
        {"no first name", {.firstName = "", .lastName = "Петров", .patronymic = ""}, "Укажите имя"},
    };
    // Gives each registration a number of its own, 79110001100 to 79110001105, so an accepted one
    // does not stand in the way of the next.
    int login = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(registrationRefusal("7911000110" + std::to_string(login++), c.names), c.refusal);
        EXPECT_EQ(saveRefusal(c.names), c.refusal);
        if (c.refusal.empty()) {
            // Read back to show that an accepted name was stored whole and not cut.
            EXPECT_EQ(await(client.account.getAccountData("RU")).firstName, c.names.firstName);
        }
    }
}

TEST_F(StoreTextLimitsTest, AnAccountHoldingALongerNameKeepsSavingWhileThatNameStaysAsItIs) {
    // Three times the limit, so it would be refused if it were sent as a new value.
    const std::string oldPatronymic = std::string(300, 'p');
    storeNames("Иван", oldPatronymic);
    // The region change sends the names as they are.
    EXPECT_EQ(saveRefusal({.firstName = "Иван", .lastName = "", .patronymic = oldPatronymic, .regionId = "reg-spb"}), "");
    // The other two names change while the long one is sent back unaltered: the length rule
    // applies to a name only when it differs from the stored one.
    EXPECT_EQ(saveRefusal({.firstName = "Пётр", .lastName = "Петров", .patronymic = oldPatronymic}), "");
    auto account = await(client.account.getAccountData("RU"));
    EXPECT_EQ(account.firstName, "Пётр");
    // The save just before gave no region, so this also shows that leaving it out keeps the one
    // set earlier.
    EXPECT_EQ(account.region->id, "reg-spb");
    // A changed name follows the rule.
    EXPECT_EQ(saveRefusal({.firstName = "Пётр", .lastName = "", .patronymic = oldPatronymic + "q"}),
              "Слишком длинное отчество: не больше 100 символов");
    // The long name can be replaced by a short one; from then on the account holds nothing over
    // the limit.
    EXPECT_EQ(saveRefusal({.firstName = "Пётр", .lastName = "", .patronymic = "Иванович"}), "");
    EXPECT_EQ(await(client.account.getAccountData("RU")).patronymic, "Иванович");
}

TEST_F(StoreTextLimitsTest, AQuestionIsCountedInCharactersAndALongOneIsRefusedWithTheLimit) {
    struct Case {
        std::string name;
        std::string question;
        std::string refusal;
    };
    // The limit is inclusive: 4000 characters pass at 8,000 bytes of Cyrillic and at 32,000 bytes
    // of emoji, while 5000 Latin letters fail at only 5,000 bytes. An empty question has a message
    // of its own.
    const std::vector<Case> cases{
        {"4000 Cyrillic letters", repeated("ж", 4000), ""},
        {"4000 emoji with skin tones", repeated(thumbsUp, 4000), ""},
        {"4001 Cyrillic letters", repeated("ж", 4001), "Слишком длинный вопрос: не больше 4000 символов"},
        {"5000 Latin letters", std::string(5000, 'q'), "Слишком длинный вопрос: не больше 4000 символов"},
        {"an empty question", "", "Напишите вопрос"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusalOf(client.requests.createQuestion({.question = c.question, .email = "a@b.ru"})), c.refusal);
    }
}

}  // namespace
}  // namespace loopback::testing
