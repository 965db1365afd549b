/*
 * Serves the customer's requests with their orders, questions, payments, transactions and
 * documents. createRequest turns the cart into a request; when getRequests is called,
 * advanceRequests first brings the account's requests up to the current time, giving a new one its
 * order, shipping a paid order and completing what is done. initPayment opens a payment for an
 * order that waits for one. Requests, orders and contracts named by the client are looked up
 * together with context.accountId before they are used. requestModel and ordersOf do no such check
 * and rely on their callers.
 */
#include <algorithm>

#include "Corvel/API/APIParams/FileTransferWay.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/API/APIResponce/InitPaymentResponce.h"
#include "Corvel/Request/Applicant.h"
#include "Corvel/Request/RequestModel.h"
#include "Corvel/Transaction/TransactionModel.h"
#include "server/store/BodyRecords.h"
#include "server/store/Handlers.h"
#include "server/store/ListQuery.h"
#include "server/store/Secrets.h"
#include "server/store/StoreRows.h"
#include "server/store/TextLimits.h"

namespace loopback::handlers {
namespace {

// A new request is taken into work this long after it was made, and a paid order ships this long after payment.
constexpr std::int64_t secondsToProcessing = 60;
constexpr std::int64_t secondsToShipping = 60;

// Points at string literals, which last as long as the program, so nothing has to be freed.
struct StatusColours {
    const char* text;
    const char* background;
};

// There is no default case, so a compiler can warn when a status is added without colours. The
// return at the end covers a value outside the enumeration.
StatusColours coloursOf(corvel::RequestStatus status) {
    switch (status) {
        case corvel::RequestStatus::created: return {"#1E88E5", "#E3F2FD"};
        case corvel::RequestStatus::processing: return {"#FB8C00", "#FFF3E0"};
        case corvel::RequestStatus::cancelled: return {"#757575", "#EEEEEE"};
        case corvel::RequestStatus::completed: return {"#43A047", "#E8F5E9"};
    }
    return {"#000000", "#FFFFFF"};
}

// Requests move on with time as the supplier's office would move them: a new one is taken into work with one
// order to pay; a paid order ships; one whose orders are all paid and shipped is completed. The demo requests keep
// the states they were made in until they are paid.
void advanceRequests(Context& context) {
    // createRequest sets moves_on to 1, which is what makes a request eligible here. One made at
    // second 1000 is due from second 1060 on.
    Statement due(context.db, "SELECT id, number FROM requests WHERE account_id = ? AND status = 'created' AND moves_on = 1 AND date <= ?");
    due.bind(1, context.accountId).bind(2, context.now - secondsToProcessing);
    // The ids are collected before anything is changed, because the loop below updates the very
    // status this query selects by.
    std::vector<std::pair<std::string, std::string>> taken;
    while (due.step()) taken.emplace_back(due.text(0), due.text(1));
    for (const auto& [requestId, number] : taken) {
        // Drops the four characters of "req-", so "req-ab12" gets the order "order-ab12". The
        // prefix given in createRequest and this length must change together.
        const std::string orderId = "order-" + requestId.substr(4);
        Statement order(context.db,
                        "INSERT INTO orders (id, request_id, number, status, to_pay, payment_date, position) "
                        "VALUES (?, ?, ?, 'waitingForPayment', ?, NULL, 0)");
        // The amount is fixed in the order at this moment. The request's number gets "/1" added,
        // so З-20001 has the order З-20001/1.
        order.bind(1, orderId).bind(2, requestId).bind(3, number + "/1").bind(4, requestAmount(context.db, requestId)).run();
        Statement items(context.db,
                        "INSERT INTO order_items (order_id, position, product_id, quantity, price, status, shipping_date) "
                        "SELECT ?, position, product_id, quantity, price, 'shipping', ? FROM request_items WHERE request_id = ?");
        // The date three days ahead is only a forecast: the shipping step below replaces it with
        // the real one. Prices are copied from the request's items, not from the catalogue.
        items.bind(1, orderId).bind(2, context.now + 3 * 24 * 60 * 60).bind(3, requestId).run();
        Statement history(context.db, "INSERT INTO order_history (order_id, position, date, changes) VALUES (?, 0, ?, ?)");
        history.bind(1, orderId).bind(2, context.now).bind(3, "Заказ подтверждён менеджером").run();
        // Leaving 'created' takes the request out of the first query; otherwise the next call
        // would try to make the same order again.
        Statement status(context.db, "UPDATE requests SET status = 'processing' WHERE id = ?");
        status.bind(1, requestId).run();
    }
    // The shipping date is reckoned from the payment, not from this call: an order paid at second
    // 1000 and first looked at at 5000 is shipped as of 1060. The last condition keeps an order
    // already shipped from being picked again and getting a second history entry.
    Statement dueToShip(context.db,
                        "SELECT o.id, o.payment_date + ? FROM orders o JOIN requests r ON r.id = o.request_id "
                        "WHERE r.account_id = ? AND r.status = 'processing' AND o.status = 'payed' "
                        "AND o.payment_date + ? <= ? "
                        "AND EXISTS (SELECT 1 FROM order_items i WHERE i.order_id = o.id AND i.status = 'shipping')");
    // The delay is bound twice, once to compute the date and once to test whether it has come.
    dueToShip.bind(1, secondsToShipping).bind(2, context.accountId).bind(3, secondsToShipping).bind(4, context.now);
    std::vector<std::pair<std::string, std::int64_t>> shipped;
    while (dueToShip.step()) shipped.emplace_back(dueToShip.text(0), dueToShip.integer(1));
    for (const auto& [orderId, date] : shipped) {
        Statement items(context.db,
                        "UPDATE order_items SET status = 'shipped', shipping_date = ? WHERE order_id = ? AND status = 'shipping'");
        items.bind(1, date).bind(2, orderId).run();
        // The entry goes after the last one. max over no rows is null, so coalesce starts an empty
        // history at position 0.
        Statement history(context.db,
                          "INSERT INTO order_history (order_id, position, date, changes) SELECT ?1, "
                          "coalesce(max(position) + 1, 0), ?2, 'Заказ отгружен' FROM order_history WHERE order_id = ?1");
        history.bind(1, orderId).bind(2, date).run();
    }
    // Comes after the shipping step, so that an order shipped just now can complete its request in
    // the same call. The first EXISTS is needed because a request without orders would pass both
    // NOT EXISTS tests.
    Statement done(context.db,
                   "UPDATE requests SET status = 'completed' WHERE account_id = ? AND status = 'processing' "
                   "AND EXISTS (SELECT 1 FROM orders o WHERE o.request_id = requests.id) "
                   "AND NOT EXISTS (SELECT 1 FROM orders o WHERE o.request_id = requests.id AND o.status <> 'payed') "
                   "AND NOT EXISTS (SELECT 1 FROM orders o JOIN order_items i ON i.order_id = o.id "
                   "WHERE o.request_id = requests.id AND i.status <> 'shipped')");
    done.bind(1, context.accountId).run();
}

// Runs three further queries for each order while the outer one is still open. The id they use is
// taken from the model, which already holds it.
std::vector<corvel::OrderModel> ordersOf(Database& db, const std::string& requestId) {
    Statement orders(db, "SELECT id, number, status, to_pay, payment_date FROM orders WHERE request_id = ? ORDER BY position");
    orders.bind(1, requestId);
    std::vector<corvel::OrderModel> models;
    while (orders.step()) {
        // A stored status the enumeration does not know is shown as processing, so one odd row
        // does not make the whole list fail.
        corvel::OrderModel order{.id = orders.text(0),
                                 .number = orders.text(1),
                                 .items = {},
                                 .status = corvel::enumFromString<corvel::OrderStatus>(orders.text(2))
                                               .value_or(corvel::OrderStatus::processing),
                                 .toPay = orders.optionalInteger(3),
                                 .paymentDate = orders.optionalReal(4),
                                 .files = std::vector<corvel::TitledValue>{},
                                 .history = std::vector<corvel::OrderHistoryModel>{}};
        // Title and unit come from the product as it is now, quantity and price from the order.
        // The inner join leaves out an item whose product no longer exists.
        Statement items(db,
                        "SELECT p.title, p.unit_id, i.quantity, i.price, i.status, i.shipping_date FROM order_items i "
                        "JOIN products p ON p.id = i.product_id WHERE i.order_id = ? ORDER BY i.position");
        items.bind(1, order.id);
        while (items.step()) {
            order.items.push_back({.product = items.text(0),
                                   .measureUnit = measureUnit(db, items.text(1)),
                                   .quantity = corvel::Decimal::parse(items.text(2)),
                                   .price = items.integer(3),
                                   .status = corvel::enumFromString<corvel::OrderItemStatus>(items.text(4)),
                                   .shippingDate = items.optionalReal(5)});
        }
        Statement files(db,
                        "SELECT f.title, f.id FROM order_files o JOIN files f ON f.id = o.file_id WHERE o.order_id = ? "
                        "ORDER BY o.position");
        files.bind(1, order.id);
        while (files.step()) order.files->push_back({.title = files.text(0), .value = files.text(1)});
        Statement history(db, "SELECT date, changes FROM order_history WHERE order_id = ? ORDER BY position");
        history.bind(1, order.id);
        while (history.step()) order.history->push_back({.date = history.real(0), .changes = history.text(1)});
        models.push_back(std::move(order));
    }
    return models;
}

// The request must exist, since the result of the first step is not looked at. Both callers ensure
// this: getRequests passes ids it has just read, createRequest the one it has just inserted.
corvel::RequestModel requestModel(Database& db, const std::string& requestId) {
    // The request's own delivery address goes first and the office's address fills in when it is
    // null. The left join keeps requests that have no office.
    Statement request(db,
                      "SELECT r.id, r.number, r.date, r.contract_id, r.region_id, "
                      "coalesce(r.delivery_address, o.address), r.status, r.delivery_comment, r.agent, r.rating "
                      "FROM requests r LEFT JOIN offices o ON o.id = r.office_id WHERE r.id = ?");
    request.bind(1, requestId);
    request.step();
    // The colours are chosen from the status after the fallback, so text and colours agree even
    // for an unknown one.
    const auto status = corvel::enumFromString<corvel::RequestStatus>(request.text(6)).value_or(corvel::RequestStatus::created);
    const auto colours = coloursOf(status);
    corvel::RequestModel model{.id = request.text(0),
                               .title = "Заявка № " + request.text(1),
                               .number = request.text(1),
                               .date = request.real(2),
                               .contractId = request.optionalText(3),
                               .regionId = request.text(4),
                               .deliveryAddress = request.optionalText(5),
                               .items = {},
                               .status = status,
                               .deliveryComment = request.optionalText(7),
                               .total = 0,
                               .statusTextColor = colours.text,
                               .statusBackgroundColor = colours.background,
                               .agent = request.optionalText(8),
                               .rating = request.optionalInteger(9),
                               .orders = ordersOf(db, requestId)};
    Statement items(db, "SELECT product_id, quantity FROM request_items WHERE request_id = ? ORDER BY position");
    items.bind(1, requestId);
    // productRow is dereferenced at once, so a request's products must stay in the catalogue. A
    // quantity that does not parse counts as 0.
    while (items.step()) {
        model.items.push_back({.quantity = corvel::Decimal::parse(items.text(1)).value_or(0),
                               .product = productRow(db, items.text(0))->product});
    }
    // Uses the same function that sets to_pay in advanceRequests, so a request and its single
    // order show amounts reckoned the same way.
    model.total = requestAmount(db, requestId);
    return model;
}

// Another account's request gets the same 404 as an unknown id, so the answer does not tell which
// ids exist.
void requireOwnRequest(Context& context, const std::string& requestId) {
    Statement own(context.db, "SELECT 1 FROM requests WHERE id = ? AND account_id = ?");
    own.bind(1, requestId).bind(2, context.accountId);
    if (!own.step()) refuse(404, "Нет такой заявки");
}

// The scheme takes 8 characters, so more than 8 means that something follows it. Control
// characters, spaces, quotes and angle brackets are refused because they could break a header line
// or an HTML attribute. Without the cast, bytes of non-ASCII text would be negative where char is
// signed and would count as control characters.
bool safeReturnAddress(const std::string& address) {
    return address.starts_with("https://") && address.size() > 8 && address.size() <= 2000 &&
           std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == '"' || c == '<' || c == '>'; });
}

}  // namespace

