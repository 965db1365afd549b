/*
 * Tests the store without a server: opening a Store on an empty temporary folder fills it with
 * demo data, and the tests then read or edit its SQLite file through a Database connection of
 * their own. Where only the file is needed, the Store is a temporary that closes before the edits
 * begin. The migration and text tests then open the same folder again to see what a start does to
 * existing data. The last test calls answer() directly, with no HTTP in between.
 */
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "Corvel/Common/Json.h"
#include "platform/core/TemporaryDirectory.h"
#include "server/store/Database.h"
#include "server/store/Schema.h"
#include "server/store/Secrets.h"
#include "server/store/Store.h"

namespace loopback {
namespace {

// Joins the columns of each product in order of insertion. The text serves only to be compared,
// and a different order counts as a difference too.
std::string productsOf(const std::filesystem::path& file) {
    Database db(file);
    Statement rows(db, "SELECT id, title, price, brand FROM products ORDER BY rowid");
    std::string text;
    while (rows.step()) text += rows.text(0) + rows.text(1) + rows.text(2) + rows.text(3) + "\n";
    return text;
}

TEST(DemoDataTest, TheSameSeedGivesTheSameCatalogue) {
    platform::TemporaryDirectory folder;
    // Each call needs a folder name of its own, since a store that finds data in its folder keeps
    // it and would ignore the new seed.
    const auto make = [&](const char* name, std::uint64_t seed) {
        Store store({.folder = folder.path() / name, .seed = seed, .size = DemoSize::small});
        return productsOf(store.databasePath());
    };
    const auto first = make("a", 3);
    EXPECT_EQ(make("b", 3), first);
    // Without this check, a generator that ignored its seed would pass.
    EXPECT_NE(make("c", 4), first);
}

// The full demo set, seeded once for the tests that read it.
class FullDemoDataTest : public ::testing::Test {
protected:
    // Filling the full set once saves doing it for each test. The Store is gone by the end of the
    // line and only its path is kept, so the folder has to stay until the last test is done.
    static void SetUpTestSuite() {
        folder.emplace();
        file = Store({.folder = folder->path(), .seed = 1, .size = DemoSize::full}).databasePath();
    }
    static void TearDownTestSuite() { folder.reset(); }

