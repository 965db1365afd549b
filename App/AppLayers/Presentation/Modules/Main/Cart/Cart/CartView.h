#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/Views/ContractInfoView/ContractInfoView.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/text/UILabel.h"

// What the cart shows while it has no lines: a title, a hint and the way to the catalogue.
class CartEmptyView final : public CustomView {
public:
    static std::shared_ptr<CartEmptyView> create();

    const std::shared_ptr<uikit::UIStackView>& stvContainerEmptyCart() const { return stvContainerEmptyCart_; }
    const std::shared_ptr<uikit::UILabel>& lblTitleEmptyCart() const { return lblTitleEmptyCart_; }
    const std::shared_ptr<uikit::UILabel>& lblDescriptionEmptyCart() const { return lblDescriptionEmptyCart_; }
    const std::shared_ptr<CommonButton>& btnCatalog() const { return btnCatalog_; }

protected:
    CartEmptyView() : CustomView(uikit::CGRect{}) {}
    void setup() override;

private:
    std::shared_ptr<uikit::UIStackView> stvContainerEmptyCart_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblTitleEmptyCart_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblDescriptionEmptyCart_ = uikit::UILabel::create();
    std::shared_ptr<CommonButton> btnCatalog_ = CommonButton::create(CommonButton::Style::solidBlue);
};

// The cart screen's root view: the header with the contract strip, the list of lines and suggestions, and the
// bottom block with the total and the create-request button; the empty state takes the list's place.
class CartView final : public CustomView {
public:
    static constexpr uikit::CGFloat inset = 20;
    static constexpr uikit::CGFloat buttonHeight = 48;

    // The contract strip takes the global settings from the shared container.
    static std::shared_ptr<CartView> create();

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<ContractInfoView>& contractInfo() const { return contractInfo_; }
    // Never on screen: only the create-request button's internal view.
    const std::shared_ptr<uikit::UIView>& contentView() const { return contentView_; }
    const std::shared_ptr<CartEmptyView>& cartEmpty() const { return cartEmpty_; }
    const std::shared_ptr<uikit::UIStackView>& stvCartItemsView() const { return stvCartItemsView_; }
    const std::shared_ptr<uikit::UITableView>& tvProductItems() const { return tvProductItems_; }
    // The container of the total row, hidden without a total.
    const std::shared_ptr<uikit::UIView>& totalContainer() const { return totalContainer_; }
    const std::shared_ptr<uikit::UILabel>& lblTotalPrice() const { return lblTotalPrice_; }
    const std::shared_ptr<uikit::UILabel>& lblTotalAmount() const { return lblTotalAmount_; }
    const std::shared_ptr<CommonButton>& btnCreateRequest() const { return btnCreateRequest_; }
    const std::optional<uikit::Constraint>& headerTop() const { return headerTop_; }

protected:
    explicit CartView(std::shared_ptr<ContractInfoView> contractInfo)
        : CustomView(uikit::CGRect{}), contractInfo_(std::move(contractInfo)) {}
    void setup() override;

private:
    void setupViews();
    void setupConstraints();

    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    std::shared_ptr<ContractInfoView> contractInfo_;
    std::shared_ptr<uikit::UIView> contentView_ = uikit::UIView::create();
    std::shared_ptr<CartEmptyView> cartEmpty_ = CartEmptyView::create();
    std::shared_ptr<uikit::UIStackView> stvCartItemsView_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UITableView> tvProductItems_ = uikit::UITableView::create();
    std::shared_ptr<uikit::UIStackView> stvTotalPriceContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIView> totalContainer_;
    std::shared_ptr<uikit::UILabel> lblTotalPrice_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblTotalAmount_ = uikit::UILabel::create();
    std::shared_ptr<CommonButton> btnCreateRequest_ = CommonButton::create(CommonButton::Style::solidRed);
    std::optional<uikit::Constraint> headerTop_;
};
