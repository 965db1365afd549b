#include "Corvel/Products/MeasureUnit.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// Quantities are divided by a unit's size, so a size that does not read or lies below 1 falls back to the default 1.
struct UnitSizeCodec : TransformCodec<DecimalTransform> {
    static bool read(const Json& json, Decimal& out, ReadError& error) {
        return TransformCodec<DecimalTransform>::read(json, out, error) && out >= Decimal(1);
    }
};

const auto& measureUnitMapping() {
    static const auto declaration = mapping<MeasureUnit>(                 //
        field(&MeasureUnit::id, "id", required),                          //
        field(&MeasureUnit::pluralTitle, "pluralTitle", strictOptional),  //
        field(&MeasureUnit::shortTitle, "shortTitle", required),          //
        field(&MeasureUnit::count, "count", defaulted(Decimal(1)), UnitSizeCodec{}));
    return declaration;
}

}  // namespace

MappingResult<MeasureUnit> MeasureUnit::fromJson(const Json& object) {
    return measureUnitMapping().read(object);
}

Json MeasureUnit::toJson(const WriteOptions& options) const {
    return measureUnitMapping().write(*this, options);
}

}  // namespace corvel
