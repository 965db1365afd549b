/*
 * Opens and closes a block by changing one height constraint. A touch on the row's button runs
 * tapAction, which flips the state, swaps the icon, sets the height of the content container and
 * then tells the relay and the two callbacks. Closing doesn't hide or remove the content, it only
 * clips it. setup() has to run before the first toggle, because it creates the constraint that the
 * toggle changes.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductPropertiesContainer.h"

#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"

using uikit::ConstraintMaker;

std::shared_ptr<ProductPropertiesContainer> ProductPropertiesContainer::create(uikit::CGRect frame) {
    return built(new ProductPropertiesContainer(frame));
}

void ProductPropertiesContainer::setup() {
    const auto& look = UIConfig::shared();
    // In a closed block the content keeps its full height and hangs out of its zero-height
    // container. Clipping stops it from drawing over whatever lies below.
    setClipsToBounds(true);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 16));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setNumberOfLines(1);
    bottomSeparator_->setBackgroundColor(look.colors.grayscale.gray_DEDEDE);
    updateIcon();

    addSubview(lblTitle_);
    addSubview(ivIcon_);
    addSubview(contentContainer_);
    addSubview(bottomSeparator_);
    // Added last, so that it lies over the title and the icon and takes the touches on the whole
    // row.
    addSubview(btnSelect_);

    lblTitle_->makeConstraints([](ConstraintMaker& make) {
        make.left().equalToSuperview().offset(20);
        make.right().equalToSuperview().offset(-45);
        make.top().equalToSuperview().offset(18);
    });
    ivIcon_->makeConstraints([](ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-17);
        make.top().equalToSuperview().offset(24);
    });
    contentContainer_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().equalToSuperview();
        make.top().equalToSuperview().offset(titleRowHeight);
        // Together with the bottom tie below, this constraint decides the height of the block: 52
        // points when closed, 52 + 130 = 182 when open on content 130 points tall.
        contentContainerHeight_ = make.height().equalTo(0).constraint();
        make.bottom().equalToSuperview();
    });
    bottomSeparator_->makeConstraints([](ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(1);
    });
    btnSelect_->makeConstraints([](ConstraintMaker& make) {
        make.left().right().top().equalToSuperview();
        make.height().equalTo(titleRowHeight);
    });
    // On touch down, so that dragging off the row never takes the toggle back.
    uikit::controlEvent(btnSelect_, uikit::UIControl::Event::touchDown)
        .subscribe([weakSelf = weakAs<ProductPropertiesContainer>()](rx::Unit) {
            // The view owns bag_, which holds this subscription, so a strong capture would make a
            // cycle and the view would never be freed.
            if (const auto self = weakSelf.lock()) self->tapAction();
        })
        .disposed(bag_);
}

void ProductPropertiesContainer::setTitle(std::string title) {
    title_ = std::move(title);
    lblTitle_->setText(title_);
}

void ProductPropertiesContainer::setContentView(std::shared_ptr<uikit::UIView> view) {
    contentView_ = std::move(view);
    setContent(contentView_);
}

void ProductPropertiesContainer::setContent(const std::shared_ptr<uikit::UIView>& view) {
    removeAllSubviews(*contentContainer_);
    if (!view) return;
    contentContainer_->addSubview(view);
    // No bottom: the content keeps its own height, which the opening measures.
    view->makeConstraints([](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
}

void ProductPropertiesContainer::tapAction() {
    expanded_ = !expanded_;
    updateIcon();
    updateContentHeight(expanded_);
    actionRelay_.accept(expanded_);
    // The new height is already set here, so the owner's layout pass works with it. The check is
    // needed because calling an empty std::function throws.
    if (animate_) animate_();
    if (expanded_ && onExpanded_) onExpanded_();
}

void ProductPropertiesContainer::updateContentHeight(bool expanded) {
    if (expanded && contentView_) {
        // Brings the bounds up to date before they are read; otherwise content changed while the
        // block was closed could be opened at its former height.
        contentView_->layoutIfNeeded();
        contentContainerHeight_->updateOffset(contentView_->bounds().size.height);
    } else {
        contentContainerHeight_->updateOffset(0);
    }
    contentContainer_->layoutIfNeeded();
}

void ProductPropertiesContainer::updateIcon() {
    ivIcon_->setImage(expanded_ ? R::image::icn_disclosure_opened().image() : R::image::icn_disclosure_closed().image());
}
