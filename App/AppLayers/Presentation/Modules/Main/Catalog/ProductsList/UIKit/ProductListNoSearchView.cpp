/*
 * Builds and feeds the block that stands in for the product list when a search finds nothing.
 * Creation goes through a factory that adds the subviews, styles them and then binds the inputs,
 * in that order, because the bindings deliver into views and a height constraint made earlier.
 * Recommended items flow from the input relay into the grid, whose height is then set from its
 * content, and a chosen row flows back out as the item's id. The search text is kept so that its
 * quote can be cut again when a layout changes the width.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/UIKit/ProductListNoSearchView.h"

#include "App/AppLayers/Presentation/Modules/Main/Catalog/ListScreens.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SingleSection.h"
#include "App/Common/Extensions/TextPlaceholders.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/text/NSRange.h"
#include "platform/uikit/text/TextMeasurement.h"

using uikit::ConstraintMaker;

namespace {

// The description's margins on either side.
constexpr uikit::CGFloat descriptionInset = 32;

// The label, the measuring in quoteFitting and the attributed text share this one font; if they
// differed, a quote measured as fitting could be drawn wider than its line.
uikit::UIFont descriptionFont() {
    return UIConfig::shared().fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 17);
}

// `text` as a quote no wider than `width` on one line: whole when it fits, else its longest start that fits with
// "…" after it.
std::string quoteFitting(const std::string& text, uikit::CGFloat width) {
    // With nothing to measure with, or no width yet, the text comes back whole. Before the first
    // layout a zero-width view passes 0 - 2 * 32 = -64 here.
    const auto measurer = uikit::textMeasurer();
    if (!measurer || width <= 0) return text;
    const auto widthOf = [&](const std::string& quote) {
        return measurer->measure(uikit::NSAttributedString(quote, {.font = descriptionFont()}), {.numberOfLines = 1})
            .width;
    };
    if (widthOf(text) <= width) return text;
    // Cutting goes by composed characters, not bytes: a letter or pictograph can take several
    // bytes in UTF-8, and a cut inside one would leave broken text.
    const auto characters = uikit::composedCharacters(text);
    // Spaces at the cut are dropped so that the ellipsis touches the last word: four characters of
    // "red brick" give "red…", not "red …".
    const auto cut = [&](std::size_t count) {
        std::string start;
        for (std::size_t i = 0; i < count; ++i) start += characters[i];
        while (!start.empty() && start.back() == ' ') start.pop_back();
        return start + "…";
    };
    // The longest start that fits, by halving: a start's width grows with its length.
    std::size_t fitting = 0, tooLong = characters.size();
    // `tooLong` is a count known not to fit: the whole text is already too wide, and more so with
    // "…". `fitting` fits, or is the untested 0. With 10 characters of which 6 fit, the middles
    // are 5 (fits), 7 (too long) and 6 (fits), and the loop stops at 6 and 7.
    while (tooLong - fitting > 1) {
        const std::size_t middle = fitting + (tooLong - fitting) / 2;
        (widthOf(cut(middle)) <= width ? fitting : tooLong) = middle;
    }
    // When not even one character fits, `fitting` is still 0 and the quote is "…" alone.
    return cut(fitting);
}

}  // namespace

ProductListNoSearchView::ProductListNoSearchView(uikit::CGRect frame)
    : UIView(frame),
      cvRecommendationCategories_(uikit::UICollectionView::create({0, 0, 320, 80}, itemsLayout_)),
      rxDataSource_(makeCollectionDataSource()) {}

// The setup runs here and not in the constructor because bindInput takes a weak pointer to the
// view, which needs a shared_ptr to own it first.
std::shared_ptr<ProductListNoSearchView> ProductListNoSearchView::create(uikit::CGRect frame) {
    std::shared_ptr<ProductListNoSearchView> view(new ProductListNoSearchView(frame));
    view->addSubviews();
    view->configureViews();
    view->bindInput();
    return view;
}

void ProductListNoSearchView::addSubviews() {
    addSubview(stvContent_);
    stvContent_->makeConstraints([](ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.bottom().lessThanOrEqualToSuperview();
    });
    stvContent_->addArrangedSubview(wrapped(*lblTitle_, uikit::UIEdgeInsets{165, 20, 0, 20}));
    stvContent_->addArrangedSubview(
        wrapped(*lblDescription_, uikit::UIEdgeInsets{0, descriptionInset, 0, descriptionInset}));
    stvContent_->addArrangedSubview(lblTitleRecommendation_);
    stvContent_->addArrangedSubview(cvRecommendationCategories_);
    // The height starts at 1 and is kept in `heightCV_` for updateCollectionHeight to change.
    // Priority 999 is just below required, so a required constraint wins over it when both cannot
    // hold.
    cvRecommendationCategories_->makeConstraints(
        [this](ConstraintMaker& make) { heightCV_ = make.height().equalTo(1).priority(999).constraint(); });
}

void ProductListNoSearchView::configureViews() {
    const auto& look = UIConfig::shared();
    stvContent_->setAxis(uikit::UILayoutAxis::vertical);
    stvContent_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContent_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContent_->setSpacing(24);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 24));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setText(LocalizationService::localized("search_noFindProduct_title"));
    lblTitle_->setNumberOfLines(0);
    lblTitle_->setTextAlignment(uikit::NSTextAlignment::center);
    lblTitle_->setContentHuggingPriority(1000, uikit::UILayoutAxis::vertical);
    lblDescription_->setFont(descriptionFont());
    lblDescription_->setTextColor(look.colors.grayscale.black_444444);
    lblDescription_->setText(LocalizationService::localized("search_noFindProduct_description"));
    lblDescription_->setNumberOfLines(0);
    lblDescription_->setTextAlignment(uikit::NSTextAlignment::center);
    lblTitleRecommendation_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 19));
    lblTitleRecommendation_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitleRecommendation_->setText(LocalizationService::localized("search_noFindProduct_recommendation_title"));
    lblTitleRecommendation_->setNumberOfLines(0);
    lblTitleRecommendation_->setTextAlignment(uikit::NSTextAlignment::center);
    cvRecommendationCategories_->setBackgroundColor(uikit::UIColor::clear());
    itemsLayout_->maxCellWidth = std::nullopt;
}

void ProductListNoSearchView::bindInput() {
    cvRecommendationCategories_->setDataSource(rxDataSource_);
    // The view owns `bag_`, which owns the subscriptions; a strong pointer captured in them would
    // form a cycle and the view would never be freed.
    const auto weakSelf = weakAs<ProductListNoSearchView>();
    input.recommendationItems.asObservable()
        .compactMap()
        .subscribe([weakSelf](const std::vector<RecommendationCell>& items) {
            const auto self = weakSelf.lock();
            if (!self) return;
            std::vector<std::shared_ptr<const BaseCellModel>> cells;
            for (const auto& item : items) cells.push_back(std::make_shared<const RecommendationCell>(item));
            // The sections go in before the height is updated, since the height is read from the
            // layout of the new cells.
            self->rxDataSource_->setSections(*self->cvRecommendationCategories_, makeSingleSection(cells));
            self->updateCollectionHeight();
        })
        .disposed(bag_);
    input.productSearch.asObservable()
        .compactMap()
        .bind(rx::Binder<std::string>(weakSelf, [](ProductListNoSearchView& view, const std::string& text) {
            view.showSearchText(text);
        }))
        .disposed(bag_);
    // This subscription has no compactMap, so it also sees nullopt and hides the title before any
    // items have arrived. It captures the label alone, which leaves the view's lifetime untouched.
    input.recommendationItems.asObservable()
        .subscribe([label = lblTitleRecommendation_](const std::optional<std::vector<RecommendationCell>>& items) {
            label->setHidden(!items || items->empty());
        })
        .disposed(bag_);
}

void ProductListNoSearchView::didSelectItem(uikit::UICollectionView&, uikit::IndexPath indexPath) {
    rx::Binder<int>(weakAs<ProductListNoSearchView>(), [](ProductListNoSearchView& view, int row) {
        view.selectItem(row);
    }).onNext(indexPath.row);
}

void ProductListNoSearchView::showSearchText(const std::string& text) {
    // Kept for layoutSubviews, which has to cut the full text again and cannot recover it from the
    // shortened quote.
    searchText_ = text;
    quoteSearchText();
}

void ProductListNoSearchView::quoteSearchText() {
    const auto& look = UIConfig::shared();
    // Needs `searchText_` to be set, as it is dereferenced below. The width is recorded even when
    // it is not usable yet: a later layout at 375 compares 311 with the recorded -64 and cuts the
    // quote again.
    quotedWidth_ = bounds().width() - 2 * descriptionInset;
    // The centring goes into the text's own paragraph style, which the label's alignment does not override.
    lblDescription_->setAttributedText(uikit::NSAttributedString(
        replacingPlaceholders(LocalizationService::localized("search_noFindProduct_description"),
                              quoteFitting(*searchText_, quotedWidth_)),
        uikit::NSAttributes{.font = descriptionFont(),
                            .foregroundColor = look.colors.grayscale.black_444444,
                            .paragraphStyle = uikit::NSParagraphStyle{.lineSpacing = 0,
                                                                      .lineHeightMultiple = 1.27,
                                                                      .alignment = uikit::NSTextAlignment::center}}));
    lblDescription_->setNumberOfLines(0);
    lblDescription_->setTextAlignment(uikit::NSTextAlignment::center);
}

// The quote is cut for the description's width, which a text that arrives before the first layout does not know.
void ProductListNoSearchView::layoutSubviews() {
    UIView::layoutSubviews();
    // The comparison limits the work to real changes of width; without it every layout pass would
    // set the text again, which can itself call for another layout.
    if (searchText_ && bounds().width() - 2 * descriptionInset != quotedWidth_) quoteSearchText();
}

void ProductListNoSearchView::updateCollectionHeight() {
    // The grid is laid out first so that the content size read next counts the cells just set, not
    // the former ones.
    cvRecommendationCategories_->layoutIfNeeded();
    const auto height = itemsLayout_->collectionViewContentSize().height;
    // An empty grid falls back to 1, the height it was created with.
    if (heightCV_) heightCV_->updateOffset(height > 0 ? height : 1);
    layoutIfNeeded();
}

void ProductListNoSearchView::selectItem(int row) {
    // The row is checked against the relay's current items, so a row that no longer exists, or a
    // tap while there are no items, sends nothing.
    const auto& items = input.recommendationItems.value();
    if (!items || row < 0 || std::size_t(row) >= items->size()) return;
    output.selectItem.accept((*items)[std::size_t(row)].model().id);
}
