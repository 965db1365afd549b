/*
 * Builds the card's view tree in three passes: looks, then nesting, then layout. The header and
 * the scroll view are siblings; the scroll view holds one content view, and a vertical stack in it
 * carries the pictures, texts and button. The constraints refer to superviews, so they can be set
 * only after the views are nested. The texts and pictures are left for the controller to fill in.
 */
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "App/Shell/DI/DependencyProvider.h"

using uikit::ConstraintMaker;

std::shared_ptr<PromotionView> PromotionView::create(uikit::CGRect frame) {
    // A plain new, because the constructor is protected and std::make_shared could not reach it.
    std::shared_ptr<PromotionView> view(
        new PromotionView(frame, ContractInfoView::create(DependencyProvider::shared().container())));
    view->setupStyles();
    view->setupViews();
    view->setupConstraints();
    return view;
}

void PromotionView::setupStyles() {
    const auto& look = UIConfig::shared();
    setBackgroundColor(look.colors.grayscale.white);
    headerView_->setTopContent(contractView_);
    btnCatalog_->setTitle(LocalizationService::localized("promotion_PromotionInfo_buttonCatalog_title"),
                          uikit::UIControl::State::normal);
    // The toolkit has no text-size setting to follow: the labels keep the app's sizes.
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 17));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblDescription_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 15));
    lblDescription_->setTextColor(look.colors.grayscale.black_444444);
    for (const auto& label : {lblTitle_, lblDescription_}) {
        // Zero means no limit on lines, so long texts wrap and push the button down instead of
        // being cut.
        label->setNumberOfLines(0);
        label->setLineBreakMode(uikit::NSLineBreakMode::byWordWrapping);
    }
    stvContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContainer_->setSpacing(6);
}

void PromotionView::setupViews() {
    addSubview(svContainer_);
    // Added after the scroll view, so the header lies in front where the two overlap.
    addSubview(headerView_);
    svContainer_->addSubview(containerScrollView_);
    containerScrollView_->addSubview(stvContainer_);
    // The top inset of 26 and the stack's spacing of 6 put the button 32 below the description;
    // the 28 is left free beneath it.
    const auto buttonWrapper = wrappedAlignedBottom(*wrapped(*btnCatalog_, uikit::UIEdgeInsets{26, 0, 28, 0}));
    stvContainer_->addArrangedSubview(pvPromoImages_);
    stvContainer_->addArrangedSubview(lblTitle_);
    stvContainer_->addArrangedSubview(lblDescription_);
    stvContainer_->addArrangedSubview(buttonWrapper);
    // Replaces the common spacing of 6 after the title alone.
    stvContainer_->setCustomSpacing(10, *lblTitle_);
}

void PromotionView::setupConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        // Kept so that the header can later be given this constraint together with the scroll view
        // to follow.
        headerTop_ = make.top().equalToSuperview().constraint();
        make.left().right().equalTo(safeAreaLayoutGuide());
    });
    svContainer_->makeConstraints([this](ConstraintMaker& make) { make.edges().equalTo(safeAreaLayoutGuide()); });
    containerScrollView_->makeConstraints([this](ConstraintMaker& make) {
        make.edges().equalToSuperview();
        // The edges alone would let the content grow sideways; the fixed width leaves just
        // vertical scrolling and gives the labels a width to wrap at.
        make.width().equalTo(svContainer_);
    });
    stvContainer_->makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview().offset(6);
        make.left().right().equalToSuperview().inset(20);
        // Closes the chain from top to bottom, so the content's height, and with it the scrolling
        // range, follows the stack.
        make.bottom().equalToSuperview();
    });
    btnCatalog_->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(buttonHeight); });
}
