#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputView.h"

#include <algorithm>
#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using corvel::Decimal;
using uikit::ConstraintMaker;

namespace {

// A typed quantity: digits with "," (the keypad's) or "." before the fraction; an empty text is nothing.
std::optional<Decimal> readQuantity(std::string text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return Decimal(0);
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::replace(text.begin(), text.end(), ',', '.');
    // "2." is 2 on its way to "2.5".
    if (text.size() > 1 && text.back() == '.') text.pop_back();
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
    if (!digits || separators > 1 || text.front() == '.') return std::nullopt;
    return Decimal::parse(text);
}

}  // namespace

std::shared_ptr<CountInputView> CountInputView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<CountInputView>(new CountInputView(frame));
    view->setupViews();
    return view;
}

CountInputView::~CountInputView() { logRelease("CountInputView"); }

void CountInputView::setupViews() {
    const auto& look = UIConfig::shared();
    setClipsToBounds(true);
    // Only the upper corners show rounded: the sheet runs 12 points below the clipped bottom.
    bgView_->setBackgroundColor(look.colors.grayscale.white);
    bgView_->layer().setCornerRadius(12);
    addSubview(bgView_);
    bgView_->makeConstraints([](ConstraintMaker& make) {
        make.left().right().top().equalToSuperview();
        make.bottom().equalToSuperview().offset(12);
    });
    stackView_->setAxis(uikit::UILayoutAxis::vertical);
    stackView_->setDistribution(uikit::UIStackView::Distribution::fill);
    stackView_->setAlignment(uikit::UIStackView::Alignment::fill);
    addSubview(stackView_);
    stackView_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });

    lblTitle_->setText(LocalizationService::localized("products_card_countInput_title"));
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 16));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setTextAlignment(uikit::NSTextAlignment::center);
    stackView_->addArrangedSubview(wrapped(*lblTitle_, uikit::UIEdgeInsets{25, 20, 0, 20}));
    stackView_->addArrangedSubview(wrapped(*measureUnitsMenu_, uikit::UIEdgeInsets{12, 20, 0, 20}));
    stackView_->addArrangedSubview(wrapped(*tfInput_, uikit::UIEdgeInsets{16, 20, 30, 20}));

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
    if (!quantity) return;
    const int selected = measureUnitsMenu_->selectedIndex();
    Decimal result = *quantity;
    if (selected >= 0 && std::size_t(selected) < measureUnits_.size())
        result = result * measureUnits_[std::size_t(selected)].count;
    count_ = result;
    countRelay_.accept(count_);
}

void CountInputView::applyMeasureUnitChange() {
    const int selected = measureUnitsMenu_->selectedIndex();
    if (selected < 0 || std::size_t(selected) >= measureUnits_.size()) return;
    const auto& unit = measureUnits_[std::size_t(selected)];
    // A unit of no size cannot hold the quantity.
    if (unit.count.isNaN() || !(unit.count > Decimal(0))) return;
    Decimal value = count_ / unit.count;
    if (selected > 0) {
        value = value.rounded(0, Decimal::RoundingMode::up);
        count_ = value * unit.count;
    }
    countRelay_.accept(count_);
    tfInput_->tfInput()->setText(value > Decimal(0) ? value.toString() : std::string());
    textIsQuantity_ = true;
}

void CountInputView::reloadMeasureUnits() {
    std::vector<std::string> titles;
    titles.reserve(measureUnits_.size());
    for (const auto& unit : measureUnits_) titles.push_back(unit.shortTitle);
    measureUnitsMenu_->configure(std::move(titles));
}

rx::Observable<Decimal> CountInputView::confirmedCount() const {
    const std::weak_ptr<const CountInputView> weak = std::static_pointer_cast<const CountInputView>(shared_from_this());
    return uikit::tap(tfInput_->btnOk())
        .filter([weak](const rx::Unit&) {
            const auto view = weak.lock();
            return view && view->textIsQuantity_;
        })
        .withLatestFrom(countRelay_.asObservable());
}
