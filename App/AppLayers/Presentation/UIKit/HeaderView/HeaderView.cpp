#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"

#include <algorithm>

#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/lists/ScrollStreams.h"

using uikit::CGFloat;
using uikit::ConstraintMaker;
using uikit::UIView;

HeaderView::HeaderView(uikit::CGRect frame) : UIView(frame) {}

std::shared_ptr<HeaderView> HeaderView::create(uikit::CGRect frame) {
    auto header = std::shared_ptr<HeaderView>(new HeaderView(frame));
    header->setupViews();
    return header;
}

namespace {

// Lays the header out at once when it has its place in a screen: one not yet placed (outside a screen, or held at
// its empty frame until the screen constrains it) has no size to lay its rows out in, and every row would conflict.
void layOutWhereShown(HeaderView& header) {
    const bool placed = !header.translatesAutoresizingMaskIntoConstraints() || !header.bounds().isEmpty();
    if (header.superview() && placed) header.layoutIfNeeded();
}

}  // namespace

void HeaderView::setupViews() {
    const auto& look = UIConfig::shared();
    setBackgroundColor(look.colors.grayscale.white);
    verticalStack_->setAxis(uikit::UILayoutAxis::vertical);
    verticalStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    verticalStack_->setAlignment(uikit::UIStackView::Alignment::fill);
    rightContainer_->setAxis(uikit::UILayoutAxis::horizontal);
    rightContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    rightContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 24));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setTextAlignment(uikit::NSTextAlignment::left);
    lblTitle_->setNumberOfLines(0);
    topContainer_->setHidden(true);
    bottomContainer_->setHidden(true);

    // The background runs up under the status bar; the rows start at the safe-area top.
    addSubview(verticalStack_);
    verticalStack_->makeConstraints([this](ConstraintMaker& make) {
        stackTop_ = make.top().equalTo(safeAreaLayoutGuide()).constraint();
        make.left().right().bottom().equalToSuperview();
    });
    verticalStack_->addArrangedSubview(topContainer_);
    verticalStack_->addArrangedSubview(centralContainer_);
    verticalStack_->addArrangedSubview(bottomContainer_);

    centralContainer_->addSubview(btnBack_);
    centralContainer_->addSubview(rightContainer_);
    centralContainer_->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(centralHeight); });
    btnBack_->makeConstraints([](ConstraintMaker& make) { make.left().top().bottom().equalToSuperview(); });
    rightContainer_->makeConstraints([this](ConstraintMaker& make) {
        make.left().greaterThanOrEqualTo(btnBack_->rightAnchor());
        make.top().bottom().right().equalToSuperview();
    });
}

void HeaderView::didMoveToSuperview() {
    UIView::didMoveToSuperview();
    const auto parent = superview();
    if (!parent) return;
    // Pinned to the header's own safe area, the rows would stay put on screen while the header slides up: the
    // part of it above the screen's top adds to its safe-area inset.
    stackTop_.deactivate();
    verticalStack_->makeConstraints([this, &parent](ConstraintMaker& make) {
        stackTop_ = make.top().equalTo(parent->safeAreaLayoutGuide()).offset(headerOffset_).constraint();
    });
}

void HeaderView::setTopContent(std::shared_ptr<UIView> content) {
    topContent_ = std::move(content);
    removeAllSubviews(*topContainer_);
    if (!topContent_) {
        topContainer_->setHidden(true);
        return;
    }
    topContainer_->setHidden(false);
    topContainer_->addSubview(topContent_);
    topContent_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    layOutWhereShown(*this);
}

void HeaderView::setTitle(std::optional<HeaderViewTitle> title) {
    title_ = std::move(title);
    removeAllSubviews(*bottomContainer_);
    if (!title_) {
        bottomContainer_->setHidden(true);
        return;
    }
    bottomContainer_->setHidden(false);
    if (const auto* text = std::get_if<std::string>(&*title_)) {
        lblTitle_->setText(*text);
        bottomContainer_->addSubview(lblTitle_);
        lblTitle_->makeConstraints([](ConstraintMaker& make) {
            make.left().right().equalToSuperview().inset(20);
            make.top().bottom().equalToSuperview().inset(15);
        });
    } else {
        const auto& view = std::get<std::shared_ptr<UIView>>(*title_);
        bottomContainer_->addSubview(view);
        view->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    }
    layOutWhereShown(*this);
}


void HeaderView::setDisplayCentralContent(bool display) {
    displayCentralContent_ = display;
    centralContainer_->setHidden(!display);
}