Answer getRequests(Context& context) {
    const auto query = ListQuery::read(context.body(), {"contractId", "accountId", "status", "id"});
    // Must come before the rows are read, so that the status condition is tested against current
    // states.
    advanceRequests(context);
    bool ascending = false;
    if (query.sort) {
        if (query.sort->property != "date") refuse(400, "Bad request: requests sort by date only");
        ascending = query.sort->direction == corvel::ObjectListSort::SortDirectionType::asc;
    }
    // An unknown status is refused, since it would otherwise give an empty list that looks like a
    // true answer.
    for (const auto& status : query.values("status").value_or(std::vector<std::string>{})) {
        if (!corvel::enumFromString<corvel::RequestStatus>(status)) refuse(400, "Bad request: no status \"" + status + "\"");
    }
    // An "accountId" condition names applicants, or accounts (the app's own-requests filter sends the signed-in
    // account): a request matches by its applicant or by the account behind that applicant (its own account when
    // it was made under no contract). An empty "contractId" asks for the requests made under no contract.
    // Requests of one second keep the order they were made in.
    Statement requests(context.db,
                       "SELECT r.id, r.contract_id, r.applicant_id, r.status, "
                       "CASE WHEN r.applicant_id IS NULL THEN r.account_id ELSE a.account_id END FROM requests r "
                       "LEFT JOIN applicants a ON a.id = r.applicant_id WHERE r.account_id = ? "
                       "ORDER BY r.date DESC, r.rowid DESC");
    requests.bind(1, context.accountId);
    const auto contract = query.value("contractId");
    const auto applicants = query.values("accountId");
    const auto statuses = query.values("status");
    const auto id = query.value("id");
    // Without a condition everything passes; with one, a missing value fails.
    const auto among = [](const std::optional<std::vector<std::string>>& list, const std::optional<std::string>& value) {
        return !list || (value && std::find(list->begin(), list->end(), *value) != list->end());
    };
    std::vector<std::string> ids;
    while (requests.step()) {
        // A null contract is read as empty text, which is how an empty "contractId" finds the
        // requests without one.
        if (contract && requests.optionalText(1).value_or("") != *contract) continue;
        // Without the condition the first test already passes. With it, a request made by
        // applicant X of account A is found by X or by A, and one whose applicant has no account
        // by the applicant's id alone.
        if (!among(applicants, requests.optionalText(2)) && !(applicants && among(applicants, requests.optionalText(4)))) continue;
        if (!among(statuses, requests.text(3))) continue;
        if (id && requests.text(0) != *id) continue;
        ids.push_back(requests.text(0));
    }
    // The query gives the newest first; reversing the whole list also turns round requests of the
    // same second, so the two orders mirror each other exactly.
    if (ascending) std::reverse(ids.begin(), ids.end());
    // Models cost several queries each, so they are built only for the ids on the page. The offset
    // id is sought in the filtered list: the client must repeat its conditions with each page or
    // may get a 404.
    return Answer::json(pageOf(ids, query.offsetId, std::nullopt,
                               [&](std::size_t i) { return requestModel(context.db, ids[i]).toJson(); }));
}

