// Feeds hostile requests to every route's handler over a seeded store, signed in as the demo account: the first
// byte picks the operation, the second the credentials, then come the arguments up to the first line break and
// the body. The arguments go to the route's path arguments and then its query ones, one piece between tabs each,
// the last piece to those left over. Any crash, sanitizer report or escaping exception is a fault, and so is any
// change to the data of the other demo account. The store is opened once; each input's changes are undone after
// it, so that every input meets the same store.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Corvel/Common/Json.h"
#include "platform/core/Fatal.h"
#include "platform/core/TemporaryDirectory.h"
#include "server/store/Database.h"
#include "server/store/Secrets.h"
#include "server/store/Store.h"

namespace {

using loopback::Statement;

struct Harness {
    platform::TemporaryDirectory folder;
    loopback::Store store{{.folder = folder.path(), .seed = 5, .size = loopback::DemoSize::small}};
    std::string demoBearer = signIn(loopback::demoPhone);
    std::string secondData = [this] {
        std::string data;
        store.tryAnswer({.operation = halden::Operation::getCountry}, [&](loopback::Database& db) { data = secondAccountData(db); });
        return data;
    }();

    std::string signIn(std::string_view phone) {
        const auto answer = store.answer(
            {.operation = halden::Operation::authorize,
             .body = corvel::jsonText(corvel::Json{
                 {"credentials",
                  {{"login", phone}, {"password", loopback::hexText(loopback::sha256(loopback::demoPassword))}}}})});
        if (answer.status != 200) platform::fatal("the fuzz harness could not sign in");
        return "Bearer " + corvel::parseJson(answer.body)->at("accessToken").get<std::string>();
    }

    // What the fuzzed account must never change.
    static std::string secondAccountData(loopback::Database& db) {
        std::string text;
        for (const char* sql : {"SELECT product_id || quantity FROM cart_items WHERE account_id = 'acc-second' ORDER BY 1",
                                "SELECT product_id FROM favorites WHERE account_id = 'acc-second' ORDER BY 1",
                                "SELECT name || filter_values FROM user_filters WHERE account_id = 'acc-second' ORDER BY 1",
                                "SELECT id || status || coalesce(rating, '') FROM requests WHERE account_id = 'acc-second' ORDER BY 1",
                                "SELECT o.id || o.status FROM orders o JOIN requests r ON r.id = o.request_id "
                                "WHERE r.account_id = 'acc-second' ORDER BY 1",
                                "SELECT login || coalesce(email, '') || first_name || blocked || hex(password_hash) FROM "
                                "accounts WHERE id = 'acc-second'"}) {
            Statement rows(db, sql);
            while (rows.step()) text += rows.text(0) + "\n";
        }
        return text;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    if (size < 2) return 0;
    const auto count = static_cast<std::size_t>(halden::Operation::downloadFile) + 1;
    const auto operation = static_cast<halden::Operation>(data[0] % count);
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const auto lineBreak = rest.find('\n');
    const std::string argument(rest.substr(0, lineBreak));
    const std::string body(lineBreak == std::string_view::npos ? std::string_view() : rest.substr(lineBreak + 1));

    loopback::StoreRequest request{.operation = operation, .body = body};
    switch (data[1] % 4) {
        case 0: request.authorization = harness.demoBearer; break;
        case 1: request.authorization = "Bearer " + argument; break;
        case 2: request.authorization = argument; break;
        default: break;
    }
    const auto& route = halden::routeFor(operation);
    std::vector<std::string> names = route.pathArgumentNames();
    for (const auto& [member, name] : route.queryArguments()) names.push_back(name);
    std::string_view pieces = argument;
    for (const auto& name : names) {
        const auto tab = pieces.find('\t');
        request.arguments[name] = std::string(pieces.substr(0, tab));
        if (tab != std::string_view::npos) pieces.remove_prefix(tab + 1);
    }
    bool othersUnchanged = true;
    const auto answer = harness.store.tryAnswer(request, [&](loopback::Database& db) {
        othersUnchanged = Harness::secondAccountData(db) == harness.secondData;
    });
    if (answer.status < 200 || answer.status >= 500) platform::fatal("a fault answered " + std::to_string(answer.status));
    if (!othersUnchanged) platform::fatal("the fuzzed account changed another's data");
    return 0;
}
