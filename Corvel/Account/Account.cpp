/*
 * Converts an Account from and to JSON through one field table that both directions share, so a
 * key or a presence rule is changed in a single place.
 */
#include "Corvel/Account/Account.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& accountMapping() {
    // The presence rule comes from this table, not from the member's type: region is a
    // std::optional in the struct but is declared required.
    static const auto declaration = mapping<Account>(               //
        field(&Account::login, "login", required),                  //
        field(&Account::email, "email", strictOptional),            //
        field(&Account::firstName, "firstName", required),          //
        field(&Account::lastName, "lastName", strictOptional),      //
        field(&Account::patronymic, "patronymic", strictOptional),  //
        field(&Account::region, "region", required),                //
        field(&Account::isTester, "isTester", strictOptional));
    return declaration;
}

}  // namespace

MappingResult<Account> Account::fromJson(const Json& object) {
    return accountMapping().read(object);
}

Json Account::toJson(const WriteOptions& options) const {
    return accountMapping().write(*this, options);
}

}  // namespace corvel