// The whole list goes out at once, so it is marked as the last page and no offset is read.
Answer getRequestOffices(Context& context) {
    // A customer collects a request in the region the account buys in.
    const corvel::GetObjectListResponse<corvel::Office> page{
        .items = offices(context.db, true, accountRegion(context.db, context.accountId)), .isLastPage = true};
    return Answer::json(page.toJson());
}

// The refusals come before the first insert, so a refused request leaves the cart as it was. After
// them the request, its items and the emptying of the cart belong together in the one transaction.
Answer createRequest(Context& context) {
    const auto params = context.read(readBody<corvel::CreateRequestParams>(context.body()));
    const bool pickup = params.officeId.has_value();
    // The two flags must differ: equal means both ways of delivery were given or neither. An empty
    // address counts as none, so an office with an empty address is accepted.
    if (pickup == (params.deliveryAddress.has_value() && !params.deliveryAddress->empty())) {
        refuse(400, "Укажите офис самовывоза или адрес доставки");
    }
    // These limits count bytes, and a Cyrillic letter takes two of them in UTF-8.
    if (params.deliveryAddress && params.deliveryAddress->size() > 500) refuse(400, "Слишком длинный адрес");
    if (params.deliveryComment && params.deliveryComment->size() > 1000) refuse(400, "Слишком длинный комментарий");
    if (pickup) {
        Statement office(context.db, "SELECT 1 FROM offices WHERE id = ? AND pickup = 1");
        office.bind(1, *params.officeId);
        if (!office.step()) refuse(404, "Нет такого офиса самовывоза");
    }
    // A request made under no contract is the customer's own: it has no applicant and is paid by card.
    std::optional<std::string> contractId, applicantId;
    // An account can only order under its own contract; the pair of ids is looked up together.
    if (params.contractId) {
        Statement contract(context.db, "SELECT 1 FROM contracts WHERE account_id = ? AND id = ?");
        contract.bind(1, context.accountId).bind(2, *params.contractId);
        if (!contract.step()) refuse(404, "Нет такого договора");
        contractId = params.contractId;
        // The applicant's id follows from the contract's: "c1" gives "applicant-c1-self".
        // getRequests joins applicants on it to find the account behind the request.
        applicantId = "applicant-" + *contractId + "-self";
    }
    const std::string region = accountRegion(context.db, context.accountId);

    // This order becomes the position of the request's items; rowid settles lines added in the
    // same second.
    Statement cart(context.db, "SELECT product_id, quantity FROM cart_items WHERE account_id = ? ORDER BY added, rowid");
    cart.bind(1, context.accountId);
    std::vector<std::pair<ProductRow, std::string>> lines;
    while (cart.step()) lines.emplace_back(*productRow(context.db, cart.text(0)), cart.text(1));
    if (lines.empty()) refuse(409, "Корзина пуста");
    // One product that cannot be ordered refuses the whole request, and no line is dropped
    // silently. The test for a price is also what allows the price to be dereferenced when the
    // items are inserted.
    for (const auto& [row, quantity] : lines) {
        if (!row.product.price || row.unavailableRegion == region) {
            refuse(409, "Товар «" + row.product.title + "» сейчас нельзя заказать");
        }
    }
    // The number follows from the count of all accounts' requests: with 41 stored, the new one is
    // З-20042. The id is random and does not depend on it.
    Statement count(context.db, "SELECT count(*) FROM requests");
    count.step();
    const std::int64_t serial = count.integer(0) + 1;
    const std::string requestId = "req-" + randomToken(6);
    Statement insert(context.db,
                     "INSERT INTO requests (id, account_id, number, date, contract_id, region_id, applicant_id, office_id, "
                     "delivery_address, delivery_comment, status, agent, moves_on) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'created', ?, 1)");
    insert.bind(1, requestId).bind(2, context.accountId).bind(3, "З-" + std::to_string(20000 + serial));
    insert.bind(4, context.now).bind(5, contractId).bind(6, region).bind(7, applicantId);
    // For pickup the address is stored as null even if the client sent an empty one; an empty text
    // would win over the office's address in requestModel.
    insert.bind(8, params.officeId).bind(9, pickup ? std::nullopt : params.deliveryAddress);
    insert.bind(10, params.deliveryComment).bind(11, "Ирина Волкова").run();
    Statement item(context.db,
                   "INSERT INTO request_items (request_id, position, product_id, quantity, price) VALUES (?, ?, ?, ?, ?)");
    // The price is written down with the item, so a later change in the catalogue does not alter
    // it. One statement serves all lines and is reset after each, so that it can run again with
    // new values.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        item.bind(1, requestId).bind(2, static_cast<std::int64_t>(i)).bind(3, lines[i].first.product.id);
        item.bind(4, lines[i].second).bind(5, *lines[i].first.product.price).run();
        item.reset();
    }
    Statement clear(context.db, "DELETE FROM cart_items WHERE account_id = ?");
    clear.bind(1, context.accountId).run();
    return Answer::json(requestModel(context.db, requestId).toJson());
}

