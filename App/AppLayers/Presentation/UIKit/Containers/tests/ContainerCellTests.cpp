/*
 * Checks how the container cells pin their cargo, renew their subscriptions at reuse and answer
 * touches. A table cell lies inside a host view that logs the touches the cell passes on, so one
 * touch shows both the feedback on the cargo and the forwarding. Animations are read from the
 * running list, and time moves only when a test advances the driver.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Containers/ContainerCollectionReusableView.h"
#include "App/AppLayers/Presentation/UIKit/Containers/ContainerCollectionViewCell.h"
#include "App/AppLayers/Presentation/UIKit/Containers/ContainerTableViewCell.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/input/TouchSequence.h"

namespace {

using namespace std::chrono_literals;
using uikit::CGAffineTransform;
using uikit::CGRect;
using uikit::UIColor;
using uikit::UIEdgeInsets;
using Animation = ContainerTouchAnimation;

// A row's view as a screen would write one.
class RowView : public uikit::UIView {
public:
    // The container makes its cargo through `View::create()`, so a class without this function
    // cannot be hosted.
    static std::shared_ptr<RowView> create() { return std::shared_ptr<RowView>(new RowView()); }

protected:
    RowView() = default;
};

// Where the touches go that the cell passes on.
class TouchLog : public uikit::UIView {
public:
    // The handlers do not call the base class, so a touch ends here and each phase is logged once.
    explicit TouchLog(CGRect frame) : UIView(frame) {}
    std::vector<std::string> log;
    void touchesBegan(const uikit::UITouches&) override { log.push_back("began"); }
    void touchesEnded(const uikit::UITouches&) override { log.push_back("ended"); }
    void touchesCancelled(const uikit::UITouches&) override { log.push_back("cancelled"); }
};

using TableCell = ContainerTableViewCell<RowView>;

class ContainerCellTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(host);
        host->addSubview(cell);
        cell->setFrame({0, 0, screenWidth, 80});
        layout();
    }
    // Making the sequence already puts the finger down. The point lies 40 below the top of the
    // host, which starts at 100, and so in the middle of the 80 high cell.
    std::unique_ptr<uikit::TouchSequence> touch() {
        return std::make_unique<uikit::TouchSequence>(window, uikit::CGPoint{100, 140});
    }

    std::shared_ptr<TouchLog> host = std::make_shared<TouchLog>(CGRect{0, 100, screenWidth, 80});
    std::shared_ptr<TableCell> cell = TableCell::create(uikit::UITableViewCell::CellStyle::standard, "TableCell");
};

TEST_F(ContainerCellTest, CargoKeepsTheInsetsFromTheContentEdges) {
    struct Case {
        const char* name;
        UIEdgeInsets insets;
        CGRect frame;
    };
    // Insets are given as top, left, bottom, right. In "all four" the width loses 16 + 12 = 28 and
    // the height 8 + 4, which leaves 68.
    const Case cases[] = {
        {"zero", {0, 0, 0, 0}, {0, 0, screenWidth, 80}},
        {"sides", {0, 20, 0, 20}, {20, 0, screenWidth - 40, 80}},
        {"all four", {8, 16, 4, 12}, {16, 8, screenWidth - 28, 68}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One cell serves all cases, so each assignment also has to displace the insets of the
        // case before.
        cell->setContainerInsets(c.insets);
        layout();
        EXPECT_EQ(uikit::toString(cell->cargoView()->frame()), uikit::toString(c.frame));
        EXPECT_EQ(cell->cargoView()->superview(), cell->contentView());
    }
    EXPECT_EQ(cell->selectionStyle(), uikit::UITableViewCell::SelectionStyle::none);
}

TEST_F(ContainerCellTest, EveryAssignmentRemakesTheFourConstraints) {
    cell->setContainerInsets({0, 20, 0, 20});
    cell->setContainerInsets({4, 0, 4, 0});
    // Creation pins the cargo once and the two assignments twice more; constraints that were added
    // instead of remade would number 12.
    EXPECT_EQ(cell->cargoView()->constraints().size(), 4u);

    auto item = ContainerCollectionViewCell<RowView>::create(CGRect{0, 0, 180, 240});
    item->setContainerInsets({0, 10, 0, 10});
    item->setContainerInsets({0, 5, 0, 5});
    // The item is in no window, so the fixture's layout does not reach it and it is laid out
    // directly.
    item->layoutIfNeeded();
    EXPECT_EQ(item->cargoView()->constraints().size(), 4u);
    EXPECT_EQ(item->cargoView()->superview(), item->contentView());
    // Just the last insets count: 180 - 5 - 5 = 170.
    EXPECT_EQ(uikit::toString(item->cargoView()->frame()), uikit::toString(CGRect{5, 0, 170, 240}));

    auto supplementary = ContainerCollectionReusableView<RowView>::create(CGRect{0, 0, 390, 40});
    supplementary->setContainerInsets({0, 20, 0, 20});
    supplementary->layoutIfNeeded();
    EXPECT_EQ(supplementary->cargoView()->superview(), supplementary);
    EXPECT_EQ(uikit::toString(supplementary->cargoView()->frame()), uikit::toString(CGRect{20, 0, 350, 40}));
}

TEST_F(ContainerCellTest, ReuseEndsTheSubscriptionsOfThePreviousUse) {
    rx::PublishRelay<int> taps;
    std::vector<int> received;
    taps.asObservable().subscribe([&received](int value) { received.push_back(value); }).disposed(cell->disposeBag());
    taps.accept(1);
    const auto cargo = cell->cargoView();
    cell->setContainerInsets({0, 20, 0, 20});
    // Reuse replaces the bag, which ends the subscription, so the 2 sent next is not received. The
    // cargo object and the insets belong to the container and survive.
    cell->prepareForReuse();
    taps.accept(2);
    EXPECT_EQ(received, std::vector<int>{1});
    EXPECT_EQ(cell->cargoView(), cargo);
    EXPECT_DOUBLE_EQ(cell->containerInsets().left, 20);
    EXPECT_DOUBLE_EQ(cell->containerInsets().right, 20);
}

TEST_F(ContainerCellTest, TouchFeedbackPressesAndReleasesTheCargo) {
    const auto scaled = CGAffineTransform::scale(0.96, 0.96);
    const UIColor rowColor = UIColor::white();
    struct Case {
        const char* name;
        Animation animation;
        std::optional<UIColor> background;
        bool cancelled;
        CGAffineTransform pressedTransform;
        double pressedAlpha;
        std::optional<UIColor> pressedBackground;
        std::optional<UIColor> releasedBackground;
    };
    // Each row pairs the look at the end of the press with the look after the release. Without a
    // colour of its own the cargo ends as clear, not as unset, since the release falls back to
    // clear.
    const Case cases[] = {
        {"press", Animation::press, rowColor, false, scaled, 1, rowColor, rowColor},
        {"press cancelled", Animation::press, rowColor, true, scaled, 1, rowColor, rowColor},
        {"highlight", Animation::highlight, rowColor, false, {}, 1, UIColor::lightGray(), rowColor},
        {"highlight without a colour", Animation::highlight, std::nullopt, false, {}, 1, UIColor::lightGray(),
         UIColor::clear()},
        {"highlight cancelled", Animation::highlight, rowColor, true, {}, 1, UIColor::lightGray(), rowColor},
        {"opacity press", Animation::opacityPress, rowColor, false, scaled, 0.5, rowColor, rowColor},
        {"opacity", Animation::opacity, rowColor, true, {}, 0.5, rowColor, rowColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& cargo = cell->cargoView();
        // The cell is shared by all cases, so the starting colour and animation are set anew; the
        // previous case has run its release to the end by then.
        cargo->setBackgroundColor(c.background);
        cell->setTouchAnimation(c.animation);
        host->log.clear();

        auto finger = touch();
        ASSERT_EQ(uikit::UIView::runningAnimations().size(), 1u);
        EXPECT_DOUBLE_EQ(uikit::UIView::runningAnimations().front().duration, 0.15);
        EXPECT_DOUBLE_EQ(uikit::UIView::runningAnimations().front().delay, 0);
        // Exactly the length of the press, so the final values are compared and not ones on the
        // way.
        driver.advance(150ms);
        EXPECT_EQ(cargo->transform(), c.pressedTransform);
        EXPECT_DOUBLE_EQ(cargo->alpha(), c.pressedAlpha);
        EXPECT_EQ(cargo->backgroundColor(), c.pressedBackground);

        c.cancelled ? finger->cancel() : finger->end();
        ASSERT_EQ(uikit::UIView::runningAnimations().size(), 1u);
        EXPECT_DOUBLE_EQ(uikit::UIView::runningAnimations().front().delay, 0.15);
        // The 150 ms delay plus the 150 ms release.
        driver.advance(300ms);
        EXPECT_TRUE(cargo->transform().isIdentity());
        EXPECT_DOUBLE_EQ(cargo->alpha(), 1);
        EXPECT_EQ(cargo->backgroundColor(), c.releasedBackground);
        // Feedback does not consume the touch: the host sees the beginning and the matching end or
        // cancellation.
        EXPECT_EQ(host->log, (std::vector<std::string>{"began", c.cancelled ? "cancelled" : "ended"}));
    }
}

// A new cell has no touch animation set, so neither the press nor the release starts one, while
// the touches still travel on to the host.
TEST_F(ContainerCellTest, WithoutFeedbackTouchesPassUnchanged) {
    cell->cargoView()->setBackgroundColor(UIColor::white());
    auto finger = touch();
    finger->end();
    EXPECT_TRUE(uikit::UIView::runningAnimations().empty());
    EXPECT_EQ(host->log, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(cell->cargoView()->backgroundColor(), UIColor::white());
}

TEST_F(ContainerCellTest, CollectionItemStoresFeedbackButIgnoresTouches) {
    auto item = ContainerCollectionViewCell<RowView>::create(CGRect{0, 0, 180, 80});
    // Added after the table cell and over the same spot, so the item is on top and takes the touch
    // at (100, 40) in its own coordinates.
    host->addSubview(item);
    item->setTouchAnimation(Animation::press);
    auto finger = touch();
    finger->end();
    EXPECT_TRUE(uikit::UIView::runningAnimations().empty());
    // The setting is stored all the same; the collection item's base is built with feedback off,
    // so its touch handlers never read it.
    EXPECT_EQ(item->touchAnimation(), Animation::press);
    EXPECT_TRUE(item->cargoView()->transform().isIdentity());
}

}  // namespace
