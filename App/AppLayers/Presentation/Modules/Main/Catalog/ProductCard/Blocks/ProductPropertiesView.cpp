/*
 * Turns a list of title and value pairs into a vertical stack of rows. A new list, given directly
 * or through the binder, throws the old rows away and builds fresh ones, so no row is reused and a
 * reference to a row goes stale at the next update.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductPropertiesView.h"

#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

std::shared_ptr<ProductPropertiesView> ProductPropertiesView::create(uikit::CGRect frame) {
    return built(new ProductPropertiesView(frame));
}

void ProductPropertiesView::setup() {
    itemsStack_->setAxis(uikit::UILayoutAxis::vertical);
    itemsStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    itemsStack_->setAlignment(uikit::UIStackView::Alignment::fill);
    itemsStack_->setSpacing(20);
    addSubview(itemsStack_);
    itemsStack_->makeConstraints([](ConstraintMaker& make) {
        make.left().right().top().equalToSuperview();
        // The free space under the last row is part of the view's own height. Three rows of 40
        // points take 3 * 40 + 2 * 20 + 20 = 180 points.
        make.bottom().equalToSuperview().offset(-20);
    });
}

void ProductPropertiesView::setItems(const std::vector<Item>& items) {
    removeAllSubviews(*itemsStack_);
    for (const Item& item : items) itemsStack_->addArrangedSubview(ItemView::create(item));
    // Lays the new rows out at once, so that their sizes don't wait for the next layout pass.
    layoutIfNeeded();
}

rx::Binder<std::vector<ProductPropertiesView::Item>> ProductPropertiesView::itemsBinding() {
    // The binder gets a weak reference, so a stream bound to it doesn't keep the view alive.
    return rx::Binder<std::vector<Item>>(weakAs<ProductPropertiesView>(),
                                         [](ProductPropertiesView& view, const std::vector<Item>& items) {
                                             view.setItems(items);
                                         });
}

std::shared_ptr<ProductPropertiesView::ItemView> ProductPropertiesView::ItemView::create(const Item& item) {
    auto view = built(new ItemView());
    view->lblTitle_->setText(item.title);
    view->lblValue_->setText(item.value);
    return view;
}

void ProductPropertiesView::ItemView::setupViews() {
    const auto& look = UIConfig::shared();
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 14));
    lblTitle_->setTextColor(look.colors.grayscale.gray_828282);
    lblTitle_->setNumberOfLines(0);
    lblValue_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 16));
    lblValue_->setTextColor(look.colors.grayscale.black_231F20);
    lblValue_->setNumberOfLines(0);
    addSubview(lblTitle_);
    addSubview(lblValue_);
    lblTitle_->makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview();
        make.left().right().equalToSuperview().inset(20);
    });
    // The chain from the top edge through the title and the 6-point gap to the bottom edge has no
    // fixed height, so a row grows with its wrapped text. A 17-point title over a 20-point value
    // makes a row of 17 + 6 + 20 = 43 points.
    lblValue_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(lblTitle_->bottomAnchor()).offset(6);
        make.left().right().equalToSuperview().inset(20);
        make.bottom().equalToSuperview();
    });
}