// Adds the old items to what the cart already holds: 2 in the cart and 3 in the request make 5.
// Whether a product can still be ordered is not asked here; createRequest decides that.
Answer repeatRequest(Context& context) {
    const std::string requestId = context.argument("requestId");
    requireOwnRequest(context, requestId);
    Statement items(context.db, "SELECT product_id, quantity FROM request_items WHERE request_id = ? ORDER BY position");
    items.bind(1, requestId);
    Statement existing(context.db, "SELECT quantity FROM cart_items WHERE account_id = ? AND product_id = ?");
    // The sum is worked out in Decimal before it is written, so the conflict branch simply
    // overwrites. It leaves `added` alone, so a line already in the cart keeps its place.
    Statement upsert(context.db,
                     "INSERT INTO cart_items (account_id, product_id, quantity, added) VALUES (?, ?, ?, ?) "
                     "ON CONFLICT (account_id, product_id) DO UPDATE SET quantity = excluded.quantity");
    while (items.step()) {
        corvel::Decimal quantity = corvel::Decimal::parse(items.text(1)).value_or(0);
        existing.bind(1, context.accountId).bind(2, items.text(0));
        if (existing.step()) quantity += corvel::Decimal::parse(existing.text(0)).value_or(0);
        // Ends the read of the cart line before the same line is written, and readies the
        // statement for the next product.
        existing.reset();
        upsert.bind(1, context.accountId).bind(2, items.text(0)).bind(3, quantity.toString()).bind(4, context.now).run();
        upsert.reset();
    }
    return Answer::json(nullptr);
}

