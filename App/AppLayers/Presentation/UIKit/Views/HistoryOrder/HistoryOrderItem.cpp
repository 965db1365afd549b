/*
 * Builds the views and constraints of a block once in create, then fills them with content in each
 * configure. The heading is pinned to the top and the stack hangs under it down to the bottom
 * edge, so the block's height follows from its content and its owner needs to give only a width.
 * Each pair gets its own ItemView, whose two labels form the same kind of chain from top to
 * bottom.
 */
#include "App/AppLayers/Presentation/UIKit/Views/HistoryOrder/HistoryOrderItem.h"

#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

std::shared_ptr<HistoryOrderItem::ItemView> HistoryOrderItem::ItemView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<ItemView>(new ItemView(frame));
    view->setupViews();
    return view;
}

void HistoryOrderItem::ItemView::setupViews() {
    const auto& look = UIConfig::shared();
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 13));
    lblTitle_->setNumberOfLines(0);
    lblTitle_->setTextColor(look.colors.grayscale.gray_828282);
    lblValue_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 17));
    lblValue_->setTextColor(look.colors.grayscale.black_444444);
    lblValue_->setNumberOfLines(0);
    addSubview(lblTitle_);
    addSubview(lblValue_);
    lblTitle_->makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview();
        make.left().right().equalToSuperview().inset(20);
    });
    // A copy of the pointer is captured, so the closure needs no access to the view itself.
    const auto title = lblTitle_;
    // Closes the vertical chain: a row is as high as its title, 6 points and its value, and it
    // grows when either text wraps.
    lblValue_->makeConstraints([title](ConstraintMaker& make) {
        make.top().equalTo(title->bottomAnchor()).offset(6);
        make.left().right().equalToSuperview().inset(20);
        make.bottom().equalToSuperview();
    });
}

std::shared_ptr<HistoryOrderItem> HistoryOrderItem::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<HistoryOrderItem>(new HistoryOrderItem(frame));
    view->setupViews();
    return view;
}

void HistoryOrderItem::setupViews() {
    const auto& look = UIConfig::shared();
    itemsStack_->setAxis(uikit::UILayoutAxis::vertical);
    itemsStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    itemsStack_->setAlignment(uikit::UIStackView::Alignment::fill);
    itemsStack_->setSpacing(20);
    addSubview(itemsStack_);
    addSubview(lblTitle_);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 14));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setTextAlignment(uikit::NSTextAlignment::left);
    lblTitle_->makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview();
        make.left().right().equalToSuperview().inset(20);
    });
    const auto title = lblTitle_;
    // The stack runs to both side edges because each row insets its own labels by 20. Insetting it
    // here too would indent the values 40 points, out of line with the heading.
    itemsStack_->makeConstraints([title](ConstraintMaker& make) {
        make.top().equalTo(title->bottomAnchor()).offset(20);
        make.left().right().equalToSuperview();
        make.bottom().equalToSuperview().inset(20);
    });
}

void HistoryOrderItem::configure(const Item& item) {
    lblTitle_->setText(item.number);
    // Rows are appended below, so the earlier ones must go first; otherwise a block filled with
    // three pairs and then with one would show four.
    removeAllSubviews(*itemsStack_);
    for (const auto& pair : item.titleValues) {
        const auto row = ItemView::create();
        row->lblTitle()->setText(pair.title);
        row->lblValue()->setText(pair.value);
        itemsStack_->addArrangedSubview(row);
    }
    // Runs the pending layout now, so the new rows do not wait for the next layout pass.
    layoutIfNeeded();
}