    static inline std::optional<platform::TemporaryDirectory> folder;
    static inline std::filesystem::path file;
    // Opened anew for each test. The suite's set-up has run by then, so the path is already filled
    // in.
    Database db{file};
};

TEST_F(FullDemoDataTest, HasHundredsOfProductsAndDozensOfRequestsInEveryStatus) {
    Statement products(db, "SELECT count(*) FROM products");
    products.step();
    EXPECT_GE(products.integer(0), 300);
    // A status without requests gives no row at all, so the minimum of 24 cannot notice it. The
    // count of kinds does.
    Statement statuses(db, "SELECT status, count(*) FROM requests WHERE account_id = 'acc-demo' GROUP BY status");
    int kinds = 0;
    while (statuses.step()) {
        ++kinds;
        EXPECT_GE(statuses.integer(1), 24) << statuses.text(0);
    }
    EXPECT_EQ(kinds, 4);
    // Inner joins keep a category only if it has both a parent and a grandparent, so a count above
    // zero proves three levels.
    Statement depth(db,
                    "SELECT count(*) FROM categories c JOIN categories p ON p.id = c.parent_id "
                    "JOIN categories t ON t.id = p.parent_id");
    depth.step();
    EXPECT_GT(depth.integer(0), 0);
}

// The genders (and the plural) of the nouns titles start with, and the endings of the adjectives that agree with
// them.
enum class Gender { masculine, feminine, neuter, plural };

// A word fits if it has an ending of the given gender, or no adjective ending at all. "Красная"
// with masculine matches "ая" under feminine, which marks it as an adjective without a fit, and
// gives false. "Кирпич" matches nothing and gives true. Endings are lower case and compared
// exactly.
bool agrees(const QString& word, Gender gender) {
    static const std::map<Gender, QStringList> endings{{Gender::masculine, {"ый", "ий", "ой"}},
                                                       {Gender::feminine, {"ая", "яя"}},
                                                       {Gender::neuter, {"ое", "ее"}},
                                                       {Gender::plural, {"ые", "ие"}}};
    bool adjective = false;
    for (const auto& [form, list] : endings) {
        for (const auto& ending : list) {
            if (!word.endsWith(ending)) continue;
            adjective = true;
            if (form == gender) return true;
        }
    }
    return !adjective;
}

TEST_F(FullDemoDataTest, ProductTitlesAgreeWithTheirNounAndNeverQualifyItByItsOwnRoot) {
    // Has to match the demo data both ways: a title starting with a noun not listed here stops the
    // test, and a listed noun that no title uses fails the count at the end.
    const std::map<QString, Gender> genders{
        {"Анкер", Gender::masculine},     {"Барьер", Gender::masculine},   {"Блок", Gender::masculine},
        {"Болт", Gender::masculine},      {"Брус", Gender::masculine},     {"Газоблок", Gender::masculine},
        {"Доска", Gender::feminine},      {"Дюбель", Gender::masculine},   {"Желоб", Gender::masculine},
        {"Камень", Gender::masculine},    {"Кирпич", Gender::masculine},   {"Клей", Gender::masculine},
        {"Колено", Gender::neuter},       {"Конёк", Gender::masculine},    {"Лист", Gender::masculine},
        {"Мат", Gender::masculine},       {"Мембрана", Gender::feminine},  {"Металлочерепица", Gender::feminine},
        {"Плита", Gender::feminine},      {"Полотно", Gender::neuter},     {"Раствор", Gender::masculine},
        {"Рейка", Gender::feminine},      {"Саморез", Gender::masculine},  {"Смесь", Gender::feminine},
        {"Утеплитель", Gender::masculine}, {"Фанера", Gender::feminine},   {"Черепица", Gender::feminine},
        {"Штукатурка", Gender::feminine}, {"Шуруп", Gender::masculine},
    };
    Statement products(db, "SELECT title, brand FROM products ORDER BY rowid");
    std::set<QString> nouns;
    int count = 0;
    while (products.step()) {
        ++count;
        const QString title = QString::fromStdString(products.text(0));
        SCOPED_TRACE(products.text(0));
        // "<noun> <what kind> <brand> <size> мм, <colour>"
        const auto brandAt = title.indexOf(" " + QString::fromStdString(products.text(1)) + " ");
        // Not found gives -1, and 0 would leave no room for a noun. The spaces around the brand
        // keep it from matching inside a longer word.
        ASSERT_GT(brandAt, 0);
        // With the brand X, "Кирпич полнотелый X 250 мм, красный" gives the noun "Кирпич" and the
        // words "полнотелый" and, from behind the last comma, "красный".
        const QStringList named = title.left(brandAt).split(' ');
        const QString noun = named.front();
        ASSERT_TRUE(genders.contains(noun)) << "a noun of known gender first";
        nouns.insert(noun);
        ASSERT_GE(named.size(), 2) << "and what kind it is";
        QStringList qualifiers = named.mid(1);
        qualifiers.push_back(title.section(", ", -1));
        for (const auto& word : qualifiers) {
            EXPECT_TRUE(agrees(word, genders.at(noun))) << word.toStdString();
            // The first four letters stand in for the root: "Кирпич кирпичный" fails, as both
            // start with "кирп".
            EXPECT_NE(word.toLower().left(4), noun.toLower().left(4)) << word.toStdString() << " repeats the noun";
        }
    }
    EXPECT_GT(count, 300);
    // The set holds only nouns found in the table, so equal sizes mean that none is left over.
    EXPECT_EQ(nouns.size(), genders.size()) << "every noun is used";
}

TEST_F(FullDemoDataTest, SubCategoryTitlesAgreeWithTheirCategorysTitle) {
    // Keyed by the category's whole title, which may be two words or a plural, unlike the nouns of
    // the product titles.
    const std::map<QString, Gender> genders{
        {"Кирпич", Gender::masculine},     {"Блоки", Gender::plural},          {"Камень", Gender::masculine},
        {"Металлочерепица", Gender::feminine}, {"Мягкая кровля", Gender::feminine}, {"Водостоки", Gender::plural},
        {"Цемент", Gender::masculine},     {"Штукатурка", Gender::feminine},   {"Клей", Gender::masculine},
        {"Утеплители", Gender::plural},    {"Гидроизоляция", Gender::feminine}, {"Пароизоляция", Gender::feminine},
        {"Доска", Gender::feminine},       {"Брус", Gender::masculine},        {"Фанера", Gender::feminine},
        {"Саморезы", Gender::plural},      {"Дюбели", Gender::plural},         {"Анкеры", Gender::plural},
    };
    // The condition on the parent leaves out children of top-level categories, so only titles on
    // the third level or deeper are checked.
    Statement children(db,
                       "SELECT p.title, c.title FROM categories c JOIN categories p ON p.id = c.parent_id "
                       "WHERE p.parent_id IS NOT NULL ORDER BY c.id");
    int count = 0;
    while (children.step()) {
        ++count;
        const QString parent = QString::fromStdString(children.text(0));
        const QString title = QString::fromStdString(children.text(1));
        SCOPED_TRACE(children.text(0) + " › " + children.text(1));
        ASSERT_TRUE(genders.contains(parent)) << "a category of known gender";
        // Lowered because the endings are lower case. Words that are no adjectives pass.
        for (const auto& word : title.toLower().split(' ')) EXPECT_TRUE(agrees(word, genders.at(parent))) << word.toStdString();
    }
    // Without rows the loop would check nothing and the test would pass for no reason.
    EXPECT_GT(count, 0);
}

// migrate() returns the version it found, not the one it leaves: 0 for a new file, and the current
// version on the second run.
TEST(SchemaTest, MigratesOnceAndLeavesAMigratedStoreAlone) {
    platform::TemporaryDirectory folder;
    Database db(folder.path() / "store.sqlite");
    EXPECT_EQ(migrate(db), 0);
    EXPECT_EQ(migrate(db), schemaVersion());
    Statement mode(db, "PRAGMA journal_mode");
    mode.step();
    EXPECT_EQ(mode.text(0), "wal");
}

TEST(SchemaTest, AStoreSeededWithContactsNamedByCityFindsThemByRegionAfterItsMigration) {
    platform::TemporaryDirectory folder;
    // The Store lives only inside the lambda, so it has closed the file before the edits below.
    const auto file = [&] { return Store({.folder = folder.path(), .size = DemoSize::small}).databasePath(); }();
    {
        // The contacts as an earlier version seeded them, under the schema version before.
        Database db(file);
        db.execute("BEGIN; PRAGMA defer_foreign_keys = ON;"
                   "UPDATE offices SET contact_id = 'contact-' || substr(contact_id, 5);"
                   "UPDATE contacts SET id = 'contact-' || substr(id, 5); COMMIT;");
        db.execute("PRAGMA user_version=" + std::to_string(schemaVersion() - 1));
    }
    Store reopened({.folder = folder.path(), .size = DemoSize::small});
    EXPECT_FALSE(reopened.seededOnOpen());
    Database db(file);
    // A contact that no office points to drops out of the join, and would then be missing from the
    // ids compared below.
    Statement contacts(db, "SELECT c.id, count(o.id) FROM contacts c JOIN offices o ON o.contact_id = c.id GROUP BY c.id ORDER BY c.position");
    std::vector<std::string> ids;
    while (contacts.step()) {
        ids.push_back(contacts.text(0));
        EXPECT_EQ(contacts.integer(1), 3) << contacts.text(0);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"reg-msk", "reg-spb", "reg-kzn", "reg-ekb"}));
    // Gives one row for each broken reference, so no row is the good result.
    Statement foreign(db, "PRAGMA foreign_key_check");
    EXPECT_FALSE(foreign.step()) << "an office names a contact that is not there";
}