Answer createQuestion(Context& context) {
    const auto params = context.read(readBody<corvel::CreateQuestionParams>(context.body()));
    if (params.question.empty()) refuse(400, "Напишите вопрос");
    // Counted in characters and not in bytes, because the refusal tells the person a number of
    // characters.
    if (characterCount(params.question) > longestQuestion) {
        refuse(400, "Слишком длинный вопрос: не больше " + std::to_string(longestQuestion) + " символов");
    }
    // Only a rough check: an address is optional, but a given one needs an "@" and at most 254
    // bytes.
    if (params.email && (params.email->size() > 254 || params.email->find('@') == std::string::npos)) {
        refuse(400, "Неверный адрес электронной почты");
    }
    // Orders carry no account of their own, so ownership is checked through the request they
    // belong to.
    if (params.orderId) {
        Statement order(context.db,
                        "SELECT 1 FROM orders o JOIN requests r ON r.id = o.request_id WHERE o.id = ? AND r.account_id = ?");
        order.bind(1, *params.orderId).bind(2, context.accountId);
        if (!order.step()) refuse(404, "Нет такого заказа");
    }
    Statement insert(context.db, "INSERT INTO questions (account_id, order_id, question, email, created) VALUES (?, ?, ?, ?, ?)");
    insert.bind(1, context.accountId).bind(2, params.orderId).bind(3, params.question).bind(4, params.email);
    insert.bind(5, context.now).run();
    return Answer::json(nullptr);
}

