/*
 * Lays an icon and a wrapping title side by side and covers both with a button that has no title
 * or image of its own. Taps on that button pass through downloadRelay_ to the observers of
 * download(); the view itself loads nothing. setTitle() changes the label and the stored title and
 * leaves the tap wiring alone.
 */
#include "App/AppLayers/Presentation/UIKit/Views/CertificateView/CertificateView.h"

#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

std::shared_ptr<CertificateView> CertificateView::create(uikit::CGRect frame) {
    return built(new CertificateView(frame));
}

void CertificateView::setup() {
    const auto& look = UIConfig::shared();
    addSubview(stvContent_);
    // Added after the content so that it lies on top and receives the touches meant for the icon
    // and the title.
    addSubview(btnDownload_);
    stvContent_->addArrangedSubview(ivIcon_);
    // The fill alignment stretches the wrapper to the row's height, while the label inside keeps
    // its own height and stays vertically centred.
    stvContent_->addArrangedSubview(wrappedCenteredY(*lblTitle_));
    stvContent_->setAxis(uikit::UILayoutAxis::horizontal);
    stvContent_->setSpacing(14);
    stvContent_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContent_->setDistribution(uikit::UIStackView::Distribution::fill);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 14));
    lblTitle_->setTextColor(look.colors.grayscale.gray_333333);
    lblTitle_->setNumberOfLines(0);
    // Just below required: the fixed 50-point size wins over the image's own width.
    ivIcon_->setContentHuggingPriority(999, uikit::UILayoutAxis::horizontal);
    ivIcon_->setImage(R::image::icn_download().image());
    ivIcon_->setBackgroundColor(look.colors.blue.blue_F1F7FD);
    ivIcon_->setContentMode(uikit::UIViewContentMode::center);
    ivIcon_->makeConstraints([](ConstraintMaker& make) { make.size().equalTo(uikit::CGSize{50, 50}); });
    stvContent_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    btnDownload_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    uikit::whenRecognized(uikit::tapGesture(btnDownload_))
        .map([](const auto&) { return rx::Unit(); })
        .bind(downloadRelay_)
        .disposed(bag_);
}

void CertificateView::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    lblTitle_->setText(title_);
}
