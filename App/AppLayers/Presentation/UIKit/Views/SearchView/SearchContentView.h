#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/Keyboard/KeyboardBottomInset.h"
#include "App/AppLayers/Presentation/UIKit/Views/SearchView/SearchInputView/SearchInputView.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/views/UIImageView.h"

// The body of the search screen: the search field, a picture, and the find button, shown while the field holds
// text, which rises above the keyboard.
class SearchContentView : public uikit::UIView {
public:
    struct Input {
        // A text for the field (the empty one too); none is ignored.
        rx::BehaviorRelay<std::optional<std::string>> name{std::nullopt};
    };
    struct Output {
        // A tap outside the field and the button.
        rx::PublishRelay<rx::Unit> tapOnView;
        // The field's text, as it stands, when the find button is tapped.
        rx::PublishRelay<std::string> findProduct;
    };

    static std::shared_ptr<SearchContentView> create(uikit::CGRect frame = {});

    const Output output{};
    const Input input;

    const std::shared_ptr<SearchInputView>& rivSearch() const { return rivSearch_; }
    const std::shared_ptr<uikit::UIImageView>& imgLogoItems() const { return imgLogoItems_; }
    const std::shared_ptr<CommonButton>& btnSearch() const { return btnSearch_; }

protected:
    explicit SearchContentView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();
    virtual void setupBindings();
    virtual void setupConstraints();
    void layoutSubviews() override;

private:
    // The button's bottom stands this far above the keyboard's top while the keyboard is up, and above the safe
    // area's bottom otherwise.
    static constexpr uikit::CGFloat bottomOffset = 24;

    std::shared_ptr<SearchInputView> rivSearch_ = SearchInputView::create();
    std::shared_ptr<uikit::UIImageView> imgLogoItems_ = uikit::UIImageView::create();
    std::shared_ptr<CommonButton> btnSearch_ = CommonButton::create(CommonButton::Style::solidRed);
    rx::DisposeBag bag_;
    std::unique_ptr<KeyboardBottomInset> btnSearchAboveKeyboard_;
};
