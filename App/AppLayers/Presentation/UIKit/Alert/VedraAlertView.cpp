#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/Uppercased.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/Streams.h"

using uikit::UIButton;
using uikit::UIView;

std::string VedraAlertView::OkButtonType::title() const {
    if (const auto* custom = std::get_if<Custom>(&kind)) return custom->text;
    return uppercased(LocalizationService::localized(std::holds_alternative<Ok>(kind) ? "common_ok" : "common_yes"));
}

std::string VedraAlertView::CancelButtonType::title() const {
    if (const auto* custom = std::get_if<Custom>(&kind)) return custom->text;
    return uppercased(LocalizationService::localized("common_cancel"));
}

VedraAlertView::VedraAlertView(Configuration configuration)
    : UIView(uikit::CGRect{0, 0, 200, 200}), configuration_(std::move(configuration)) {
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{mainStack_, buttonStack_, lblTitle_,
                                                                           lblSubTitle_, btnOk_, btnCancel_})
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
}

std::shared_ptr<VedraAlertView> VedraAlertView::create(Configuration configuration) {
    auto view = std::make_shared<VedraAlertView>(std::move(configuration));
    view->setupViews();
    view->setupBindings();
    return view;
}

std::optional<VedraAlertView::RowInsets> VedraAlertView::rowInsets(const UIView& row) const {
    for (const auto& [view, insets] : rowInsets_)
        if (view == &row) return insets;
    return std::nullopt;
}

void VedraAlertView::appendRow(const std::shared_ptr<UIView>& content, RowInsets insets) {
    auto wrapper = std::make_shared<UIView>();
    wrapper->setTranslatesAutoresizingMaskIntoConstraints(false);
    wrapper->addSubview(content);
    rowInsets_.emplace_back(wrapper.get(), insets);
    mainStack_->addArrangedSubview(wrapper);
}

void VedraAlertView::setupViews() {
    const auto& look = UIConfig::shared();
    const auto alignment = configuration_.titleAlignment == TitleAlignment::left ? uikit::NSTextAlignment::left
                                                                                   : uikit::NSTextAlignment::center;
    setClipsToBounds(true);
    setBackgroundColor(look.colors.grayscale.white);

    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 19));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setNumberOfLines(0);
    lblTitle_->setTextAlignment(alignment);
    lblSubTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 17));
    lblSubTitle_->setTextColor(look.colors.grayscale.gray_333333);
    lblSubTitle_->setNumberOfLines(0);
    lblSubTitle_->setTextAlignment(alignment);
    const auto buttonFont = look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 16);
    btnCancel_->setTitleColor(look.colors.grayscale.gray_828282, UIButton::State::normal);
    btnCancel_->titleLabel()->setFont(buttonFont);
    btnOk_->setTitleColor(look.colors.red.main, UIButton::State::normal);
    btnOk_->titleLabel()->setFont(buttonFont);

    mainStack_->setAxis(uikit::UILayoutAxis::vertical);
    mainStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    mainStack_->setAlignment(uikit::UIStackView::Alignment::fill);
    addSubview(mainStack_);
    buttonStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    buttonStack_->setAlignment(uikit::UIStackView::Alignment::bottom);
    buttonStack_->setSpacing(buttonSpacing);

    if (configuration_.title) {
        lblTitle_->setText(configuration_.title);
        appendRow(lblTitle_, {20, 25, 0, 25});
    }
    if (configuration_.subTitle) {
        lblSubTitle_->setText(configuration_.subTitle);
        appendRow(lblSubTitle_, {configuration_.title ? 14.0 : 20.0, 25, 0, 25});
    }
    if (configuration_.contentView) {
        configuration_.contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
        appendRow(configuration_.contentView, {20, 25, 0, 25});
    }
    // The button row: the stack against the right edge (25 points in), at least 20 points from the left.
    auto buttonRow = std::make_shared<UIView>();
    buttonRow->setTranslatesAutoresizingMaskIntoConstraints(false);
    buttonRow->addSubview(buttonStack_);
    mainStack_->addArrangedSubview(buttonRow);

    if (configuration_.buttonCancel) {
        btnCancel_->setTitle(configuration_.buttonCancel->title(), UIButton::State::normal);
        btnCancel_->setFrame({0, 0, 0, buttonHeight});
        buttonStack_->addArrangedSubview(btnCancel_);
    }
    if (configuration_.buttonOk) {
        btnOk_->setTitle(configuration_.buttonOk->title(), UIButton::State::normal);
        btnOk_->setFrame({0, 0, 0, buttonHeight});
        buttonStack_->addArrangedSubview(btnOk_);
    }
}

void VedraAlertView::setupBindings() {
    input.enableOkButton.asObservable()
        .subscribe([button = std::weak_ptr(btnOk_)](bool enabled) {
            if (auto b = button.lock()) b->setEnabled(enabled);
        })
        .disposed(bag_);
    input.enableCancelButton.asObservable()
        .subscribe([button = std::weak_ptr(btnCancel_)](bool enabled) {
            if (auto b = button.lock()) b->setEnabled(enabled);
        })
        .disposed(bag_);
    uikit::tap(btnOk_).bind(output.didOk).disposed(bag_);
    uikit::tap(btnCancel_).bind(output.didCancel).disposed(bag_);
}
