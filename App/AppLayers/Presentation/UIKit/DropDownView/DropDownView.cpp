/*
 * Wires a title, an arrow and a picker wheel together through streams. The list and the current
 * index come in through `input`, set the wheel, the title and the pending choice `selectedIndex_`,
 * and the wheel in turn updates the title and the pending choice and reports through `output`.
 * Being first responder is the open state, and togglePicker() is the path by which Done, Cancel,
 * the veil, Escape and the view's own button open or close it. A screen must send the items before
 * the index, because a new list clears the pending choice and the title changes only when an index
 * arrives.
 */
#include "App/AppLayers/Presentation/UIKit/DropDownView/DropDownView.h"

#include <numbers>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controllers/UIBarButtonItem.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;
using Items = std::vector<std::string>;

namespace {

// An index outside the list gives an empty string, not a failure: with three titles, 2 gives the
// third, while 3 and -1 give "".
std::string titleAt(int index, const Items& items) {
    return index >= 0 && std::size_t(index) < items.size() ? items[std::size_t(index)] : std::string();
}

// The veil behind the open wheel. It lies over the whole screen but not over the drop-down itself, whose second
// tap confirms the choice rather than cancelling it.
class DismissVeil final : public uikit::UIView {
public:
    static std::shared_ptr<DismissVeil> create(const std::shared_ptr<DropDownView>& dropDown) {
        return std::shared_ptr<DismissVeil>(new DismissVeil(dropDown));
    }

    // Points over the drop-down are refused so that they reach its button below the veil. The
    // drop-down's bounds are converted to the veil's coordinates first, as the two have different
    // superviews. If the drop-down is gone or out of the window, the veil takes its whole area.
    bool pointInside(uikit::CGPoint point) const override {
        if (!UIView::pointInside(point)) return false;
        const auto dropDown = dropDown_.lock();
        return !dropDown || !dropDown->window() || !dropDown->convert(dropDown->bounds(), this).contains(point);
    }

private:
    explicit DismissVeil(const std::shared_ptr<DropDownView>& dropDown) : UIView(uikit::CGRect{}), dropDown_(dropDown) {}

    // Weak, because the drop-down owns the veil; a strong pointer back would keep both alive for
    // good.
    std::weak_ptr<DropDownView> dropDown_;
};

}  // namespace

DropDownView::DropDownView(uikit::CGRect frame)
    : UIView(frame), ivIcon_(uikit::UIImageView::create(R::image::icn_dropDown().image())) {}

// The order matters: the veil needs an owned drop-down to refer to, and setupViews() styles the
// veil and takes weak references to the view, so neither can happen in the constructor.
std::shared_ptr<DropDownView> DropDownView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<DropDownView>(new DropDownView(frame));
    view->backgroundDismissView_ = DismissVeil::create(view);
    view->setupViews();
    return view;
}

void DropDownView::setupDismissView() {
    backgroundDismissView_->setBackgroundColor(uikit::UIColor::black());
    backgroundDismissView_->setAlpha(0.1);
    // Escape is Cancel; the veil is in the window only while the wheel is open.
    backgroundDismissView_->setAccessibilityEscapeAction([weak = weakAs<DropDownView>()] {
        // The check keeps Escape from opening the wheel, since togglePicker() opens a view that is
        // closed.
        if (const auto view = weak.lock(); view && view->isFirstResponder()) view->onCancelPicker();
    });
    uikit::whenRecognized(uikit::tapGesture(backgroundDismissView_))
        .subscribe([weak = weakAs<DropDownView>()](const auto&) {
            const auto view = weak.lock();
            if (!view) return;
            view->togglePicker(true);
            view->backgroundDismissView_->removeFromSuperview();
        })
        .disposed(bag_);
}

