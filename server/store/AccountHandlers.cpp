/*
 * Answers the requests about an account, its contracts and e-mail address, and the shared
 * settings, offices and contacts. Handlers that take a body parse it through context.read, and
 * those working on one account bind context.accountId, never an id sent by the client. Their
 * results go out as JSON, with null where there is nothing to report. A failed check calls
 * refuse(), and the code after it counts on that call not returning. Changing the e-mail takes two
 * requests, tied together by a session that holds the new address until its code is confirmed.
 */
#include "Corvel/API/APIResponce/CountryCodeResponce.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Account/Account.h"
#include "Corvel/Account/AccountSettings.h"
#include "Corvel/Account/Contract.h"
#include "Corvel/Contact/Contact.h"
#include "Corvel/Contact/Office.h"
#include "Corvel/Setting/GlobalSetting.h"
#include "Corvel/Setting/PDAModel.h"
#include "server/store/BodyRecords.h"
#include "server/store/Handlers.h"
#include "server/store/ListQuery.h"
#include "server/store/SessionCodes.h"
#include "server/store/StoreRows.h"
#include "server/store/TextLimits.h"

namespace loopback::handlers {
namespace {

// A missing key reads as empty text, the same as a key stored empty. The callers that pass the
// result to std::stoll need a stored number, since stoll throws on empty text.
std::string setting(Database& db, std::string_view key) {
    Statement statement(db, "SELECT value FROM settings WHERE key = ?");
    statement.bind(1, key);
    return statement.step() ? statement.text(0) : std::string();
}

bool validEmail(const std::string& email) {
    const auto at = email.find('@');
    return email.size() <= 254 && at != std::string::npos && at > 0 && email.find('.', at) != std::string::npos &&
           email.find_first_of(" \t\r\n/\\<>\"'") == std::string::npos && email.find('@', at + 1) == std::string::npos;
}

}  // namespace

Answer getAccountData(Context& context) {
    context.optionalArgument("countryCode");
    // The inner join gives no row for an account whose region_id matches no region, so whatever
    // writes region_id has to keep it pointing at an existing one.
    Statement account(context.db,
                      "SELECT a.login, a.email, a.first_name, a.last_name, a.patronymic, r.id, r.title, a.is_tester "
                      "FROM accounts a JOIN regions r ON r.id = a.region_id WHERE a.id = ?");
    account.bind(1, context.accountId);
    account.step();
    const corvel::Account record{.login = account.text(0),
                                 .email = account.optionalText(1),
                                 .firstName = account.text(2),
                                 .lastName = account.optionalText(3),
                                 .patronymic = account.optionalText(4),
                                 .region = corvel::Region{.id = account.text(5), .title = account.text(6)},
                                 .isTester = account.integer(7) != 0};
    return Answer::json(record.toJson());
}

Answer saveAccountData(Context& context) {
    const auto params = context.read(readBody<corvel::SaveAccountDataParams>(context.body()));
    // The current names are read before the update because checkPersonNames takes both the new
    // names and the stored ones.
    Statement stored(context.db, "SELECT first_name, last_name, patronymic FROM accounts WHERE id = ?");
    stored.bind(1, context.accountId);
    stored.step();
    checkPersonNames({.firstName = params.firstName, .lastName = params.lastName, .patronymic = params.patronymic},
                     PersonNames{.firstName = stored.text(0),
                                 .lastName = stored.optionalText(1),
                                 .patronymic = stored.optionalText(2)});
    // The region is optional, but one that is sent must exist, or getAccountData would no longer
    // find the account through its join.
    if (params.regionId) {
        Statement region(context.db, "SELECT 1 FROM regions WHERE id = ?");
        region.bind(1, *params.regionId);
        if (!region.step()) refuse(404, "Нет такого региона");
    }
    // Without a region in the request, coalesce keeps the stored one. The names have no such
    // fallback: all three are overwritten with what the request holds.
    Statement update(context.db,
                     "UPDATE accounts SET first_name = ?, last_name = ?, patronymic = ?, "
                     "region_id = coalesce(?, region_id) WHERE id = ?");
    update.bind(1, params.firstName).bind(2, params.lastName).bind(3, params.patronymic).bind(4, params.regionId);
    update.bind(5, context.accountId).run();
    return Answer::json(nullptr);
}

Answer accountSettings(Context& context) {
    if (const auto date = context.optionalArgument("lastSyncDate")) {
        // The date is only checked and does not affect the answer. One leading minus is dropped
        // first, so "-5" passes and "-" alone is refused as empty. Eighteen digits always fit a
        // signed 64-bit number, whose largest value has nineteen.
        const auto digits = date->starts_with('-') ? date->substr(1) : *date;
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 18) {
            refuse(400, "Bad request: \"lastSyncDate\" is not a number");
        }
    }
    const corvel::AccountSettings record{.lastSyncDate = std::stoll(setting(context.db, "lastSyncDate")),
                                         .accountId = context.accountId,
                                         .pdaId = setting(context.db, "pdaId")};
    return Answer::json(record.toJson());
}

