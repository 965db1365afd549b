/*
 * Maps a list condition to and from JSON through one declaration, so that reading and writing
 * share the same keys, and builds the reference objects used as condition values.
 */
#include "Corvel/API/APIParams/ObjectList/ObjectListCondition.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& conditionMapping() {
    static const auto declaration = mapping<ObjectListCondition>(       //
        field(&ObjectListCondition::property, "property", optional),  //
        field(&ObjectListCondition::value, "value", optional),        //
        field(&ObjectListCondition::comparisonOperator, "comparisonOperator", optional));
    return declaration;
}

}  // namespace

MappingResult<ObjectListCondition> ObjectListCondition::fromJson(const Json& object) {
    return conditionMapping().read(object);
}

// The caller's options are ignored: absent values are asked for here, so even a call with default
// options keeps the full shape.
Json ObjectListCondition::toJson(const WriteOptions&) const {
    return conditionMapping().write(*this, WriteOptions{.includeAbsentValues = true});
}

Json referenceJson(const std::string& id, const std::string& type) {
    return Json{{"id", id}, {"type", type}};
}

}  // namespace corvel