void DropDownView::setupViews() {
    setupDismissView();
    const auto& look = UIConfig::shared();
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 15));
    lblTitle_->setTextColor(look.colors.grayscale.gray_333333);
    lblTitle_->setNumberOfLines(1);

    const auto weak = weakAs<DropDownView>();
    auto cancel = uikit::UIBarButtonItem::create(
        LocalizationService::localized("sort_pickerView_cancel_button_title"), uikit::UIBarButtonItem::Style::plain);
    cancel->setTarget(weak.lock(), &DropDownView::onCancelPicker);
    auto done = uikit::UIBarButtonItem::create(
        LocalizationService::localized("sort_pickerView_done_button_title"), uikit::UIBarButtonItem::Style::done);
    done->setTarget(weak.lock(), &DropDownView::onDonePicker);
    // The flexible space pushes Cancel and Done to opposite ends; it also takes index 1, so Done
    // is item 2.
    toolBar_->setItems({cancel, uikit::UIBarButtonItem::create(uikit::UIBarButtonItem::SystemItem::flexibleSpace),
                        done},
                       false);
    toolBar_->setUserInteractionEnabled(true);

    addSubview(lblTitle_);
    addSubview(ivIcon_);
    addSubview(btnAction_);

    const auto items = input.items.asObservable();
    const auto chosen = input.selectedIndex.asObservable();
    items.subscribe([weak](const Items& titles) {
             if (const auto view = weak.lock()) view->pvPicker_->setTitles(titles);
         })
        .disposed(bag_);
    // An index with no row leaves the wheel where it is, though the title and the pending choice
    // below still follow it. With three rows, 7 keeps the wheel still, empties the title and
    // becomes the pending choice.
    chosen.subscribe([weak](int index) {
              const auto view = weak.lock();
              if (view && index >= 0 && std::size_t(index) < view->pvPicker_->numberOfRows())
                  view->pvPicker_->selectRow(index, 0, false);
          })
        .disposed(bag_);
    // Only an index triggers this; the list is merely looked up. A new list alone therefore leaves
    // the old title standing, and an index sent before the first list sets none.
    chosen.withLatestFrom(items, titleAt)
        .subscribe([weak](const std::string& title) {
            if (const auto view = weak.lock()) view->lblTitle_->setText(title);
        })
        .disposed(bag_);
    chosen.map([](int index) { return std::optional<int>(index); }).bind(selectedIndex_).disposed(bag_);
    // The pending choice is set last, so for one turn of the wheel `output.index` fires before
    // `output.item`, which hangs on `selectedIndex_`. `input.selectedIndex` is not touched, which
    // is what lets Cancel find the screen's choice again.
    uikit::selectedRows(pvPicker_)
        .withLatestFrom(items, [](int row, const Items& titles) { return std::make_pair(row, titleAt(row, titles)); })
        .subscribe([weak](const std::pair<int, std::string>& stopped) {
            const auto view = weak.lock();
            if (!view) return;
            view->lblTitle_->setText(stopped.second);
            view->output.index.accept(stopped.first);
            view->selectedIndex_.accept(stopped.first);
        })
        .disposed(bag_);
    items.map([](const Items&) { return std::optional<int>(); }).bind(selectedIndex_).disposed(bag_);
    // The empty value left by a new list is dropped here, so `output.item` stays silent until an
    // index follows.
    selectedIndex_.asObservable().compactMap().withLatestFrom(items, titleAt).bind(output.item).disposed(bag_);

    lblTitle_->makeConstraints([](ConstraintMaker& make) {
        make.left().equalToSuperview();
        make.top().bottom().equalToSuperview().inset(10);
    });
    ivIcon_->makeConstraints([this](ConstraintMaker& make) {
        make.size().equalTo(uikit::CGSize{16, 16});
        make.centerY().equalToSuperview();
        make.right().equalToSuperview();
        // Title, gap and icon form a chain from edge to edge that gives the view its width: a
        // title 60 points wide makes it 60 + 4 + 16 = 80.
        make.left().equalTo(lblTitle_->rightAnchor()).offset(4);
    });
    // Added last and laid over everything, the button takes the taps meant for the title and the
    // arrow.
    btnAction_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    uikit::tap(btnAction_)
        .subscribe([weak](const rx::Unit&) {
            if (const auto view = weak.lock()) view->togglePicker(false);
        })
        .disposed(bag_);
}

void DropDownView::togglePicker(bool cancel) {
    if (isFirstResponder()) {
        if (cancel) {
            // Sending the same value again is not idle: it runs the `input.selectedIndex`
            // subscriptions, which put the wheel, the title and the pending choice back.
            // `output.item` fires once more as a result, `output.endSelected` does not.
            input.selectedIndex.accept(input.selectedIndex.value());
        } else {
            // Right after a new list nothing is pending: the screen's own choice stands.
            output.endSelected.accept(selectedIndex_.value().value_or(input.selectedIndex.value()));
        }
        resignFirstResponder();
        backgroundDismissView_->removeFromSuperview();
    } else {
        becomeFirstResponder();
        showDismissView();
    }
    // Read after the change, so the arrow shows the state actually reached, even if the view did
    // not become first responder.
    ivIcon_->setTransform(uikit::CGAffineTransform::rotation(isFirstResponder() ? std::numbers::pi : 0));
}

// Climbs to the topmost ancestor so that the veil covers the whole screen and not just the
// drop-down's parent. Without a superview there is nothing to cover. The constraints are remade
// because the veil is added afresh at each opening.
void DropDownView::showDismissView() {
    std::shared_ptr<uikit::UIView> top = superview();
    if (!top) return;
    while (auto parent = top->superview()) top = parent;
    top->addSubview(backgroundDismissView_);
    backgroundDismissView_->remakeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
}