Answer getContracts(Context& context) {
    Statement contracts(context.db, "SELECT id, title, number FROM contracts WHERE account_id = ? ORDER BY id");
    contracts.bind(1, context.accountId);
    // All contracts go out in one answer, hence isLastPage is true from the start. An account
    // without contracts gets an empty list.
    corvel::GetObjectListResponse<corvel::Contract> page{.items = {}, .isLastPage = true};
    while (contracts.step()) {
        page.items.push_back({.id = contracts.text(0), .title = contracts.text(1), .number = contracts.text(2)});
    }
    return Answer::json(page.toJson());
}

// The flag alone would leave the account's tokens in the table, so they are deleted too, for all
// its sessions and not just the one asking.
Answer blockAccount(Context& context) {
    Statement block(context.db, "UPDATE accounts SET blocked = 1 WHERE id = ?");
    block.bind(1, context.accountId).run();
    Statement revoke(context.db, "DELETE FROM tokens WHERE account_id = ?");
    revoke.bind(1, context.accountId).run();
    return Answer::json(nullptr);
}

Answer getAccountOffices(Context& context) {
    const auto query = ListQuery::read(context.body(), {});
    // The full list is built first, each office paired with its id, and pageOf then picks the page
    // by the offset id of the request.
    ListItems items;
    for (const auto& office : offices(context.db, false)) items.emplace_back(office.id, office.toJson());
    return Answer::json(pageOf(items, query.offsetId));
}

// Leaves the accounts table as it is: the new address waits in the session's payload for
// endChangingAccountEmail to read back.
Answer startChangingAccountEmail(Context& context) {
    const auto params = context.read(readBody<corvel::StartChangingAccountEmailParams>(context.body()));
    if (!validEmail(params.newEmail)) refuse(400, "Неверный адрес электронной почты");
    // The comparison ignores case and skips the account itself, so a user may ask for the address
    // they already have, for instance in other capitals.
    Statement taken(context.db, "SELECT 1 FROM accounts WHERE lower(email) = lower(?) AND id <> ?");
    taken.bind(1, params.newEmail).bind(2, context.accountId);
    if (taken.step()) refuse(409, "Этот адрес уже используется");
    const corvel::Json payload{{"email", params.newEmail}};
    return Answer::json(startSession(context, "email", context.accountId, params.newEmail, payload).toJson());
}

Answer endChangingAccountEmail(Context& context) {
    const auto params = context.read(readBody<corvel::EndChangingAccountEmailParams>(context.body()));
    // The kind "email" and the account id are the same ones startSession was given. The result is
    // either a refusal, passed on unchanged, or the payload stored with the session.
    const auto checked = checkCode(context, params.sessionId, "email", context.accountId, params.verificationCode);
    if (const auto* refusal = std::get_if<Answer>(&checked)) return *refusal;
    const std::string email = std::get<corvel::Json>(checked)["email"].get<std::string>();
    // Asked again because another account may have taken the address between the two requests.
    Statement taken(context.db, "SELECT 1 FROM accounts WHERE lower(email) = lower(?) AND id <> ?");
    taken.bind(1, email).bind(2, context.accountId);
    if (taken.step()) refuse(409, "Этот адрес уже используется");
    Statement update(context.db, "UPDATE accounts SET email = ? WHERE id = ?");
    update.bind(1, email).bind(2, context.accountId).run();
    // Comes last, so a request refused above does not reach it and the session is not ended here.
    endSession(context, params.sessionId);
    return Answer::json(nullptr);
}

