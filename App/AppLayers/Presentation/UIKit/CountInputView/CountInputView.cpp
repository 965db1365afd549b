/*
 * Turns typed text into a quantity in base units and back. Typing parses the text and multiplies
 * it by the selected unit's size; a unit switch divides the stored count by that size and rewrites
 * the field. Both paths store the count and publish it through one relay, from which OK takes its
 * value. The setters for units and count only store, so the tabs must be reloaded and the unit
 * change applied after them.
 */
#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputView.h"

#include <algorithm>
#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/BottomPanel/BottomPanel.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using corvel::Decimal;
using uikit::ConstraintMaker;

namespace {

// A typed quantity: digits with "," (the keypad's) or "." before the fraction; an empty text is nothing. A
// separator alone before the fraction reads as 0 before it (",5" is 0.5), a separator at the end as none ("2." is
// 2 on its way to "2.5"). More digits than the decimal holds would be rounded, so they are no quantity.
std::optional<Decimal> readQuantity(std::string text) {
    const auto first = text.find_first_not_of(' ');
    // Blank text is a valid zero, so clearing the field publishes 0 instead of showing an error.
    if (first == std::string::npos) return Decimal(0);
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::replace(text.begin(), text.end(), ',', '.');
    int separators = 0;
    bool digits = false;
    for (const char c : text) {
        if (c == '.')
            ++separators;
        else if (c >= '0' && c <= '9')
            digits = true;
        else
            return std::nullopt;
    }
    // A lone "," has no digit and "2,5,1" has two separators; both are refused.
    if (!digits || separators > 1) return std::nullopt;
    // From the first digit that is not 0 to the last: the zeros around them cost the decimal nothing.
    const auto significant = text.find_first_of("123456789");
    // A text of zeros only, such as "0.00", has no significant digit and skips the length check.
    if (significant != std::string::npos) {
        const auto last = text.find_last_of("123456789");
        const auto separator = text.find('.', significant);
        // The separator is taken off the count only when it stands between the outer digits:
        // "10.5" spans 4 characters and counts 3, while "100." ends at its 1 and counts 1.
        const auto count = last - significant + 1 - (separator != std::string::npos && separator < last ? 1 : 0);
        if (count > std::size_t(Decimal::maxDigits)) return std::nullopt;
    }
    // By now the text is known to hold a digit, so dropping a final separator cannot leave it
    // empty.
    if (text.front() == '.') text.insert(0, "0");
    if (text.back() == '.') text.pop_back();
    return Decimal::parse(text);
}

}  // namespace

// The setup takes a weak pointer to the view, so a shared_ptr must own it before the setup runs.
std::shared_ptr<CountInputView> CountInputView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<CountInputView>(new CountInputView(frame));
    view->setupViews();
    return view;
}

CountInputView::~CountInputView() { logRelease("CountInputView"); }

void CountInputView::setupViews() {
    setupBottomPanel(*this, *bgView_, *stackView_, *lblTitle_, LocalizationService::localized("products_card_countInput_title"));
    stackView_->addArrangedSubview(wrapped(*lblTitle_, uikit::UIEdgeInsets{25, 20, 0, 20}));
    stackView_->addArrangedSubview(wrapped(*measureUnitsMenu_, uikit::UIEdgeInsets{12, 20, 0, 20}));
    stackView_->addArrangedSubview(wrapped(*tfInput_, uikit::UIEdgeInsets{16, 20, 30, 20}));

    // The subscriptions live in the view's own bag; strong pointers in their closures would let
    // the view keep itself alive.
    const auto weak = weakAs<CountInputView>();
    uikit::text(tfInput_->tfInput())
        .subscribe([weak](const std::string& text) {
            if (const auto view = weak.lock()) view->textDidChange(text);
        })
        .disposed(bag_);
    measureUnitsMenu_->selectedIndexRelay()
        .asObservable()
        .subscribe([weak](int) {
            if (const auto view = weak.lock()) view->applyMeasureUnitChange();
        })
        .disposed(bag_);
}

void CountInputView::textDidChange(const std::string& text) {
    const auto quantity = readQuantity(text);
    textIsQuantity_ = quantity.has_value();
    tfInput_->setInvalid(!textIsQuantity_);
    // A refused text leaves the count and the relay at the last good quantity; only the flag and
    // the look change.
    if (!quantity) return;
    const int selected = measureUnitsMenu_->selectedIndex();
    Decimal result = *quantity;
    // With no valid selection the number is taken as base units. In a unit of 10, "0,25" becomes
    // 2.5, with no rounding on this path.
    if (selected >= 0 && std::size_t(selected) < measureUnits_.size())
        result = result * measureUnits_[std::size_t(selected)].count;
    count_ = result;
    countRelay_.accept(count_);
}

void CountInputView::applyMeasureUnitChange() {
    const int selected = measureUnitsMenu_->selectedIndex();
    // With no unit selected the count, the relay and the field all stay as they are.
    if (selected < 0 || std::size_t(selected) >= measureUnits_.size()) return;
    const auto& unit = measureUnits_[std::size_t(selected)];
    // A unit of no size cannot hold the quantity.
    if (unit.count.isNaN() || !(unit.count > Decimal(0))) return;
    Decimal value = count_ / unit.count;
    // With 25 stored and a unit of 10, 2.5 goes up to 3 and the count becomes 30; switching back
    // then shows 30, as the 25 is not kept. The first unit shows the exact quotient and leaves the
    // count alone.
    if (selected > 0) {
        value = value.rounded(0, Decimal::RoundingMode::up);
        count_ = value * unit.count;
    }
    countRelay_.accept(count_);
    tfInput_->tfInput()->setText(value > Decimal(0) ? value.toString() : std::string());
    // The field now holds text written here, so an earlier refused text must no longer block OK.
    textIsQuantity_ = true;
    tfInput_->setInvalid(false);
}

// Titles keep the order of the units, because the selected tab index is used directly as an index
// into them.
void CountInputView::reloadMeasureUnits() {
    std::vector<std::string> titles;
    titles.reserve(measureUnits_.size());
    for (const auto& unit : measureUnits_) titles.push_back(unit.shortTitle);
    measureUnitsMenu_->configure(std::move(titles));
}

rx::Observable<Decimal> CountInputView::confirmedCount() const {
    // Held weakly, so a subscriber that outlives the view does not keep it alive; its taps are
    // then dropped.
    const std::weak_ptr<const CountInputView> weak = std::static_pointer_cast<const CountInputView>(shared_from_this());
    return uikit::tap(tfInput_->btnOk())
        .filter([weak](const rx::Unit&) {
            // The relay keeps the last good quantity after a bad text, so without this filter
            // typing "5" and then "abc" would still confirm a quantity.
            const auto view = weak.lock();
            return view && view->textIsQuantity_;
        })
        .withLatestFrom(countRelay_.asObservable());
}
