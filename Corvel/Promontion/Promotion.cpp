/*
 * Reads and writes promotions through one field table and compares them by content. Equality
 * covers all seven members: texts go through the canonicallyEqual overloads, which unwrap
 * optionals and lists until two plain strings are left, and the end date is compared as a number.
 */
#include "Corvel/Promontion/Promotion.h"

#include <algorithm>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// The strictOptional fields may be unset, but a value of the wrong kind fails the whole promotion
// instead of being dropped.
const auto& promotionMapping() {
    static const auto declaration = mapping<Promotion>(                           //
        field(&Promotion::id, "id", required),                                    //
        field(&Promotion::title, "title", required),                              //
        field(&Promotion::description, "description", strictOptional),            //
        field(&Promotion::endDate, "endDate", strictOptional),                    //
        field(&Promotion::image, "image", strictOptional),                        //
        field(&Promotion::shortDescription, "shortDescription", strictOptional),  //
        field(&Promotion::images, "images", strictOptional));
    return declaration;
}

// Equal bytes return at once without ICU. Otherwise both texts are brought to NFC: "й" as U+0439
// and as U+0438 U+0306 both become U+0439 and match. An ICU failure counts as unequal.
bool canonicallyEqual(const std::string& a, const std::string& b) {
    if (a == b) return true;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return false;
    const icu::UnicodeString normalizedA = nfc->normalize(icu::UnicodeString::fromUTF8(a), status);
    const icu::UnicodeString normalizedB = nfc->normalize(icu::UnicodeString::fromUTF8(b), status);
    return U_SUCCESS(status) && normalizedA == normalizedB;
}

// Two unset texts are equal; an unset text differs from an empty one.
bool canonicallyEqual(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) return !a && !b;
    return canonicallyEqual(*a, *b);
}

// Lists must have the same length and match position by position, so a changed picture order makes
// them unequal.
bool canonicallyEqual(const std::optional<std::vector<std::string>>& a,
                      const std::optional<std::vector<std::string>>& b) {
    if (!a || !b) return !a && !b;
    return std::ranges::equal(*a, *b,
                              [](const std::string& x, const std::string& y) { return canonicallyEqual(x, y); });
}

}  // namespace

MappingResult<Promotion> Promotion::fromJson(const Json& object) {
    return promotionMapping().read(object);
}

Json Promotion::toJson(const WriteOptions& options) const {
    return promotionMapping().write(*this, options);
}

bool operator==(const Promotion& a, const Promotion& b) {
    return canonicallyEqual(a.id, b.id) && canonicallyEqual(a.title, b.title) &&
           canonicallyEqual(a.shortDescription, b.shortDescription) && canonicallyEqual(a.description, b.description) &&
           a.endDate == b.endDate && canonicallyEqual(a.image, b.image) && canonicallyEqual(a.images, b.images);
}

}  // namespace corvel