Answer sendRateRequest(Context& context) {
    const auto params = context.read(readBody<corvel::RateRequestParams>(context.body()));
    if (params.rating < 1 || params.rating > 5) refuse(400, "Оценка — от 1 до 5");
    if (params.comment && params.comment->size() > 2000) refuse(400, "Слишком длинный комментарий");
    // Besides ownership, this makes sure the row exists, so the step below needs no check.
    requireOwnRequest(context, params.requestId);
    Statement request(context.db, "SELECT status, rating FROM requests WHERE id = ?");
    request.bind(1, params.requestId);
    request.step();
    // The stored status counts, and it moves on when getRequests runs advanceRequests; nothing is
    // moved on here.
    if (request.text(0) != "completed") refuse(409, "Оценить можно только выполненную заявку");
    // Null means not yet rated. A rating can thus be given once and the update does not overwrite
    // an earlier one.
    if (!request.isNull(1)) refuse(409, "Заявка уже оценена");
    Statement rate(context.db, "UPDATE requests SET rating = ?, rating_comment = ? WHERE id = ?");
    rate.bind(1, params.rating).bind(2, params.comment).bind(3, params.requestId).run();
    return Answer::json(nullptr);
}

// Has three cases: an empty contract id gives the customer alone, a contract id that contract's
// applicants, and no condition the applicants of all the account's contracts.
Answer getFilterAccounts(Context& context) {
    const auto query = ListQuery::read(context.body(), {"contractId"});
    const auto contract = query.value("contractId");
    // In the name, coalesce is needed because joining text with null gives null; trim removes the
    // space left when there is no last name.
    if (contract && contract->empty()) {
        // Under no contract the customer orders alone.
        Statement account(context.db, "SELECT trim(first_name || ' ' || coalesce(last_name, '')) FROM accounts WHERE id = ?");
        account.bind(1, context.accountId);
        account.step();
        // The entry carries the account's id in place of an applicant's. getRequests accepts it,
        // as it matches a request without applicant by its own account.
        const corvel::GetObjectListResponse<corvel::Applicant> alone{
            .items = {{.id = context.accountId, .title = account.text(0), .isLoggedUser = true}}, .isLastPage = true};
        return Answer::json(alone.toJson());
    }
    // The query below is limited to the account anyway; this check turns an empty list for a
    // foreign contract into a clear 404.
    if (contract) {
        Statement own(context.db, "SELECT 1 FROM contracts WHERE id = ? AND account_id = ?");
        own.bind(1, *contract).bind(2, context.accountId);
        if (!own.step()) refuse(404, "Нет такого договора");
    }
    // The test for null makes the flag 0, not null, for applicants without an account. A null ?2
    // switches off the narrowing to one contract.
    Statement applicants(context.db,
                         "SELECT a.id, a.title, a.account_id IS NOT NULL AND a.account_id = ?1 FROM applicants a "
                         "JOIN contracts c ON c.id = a.contract_id WHERE c.account_id = ?1 AND (?2 IS NULL OR c.id = ?2) "
                         "ORDER BY c.id, a.rowid");
    applicants.bind(1, context.accountId).bind(2, contract);
    corvel::GetObjectListResponse<corvel::Applicant> page{.items = {}, .isLastPage = true};
    while (applicants.step()) {
        page.items.push_back(
            {.id = applicants.text(0), .title = applicants.optionalText(1), .isLoggedUser = applicants.integer(2) != 0});
    }
    return Answer::json(page.toJson());
}