Answer getGlobalSetting(Context& context) {
    const auto params = context.read(readBody<corvel::GetGlobalSettingsParams>(context.body()));
    // The dates are compared for equality, not order: with 500 stored, a client sending 400 or 600
    // gets the full record, and only 500 gets null.
    const std::int64_t lastSyncDate = std::stoll(setting(context.db, "lastSyncDate"));
    // Settings the client already holds are not sent again.
    if (params.lastSyncDate == lastSyncDate) return Answer::json(nullptr);
    corvel::GlobalSetting record{.lastSyncDate = lastSyncDate,
                                 .pdaId = setting(context.db, "pdaId"),
                                 .serviceTerms = setting(context.db, "serviceTerms"),
                                 .privacyPolicy = setting(context.db, "privacyPolicy"),
                                 .passwordComplexity = setting(context.db, "passwordComplexity"),
                                 .promotionIcon = setting(context.db, "promotionIcon"),
                                 .fileFragmentSize = std::stoll(setting(context.db, "fileFragmentSize")),
                                 .logo = setting(context.db, "logo"),
                                 .infoPartition1 = setting(context.db, "infoPartition1"),
                                 .infoPartition2 = setting(context.db, "infoPartition2")};
    Statement regions(context.db, "SELECT id, title, phone, time_offset FROM regions ORDER BY position");
    while (regions.step()) {
        record.availableRegions.push_back({.objectId = {.id = regions.text(0), .title = regions.text(1)},
                                           .phone = regions.text(2),
                                           .timeOffset = regions.integer(3)});
    }
    // The texts are keyed by id in the answer, so their query needs no order, unlike the regions,
    // which are sent as a list.
    Statement texts(context.db, "SELECT id, text FROM texts");
    while (texts.step()) record.uiMessages[texts.text(0)] = texts.text(1);
    return Answer::json(record.toJson());
}

Answer getContacts(Context& context) {
    Statement contacts(context.db, "SELECT id, title FROM contacts ORDER BY position");
    std::vector<corvel::Contact> records;
    while (contacts.step()) records.push_back({.id = contacts.text(0), .title = contacts.text(1)});
    // Loaded once, before the loop, and searched for each contact, so that offices() does not run
    // again for every one.
    const auto all = offices(context.db, false);
    corvel::Json answer = corvel::Json::array();
    for (auto& contact : records) {
        // This query supplies only the ids and their order within the contact; the full records
        // come from `all`. An id not found there is skipped, and a contact without offices is
        // still sent.
        Statement members(context.db, "SELECT id FROM offices WHERE contact_id = ? ORDER BY position");
        members.bind(1, contact.id);
        while (members.step()) {
            const std::string id = members.text(0);
            for (const auto& office : all) {
                if (office.id == id) contact.offices.push_back(office);
            }
        }
        answer.push_back(contact.toJson());
    }
    return Answer::json(answer);
}

Answer pdaText(Context& context) {
    const std::string id = context.argument("id");
    // The id is used directly as a settings key, so the prefix keeps other settings from being
    // read through this route. Even "pdaId" is refused, as it lacks the hyphen.
    if (!id.starts_with("pda-")) refuse(404, "Нет такого текста");
    const std::string text = setting(context.db, id);
    if (text.empty()) refuse(404, "Нет такого текста");
    return Answer::json(corvel::PDAModel{.pdaText = text}.toJson());
}

// Does not use the account id, so the answer is the same whoever asks.
Answer getCountry(Context& context) {
    return Answer::json(corvel::CountryCodeResponce{.countryCode = setting(context.db, "countryCode")}.toJson());
}

}  // namespace loopback::handlers
