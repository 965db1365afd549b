// Feeds arbitrary text to the JSON parser, the page reader and the record readers, and writes back whatever reads.
// Any crash, sanitizer report or escaping exception is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Corvel/API/APIParams/Account/ContractsListParams.h"
#include "Corvel/API/APIParams/Account/OfficeListParams.h"
#include "Corvel/API/APIParams/Categories/CategoriesListParams.h"
#include "Corvel/API/APIParams/Favorites/FavoritesListParams.h"
#include "Corvel/API/APIParams/ObjectList/ObjectListPageQuery.h"
#include "Corvel/API/APIParams/Payments/TransactionsListParams.h"
#include "Corvel/API/APIParams/Product/CreateFilterParams.h"
#include "Corvel/API/APIParams/Product/DeleteSetUserFilterParams.h"
#include "Corvel/API/APIParams/Product/FilterProductParams.h"
#include "Corvel/API/APIParams/Product/ProductListParams.h"
#include "Corvel/API/APIParams/Product/UpdateFilterParams.h"
#include "Corvel/API/APIParams/Product/UserFilterListParams.h"
#include "Corvel/API/APIParams/Promotion/PromotionListParams.h"
#include "Corvel/API/APIParams/Request/RequestFilterParams.h"
#include "Corvel/API/APIParams/Request/RequestListParams.h"
#include "Corvel/API/APIResponce/CountryCodeResponce.h"
#include "Corvel/API/APIResponce/FavoritesProductsIdsResponce.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/API/APIResponce/InitPaymentResponce.h"
#include "Corvel/Account/Account.h"
#include "Corvel/Account/AccountSettings.h"
#include "Corvel/Account/Contract.h"
#include "Corvel/Account/Region.h"
#include "Corvel/Auth/AuthTokens.h"
#include "Corvel/Auth/SessionInfo.h"
#include "Corvel/Cart/Cart.h"
#include "Corvel/Categories/ProductCategory.h"
#include "Corvel/Common/DecimalTransform.h"
#include "Corvel/Common/DoubleTransform.h"
#include "Corvel/Common/RecordText.h"
#include "Corvel/Common/TitledValue.h"
#include "Corvel/Contact/Contact.h"
#include "Corvel/Contact/Office.h"
#include "Corvel/Filter/ProductFilter.h"
#include "Corvel/Filter/ProductFilterModel.h"
#include "Corvel/Filter/ProductFilterShort.h"
#include "Corvel/Filter/UserProductFilter.h"
#include "Corvel/Order/HistoryOrder.h"
#include "Corvel/Order/OrderModel.h"
#include "Corvel/Products/ProductFull.h"
#include "Corvel/Products/ProductShort.h"
#include "Corvel/Promontion/Promotion.h"
#include "Corvel/Request/Applicant.h"
#include "Corvel/Request/RequestModel.h"
#include "Corvel/Setting/GlobalSetting.h"
#include "Corvel/Setting/PDAModel.h"
#include "Corvel/Transaction/TransactionModel.h"

namespace {

using namespace corvel;

// Reads one record type from the parsed text. A record that reads is written twice, with the
// default options and with includeAbsentValues set, so both ways of writing run on the same
// values. A record that does not read has its failure turned into text, which runs the description
// code too. The results are thrown away: nothing is compared, so only a crash, a sanitizer report
// or an exception can show a fault here.
template <MappedRecord T>
void readAndWrite(const Json& json) {
    const MappingResult<T> result = T::fromJson(json);
    if (result) {
        (void)jsonText(result->toJson(WriteOptions{}));
        (void)jsonText(result->toJson(WriteOptions{.includeAbsentValues = true}));
    } else {
        (void)result.failure().description();
    }
}

// The fold over the comma operator calls readAndWrite for the types from left to right on the same
// json. A type that fails to read does not stop the ones after it, so one input reaches the whole
// list.
template <MappedRecord... T>
void readAll(const Json& json) {
    (readAndWrite<T>(json), ...);
}

// Runs the decimal code on the raw text without going through JSON. Text that is not a decimal
// ends the run after the parse.
void exerciseDecimal(std::string_view text) {
    const auto value = Decimal::parse(text);
    if (!value) return;
    // The second operand comes from the second half of the same input, so a single text drives
    // both sides of the arithmetic. For "1234" the half starts at 4 / 2 = 2 and gives 34; for "7"
    // it starts at 0 and gives 7 again. The start never passes the end, so substr cannot throw. A
    // half that does not parse is replaced by 3.
    const Decimal other = Decimal::parse(text.substr(text.size() / 2)).value_or(Decimal(3));
    // The braces build all six results before the loop body first runs. The second operand is not
    // checked for zero, so the division has to cope with a zero divisor without throwing.
    for (const Decimal& result : {*value + other, *value - other, *value * other, *value / other,
                                  value->rounded(2, Decimal::RoundingMode::bankers), value->integerPart()}) {
        (void)result.toString();
        (void)result.toInt64();
        (void)(result <=> *value);
    }
}

}  // namespace