// Only records an open payment and returns the address of its page; the order itself is not
// changed here.
Answer initPayment(Context& context) {
    const auto params = context.read(readBody<corvel::InitPaymentParams>(context.body()));
    // Both addresses are checked before they are stored, so the payments table gets none in
    // another form from here.
    if (!safeReturnAddress(params.returnUrl) || !safeReturnAddress(params.failUrl)) {
        refuse(400, "Bad request: the return addresses must be https addresses");
    }
    Statement order(context.db,
                    "SELECT o.status FROM orders o JOIN requests r ON r.id = o.request_id WHERE o.id = ? AND r.account_id = ?");
    order.bind(1, params.orderId).bind(2, context.accountId);
    if (!order.step()) refuse(404, "Нет такого заказа");
    // An order in any other state, such as one already paid, cannot start a payment.
    if (order.text(0) != "waitingForPayment") refuse(409, "Заказ не ожидает оплаты");
    // The id becomes part of the page's address; being random, it cannot be counted up from
    // another payment's.
    const std::string paymentId = randomToken(16);
    Statement insert(context.db,
                     "INSERT INTO payments (id, account_id, order_id, return_url, fail_url, state, created) "
                     "VALUES (?, ?, ?, ?, ?, 'open', ?)");
    insert.bind(1, paymentId).bind(2, context.accountId).bind(3, params.orderId).bind(4, params.returnUrl);
    insert.bind(5, params.failUrl).bind(6, context.now).run();
    return Answer::json(corvel::InitPaymentResponce{.formUrl = context.origin + "/api/payments/page/" + paymentId}.toJson());
}

