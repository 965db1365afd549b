/*
 * Lays out a collapsible section and switches it between open and closed by means of one
 * zero-height constraint on the content area. A tap runs toggle, which goes through setExpanded
 * for the state, icon and constraint, then notifies listeners. Calling setExpanded directly
 * changes the same things but emits no action and runs no callback. The title and content can be
 * replaced in either state.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoSectionView.h"

#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"

using uikit::ConstraintMaker;

std::shared_ptr<RequestInfoSectionView> RequestInfoSectionView::create(uikit::CGRect frame) {
    std::shared_ptr<RequestInfoSectionView> view(new RequestInfoSectionView(frame));
    view->setupViews();
    return view;
}

void RequestInfoSectionView::setupViews() {
    const auto& look = UIConfig::shared();
    addSubview(separator_);
    addSubview(titleRow_);
    addSubview(contentArea_);
    titleRow_->addSubview(lblTitle_);
    titleRow_->addSubview(ivDisclosure_);
    // Added last, so the button lies over the title and the icon and takes taps anywhere on the
    // row.
    titleRow_->addSubview(btnToggle_);
    contentArea_->setClipsToBounds(true);
    separator_->setBackgroundColor(look.colors.grayscale.gray_E6E6E6);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 19));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setNumberOfLines(0);
    ivDisclosure_->setContentMode(uikit::UIViewContentMode::center);
    ivDisclosure_->setImage(R::image::icn_disclosure_closed().image());

    separator_->makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview();
        make.left().right().equalToSuperview().inset(20);
        make.height().equalTo(1);
    });
    titleRow_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(separator_->bottomAnchor());
        make.left().right().equalToSuperview();
    });
    // The title ends 56 points from the right edge: 20 of margin, 24 of icon and 12 of gap. In a
    // row 320 wide it has 244 points before it wraps.
    lblTitle_->makeConstraints([this](ConstraintMaker& make) {
        make.top().bottom().equalToSuperview().inset(18);
        make.left().equalToSuperview().inset(20);
        make.right().equalTo(ivDisclosure_->leftAnchor()).offset(-12);
    });
    ivDisclosure_->makeConstraints([](ConstraintMaker& make) {
        make.centerY().equalToSuperview();
        make.right().equalToSuperview().inset(20);
        make.size().equalTo(24);
    });
    btnToggle_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    contentArea_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(titleRow_->bottomAnchor());
        make.left().right().bottom().equalToSuperview();
        // Kept so that setExpanded can switch it. It starts in force, which matches expanded_
        // being false at first.
        collapsedHeight_ = make.height().equalTo(0).constraint();
    });
    uikit::tap(btnToggle_)
        .subscribe([weakSelf = weak_from_this()](const rx::Unit&) {
            if (const auto self = std::static_pointer_cast<RequestInfoSectionView>(weakSelf.lock())) self->toggle();
        })
        .disposed(bag_);
}

void RequestInfoSectionView::setTitle(std::string title) {
    title_ = std::move(title);
    lblTitle_->setText(title_);
}

// Null empties the section. The open or closed state is left alone, so content set while closed
// stays without height until the section opens.
void RequestInfoSectionView::setContent(std::shared_ptr<uikit::UIView> content) {
    // Walks a copy, because removing a subview changes the list being read.
    for (const auto& subview : std::vector(contentArea_->subviews())) subview->removeFromSuperview();
    contentView_ = std::move(content);
    if (!contentView_) return;
    contentArea_->addSubview(contentView_);
    contentView_->makeConstraints([](ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        // Closed, the area is shorter than its content.
        make.bottom().equalToSuperview().priority(999);
    });
}

void RequestInfoSectionView::setExpanded(bool expanded) {
    expanded_ = expanded;
    ivDisclosure_->setImage((expanded_ ? R::image::icn_disclosure_opened() : R::image::icn_disclosure_closed()).image());
    if (!collapsedHeight_) return;
    // Open, the area takes its height from the content's bottom constraint; closed, the required
    // zero height outranks that constraint's 999.
    if (expanded_)
        collapsedHeight_->deactivate();
    else
        collapsedHeight_->activate();
}

// Listeners run after the constraint has changed, so `animate` can lay out the new height. From
// closed, a tap emits true, animates and calls onExpanded; the next tap emits false and just
// animates.
void RequestInfoSectionView::toggle() {
    setExpanded(!expanded_);
    action_.accept(expanded_);
    if (animate) animate();
    if (expanded_ && onExpanded) onExpanded();
}