// The entry point that libFuzzer calls once for each input. It goes from the loosest use of the
// bytes to the strictest: first the decimal and the readers that take text, then, if the text is
// JSON, the readers that take a parsed value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view borrows the fuzzer's buffer, which has no terminating zero and is valid only during
    // this call. Code below must go by the size and must not keep the view.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // These calls stand before the JSON check on purpose: the text readers must also cope with
    // input that is not JSON, and after the early return they would never see it.
    exerciseDecimal(text);
    (void)recordsFromJsonText<ProductFilterShort>(text);
    (void)recordFromJsonText<TitledValue>(text);
    (void)recordFromJsonText<AuthTokens>(text);
    (void)recordFromJsonText<Region>(text);
    (void)recordFromJsonText<Contract>(text);
    (void)recordFromJsonText<GlobalSetting>(text);
    (void)recordsFromJsonText<Contact>(text);

    // The text is parsed once here and the one value is shared by all the reads below, which take
    // it by const reference or as a pointer.
    const auto json = parseJson(text);
    if (!json) return 0;
    (void)DecimalTransform{}.fromJson(&*json);
    (void)DoubleTransform{}.fromJson(&*json);
    // The record types are spread over three calls, but all get the same json. A new record type
    // is fuzzed as a whole record only once it is added to one of these lists.
    readAll<GetObjectListResponse<ProductFilterShort>, GetObjectListResponse<TitledValue>, ProductFilterShort,
            ProductFilterValue, TitledValue, ObjectListSort, ObjectListCondition, ObjectListPageQuery, ObjectOffsetId,
            ProductListParams, FavoritesListParams, PromotionListParams, TransactionsListParams, RequestListParams,
            OfficeListParams, UserFilterListParams, CategoriesListParams, FilterProductParams, RequestFilterParams,
            ContractsListParams>(*json);
    readAll<GetObjectListResponse<ProductShort>, GetObjectListResponse<ProductCategory>, GetObjectListResponse<Promotion>,
            GetObjectListResponse<UserProductFilter>, ProductShort, ProductFull, MeasureUnit, LabelModel, Certificate,
            ProductPromotion, FavoritesProductsIdsResponce, ProductCategory, Promotion, ProductFilter,
            ProductFilterModel, UserProductFilter, CreateFilterParams, UpdateFilterParams, DeleteSetUserFilterParams,
            AuthTokens, SessionInfo>(*json);
    readAll<GetObjectListResponse<Contract>, GetObjectListResponse<Office>, GetObjectListResponse<RequestModel>,
            GetObjectListResponse<Applicant>, GetObjectListResponse<TransactionModel>, Region, Contract, Account,
            AccountSettings, GlobalSetting, SettingRegion, PDAModel, Contact, Office, CountryCodeResponce, Cart,
            CartItem, RequestModel, RequestItemModel, Applicant, OrderModel, OrderItem, OrderHistoryModel,
            InitPaymentResponce, TransactionModel>(*json);
    // The orders are optional within a request that reads, so they are tested separately before
    // being dereferenced. Only then is the history built from them, in a fixed time zone.
    if (const auto request = RequestModel::fromJson(*json); request && request->orders) {
        (void)HistoryOrder::fromOrders(*request->orders, kits::TimeZone::named("Europe/Moscow").value());
    }
    // Comparison needs two records, so the one that was read is copied and only its title is
    // changed.
    if (const auto promotion = Promotion::fromJson(*json)) {
        Promotion other = *promotion;
        // The title is the raw input, not a string taken out of the JSON.
        other.title = std::string(text);  // any bytes, through the canonical comparison
        (void)(*promotion == other);
    }
    // Zero is returned for rejected input as well, which lets libFuzzer keep such an input in its
    // corpus if it reached new code.
    return 0;
}