Answer transactions(Context& context) {
    // The empty list of properties means that any condition is refused.
    const auto query = ListQuery::read(context.body(), {});
    bool ascending = false;
    if (query.sort) {
        if (query.sort->property != "date") refuse(400, "Bad request: transactions sort by date only");
        ascending = query.sort->direction == corvel::ObjectListSort::SortDirectionType::asc;
    }
    // The id settles equal dates, so the order is the same on each call; pageOf needs that to find
    // where the last page ended.
    Statement rows(context.db,
                   "SELECT id, total, request_number, date, number, order_number FROM transactions WHERE account_id = ? "
                   "ORDER BY date DESC, id DESC");
    rows.bind(1, context.accountId);
    ListItems items;
    while (rows.step()) {
        const corvel::TransactionModel transaction{.id = rows.text(0),
                                                   .total = rows.integer(1),
                                                   .requestNumber = rows.text(2),
                                                   .date = rows.real(3),
                                                   .number = rows.text(4),
                                                   .orderNumber = rows.optionalText(5)};
        // Unlike in getRequests, all items are written before paging: each comes from a single row
        // and needs no further query.
        items.emplace_back(transaction.id, transaction.toJson());
    }
    if (ascending) std::reverse(items.begin(), items.end());
    return Answer::json(pageOf(items, query.offsetId));
}

// A file tied to no order passes the first half of the condition; one tied to orders needs at
// least one that belongs to this account.
Answer downloadFile(Context& context) {
    const std::string id = context.argument("id");
    const auto way = context.optionalArgument("fileTransferWay");
    if (way && !corvel::enumFromString<corvel::FileTransferWay>(*way)) {
        refuse(400, "Bad request: no way of transfer \"" + *way + "\"");
    }
    // A document of an order is its customer's alone; the others (certificates, terms) are for everyone.
    Statement file(context.db,
                   "SELECT f.path, f.content_type FROM files f WHERE f.id = ?1 AND (NOT EXISTS "
                   "(SELECT 1 FROM order_files o WHERE o.file_id = f.id) OR EXISTS (SELECT 1 FROM order_files o "
                   "JOIN orders d ON d.id = o.order_id JOIN requests r ON r.id = d.request_id "
                   "WHERE o.file_id = f.id AND r.account_id = ?2))");
    file.bind(1, id).bind(2, context.accountId);
    // A document of someone else's order gives the same answer as an unknown id.
    if (!file.step()) refuse(404, "Нет такого документа");
    // The path and content type come from the stored row; the client supplies only the id.
    return {.status = 200, .body = readWebFile(context, file.text(0)), .headers = {{"Accept-Ranges", "bytes"}},
            .contentType = file.text(1)};
}

}  // namespace loopback::handlers