void HeaderView::setRightButtons(std::optional<std::vector<std::shared_ptr<HeaderButton>>> buttons) {
    rightButtons_ = std::move(buttons);
    removeAllSubviews(*rightContainer_);
    if (!rightButtons_) return;
    for (const auto& button : *rightButtons_) rightContainer_->addArrangedSubview(button);
}

void HeaderView::setupBackButton(const std::shared_ptr<uikit::UIViewController>& viewController) {
    btnBack_->setAction([weak = std::weak_ptr(viewController)] {
        const auto controller = weak.lock();
        if (!controller) return;
        if (const auto navigation = controller->navigationController()) navigation->popViewController(true);
    });
    const auto navigation = viewController->navigationController();
    if (!navigation) {
        btnBack_->setTitle(std::nullopt);
        return;
    }
    if (const auto& gesture = navigation->interactivePopGestureRecognizer()) {
        gesture->setDelegate(std::dynamic_pointer_cast<uikit::UIGestureRecognizerDelegate>(navigation));
        gesture->setEnabled(true);
    }
    const auto& stack = navigation->viewControllers();
    const auto found = std::find(stack.begin(), stack.end(), viewController);
    if (found == stack.end() || found == stack.begin())
        btnBack_->setTitle(std::nullopt);
    else
        btnBack_->setTitle((*std::prev(found))->title());
}

void HeaderView::observeScroll(const std::shared_ptr<uikit::UIScrollView>& scrollView, uikit::Constraint headerTop) {
    headerTop_ = std::move(headerTop);
    // Another list has not had its inset set up yet.
    if (scrollView_.lock() != scrollView) needInitialInsetConfigure_ = true;
    scrollView_ = scrollView;
    rx::DisposeBag bag;
    uikit::contentOffset(scrollView)
        .subscribe([weak = weakAs<HeaderView>()](uikit::CGPoint offset) {
            if (const auto header = weak.lock()) header->followScrollOffset(offset.y);
        })
        .disposed(bag);
    offsetObserveBag_ = std::move(bag);
    setNeedsLayout();
}

CGFloat HeaderView::insetForList() const {
    // The safe area of the view the header is pinned to: the header's own shrinks while it slides up.
    const auto parent = superview();
    return bounds().size.height - (parent ? parent->safeAreaInsets().top : safeAreaInsets().top);
}

void HeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    const auto scrollView = scrollView_.lock();
    if (!superview() || !scrollView) return;
    auto inset = scrollView->contentInset();
    if (needInitialInsetConfigure_) {
        needInitialInsetConfigure_ = false;
        startInset_ = insetForList();
        contentOffset_ = -startInset_;
        inset.top = startInset_;
        scrollView->setContentInset(inset);
        scrollView->setContentOffset({scrollView->contentOffset().x, -startInset_}, false);
        return;
    }
    // Later passes (a new title, new buttons) follow the header's height and leave the list where the
    // customer scrolled it, unless it rested at its top.
    const CGFloat newInset = insetForList();
    if (newInset == startInset_) return;
    const bool atTop = scrollView->contentOffset().y <= -startInset_;
    startInset_ = newInset;
    inset.top = startInset_;
    if (atTop) contentOffset_ = -startInset_;
    scrollView->setContentInset(inset);
    if (atTop) scrollView->setContentOffset({scrollView->contentOffset().x, -startInset_}, false);
    // A hidden header that grew would show its new part over the list: it stays hidden at its new height.
    const CGFloat h = bounds().size.height;
    headerOffset_ = isHidden_ ? -h : std::max(headerOffset_, -h);
    placeHeader();
}

void HeaderView::followScrollOffset(CGFloat y) {
    if (needInitialInsetConfigure_ || !superview() || y < -startInset_) return;
    const CGFloat delta = y - contentOffset_;
    contentOffset_ = y;
    moveHeader(delta);
}

void HeaderView::moveHeader(CGFloat delta) {
    if (!superview() || !headerTop_) return;
    const CGFloat h = bounds().size.height;
    headerOffset_ = std::min(std::max(headerOffset_ - delta, -h), CGFloat(0));
    placeHeader();
}

void HeaderView::placeHeader() {
    const auto parent = superview();
    if (!parent || !headerTop_) return;
    const CGFloat h = bounds().size.height;
    isHidden_ = h > 0 && headerOffset_ <= -h;
    headerTop_->updateOffset(headerOffset_);
    stackTop_.updateOffset(headerOffset_);
    CGFloat alpha = 1;
    if (headerOffset_ < -2 * h / 3)
        alpha = 0;
    else if (headerOffset_ < -h / 3)
        alpha = 1 - (headerOffset_ + h / 3) / (-h / 3);
    verticalStack_->setAlpha(alpha);
    parent->layoutIfNeeded();
}