// A folder seeded before a text joined the table, with a text its owner changed: the missing text comes on the next
// start, the changed one stays.
TEST(StoreTextsTest, AStoreSeededBeforeATextWasAddedGetsItAndKeepsItsOwn) {
    platform::TemporaryDirectory folder;
    const auto file = [&] { return Store({.folder = folder.path(), .size = DemoSize::small}).databasePath(); }();
    {
        // The block closes this connection before the store is opened again.
        Database db(file);
        db.execute("DELETE FROM texts WHERE id = 'error_connectionLost'; "
                   "UPDATE texts SET text = 'Нет сети' WHERE id = 'error_noInternetConnection'");
    }
    Store reopened({.folder = folder.path(), .size = DemoSize::small});
    // The store was not filled again, so the missing text must have been added on its own.
    EXPECT_FALSE(reopened.seededOnOpen());
    Database db(file);
    std::map<std::string, std::string> texts;
    Statement rows(db, "SELECT id, text FROM texts WHERE id IN ('error_connectionLost', 'error_noInternetConnection')");
    while (rows.step()) texts[rows.text(0)] = rows.text(1);
    // The restored text has its standard wording, and the edited one was not overwritten.
    EXPECT_EQ(texts, (std::map<std::string, std::string>{{"error_connectionLost", "Соединение с сервером прервалось"},
                                                         {"error_noInternetConnection", "Нет сети"}}));
}

TEST(StoreRequestTest, PathArgumentsThatAreNoSingleIdAreRefused) {
    platform::TemporaryDirectory folder;
    Store store({.folder = folder.path(), .size = DemoSize::small});
    // The password goes out as the hex form of its SHA-256 digest, as the sign-in expects it.
    const Answer signedIn = store.answer(
        {.operation = halden::Operation::authorize,
         .body = corvel::jsonText(corvel::Json{
             {"credentials", {{"login", demoPhone}, {"password", hexText(sha256(demoPassword))}}}})});
    // ASSERT, because the next line reads the token out of the body.
    ASSERT_EQ(signedIn.status, 200);
    const std::string bearer = "Bearer " + corvel::parseJson(signedIn.body)->at("accessToken").get<std::string>();
    struct Case {
        halden::Operation operation;
        std::string name;
    };
    // Pairs each operation with the name under which it takes its id from the path.
    const std::vector<Case> operations{{halden::Operation::pdaText, "id"},
                                       {halden::Operation::getProductInfo, "id"},
                                       {halden::Operation::removeCartItem, "productId"},
                                       {halden::Operation::repeatRequest, "requestId"},
                                       {halden::Operation::downloadFile, "id"}};
    for (const auto& [operation, name] : operations) {
        // The last one is two dots, a single backslash and an x: a backslash counts as a separator
        // too, and so does not belong in an id.
        for (const std::string argument : {"..", ".", "a/b", "", "..\\x"}) {
            SCOPED_TRACE(name + "=" + argument);
            const Answer answer =
                store.answer({.operation = operation, .arguments = {{name, argument}}, .authorization = bearer});
            // The token is valid, so this is no 401, and it is not the 404 of a well-formed id
            // that is unknown: the argument is turned down for its form.
            EXPECT_EQ(answer.status, 400);
        }
    }
}

}  // namespace
}  // namespace loopback
