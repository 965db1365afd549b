/*
 * Exercises coordinators over real controller containers: their identity, the child list kept on a
 * responder, stack edits, presentation and tabs. Two small coordinators and one configurator-built
 * screen serve as fixtures. In the ownership test a close signal travels from the view model's
 * relay to the coordinator's finish relay, and from there to a subscriber that takes the
 * coordinator off the list, which releases it. Animations are switched off throughout, so stack
 * changes can be checked right after the call.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "App/Shell/Coordinator/CoordinatorKinds.h"
#include "App/Shell/Coordinator/ScreenModule.h"
#include "platform/core/Log.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/controllers/UIApplication.h"

namespace {

using uikit::UINavigationController;
using uikit::UIViewController;
using Controllers = std::vector<std::shared_ptr<UIViewController>>;

// A screen built the way every screen is: a configurator answering the controller and the module interface.
struct DetailModuleInput {
    rx::PublishRelay<std::string> title;
};
struct DetailModuleOutput {
    rx::PublishRelay<rx::Unit> close;
};
class DetailViewModel final : public ModuleProtocol<DetailModuleInput, DetailModuleOutput> {
public:
    // The constructor is protected, so std::make_shared could not reach it; the plain new inside a
    // member can.
    static std::shared_ptr<DetailViewModel> create() { return std::shared_ptr<DetailViewModel>(new DetailViewModel()); }

    const DetailModuleInput& moduleInput() const override { return input_; }
    const DetailModuleOutput& moduleOutput() const override { return output_; }

protected:
    DetailViewModel() = default;

private:
    DetailModuleInput input_;
    DetailModuleOutput output_;
};
struct DetailConfigurator {
    static ConfiguredModule<UIViewController, ModuleProtocol<DetailModuleInput, DetailModuleOutput>> configure() {
        return {UIViewController::create(), DetailViewModel::create()};
    }
};

// A feature coordinator: pushes the detail screen and finishes when it closes.
class DetailCoordinator final : public NavigationCoordinator {
public:
    static std::shared_ptr<DetailCoordinator> create(const std::shared_ptr<UINavigationController>& navigation) {
        return std::shared_ptr<DetailCoordinator>(new DetailCoordinator(navigation));
    }

    struct Output {
        rx::PublishRelay<rx::Unit> finish;
    };

    // The ownership test compares this log line to prove that the destructor ran, and ran once.
    ~DetailCoordinator() override { logRelease("DetailCoordinator"); }

    void start() override {
        auto [controller, module] = DetailConfigurator::configure();
        // The controller here is a plain one with no link to the view model, so this member keeps
        // the module and its close relay alive after start returns.
        module_ = module;
        // The handler holds the coordinator weakly. The coordinator owns the module, and so the
        // relay the handler hangs on; a strong capture would close that ring and the coordinator
        // would never be released.
        module->moduleOutput()
            .close.asObservable()
            .subscribe([weak = weakSelf<DetailCoordinator>()](const rx::Unit&) {
                // The locked pointer keeps the coordinator alive until accept returns, even when a
                // finish handler drops its last owner meanwhile.
                if (const auto self = weak.lock()) self->output.finish.accept(rx::Unit{});
            })
            .disposed(bag_);
        container()->pushViewController(controller, false);
    }

    // Lets whoever starts the flow tie a subscription on output to the coordinator's own lifetime.
    rx::DisposeBag& bag() { return bag_; }

    Output output;
    std::shared_ptr<ModuleProtocol<DetailModuleInput, DetailModuleOutput>> module_;

protected:
    using NavigationCoordinator::NavigationCoordinator;

private:
    rx::DisposeBag bag_;
};

// Adds nothing to the base class, for tests that need just the inherited behaviour; its name is
// also what the released-container message must show.
class OtherNavigationCoordinator final : public NavigationCoordinator {
public:
    static std::shared_ptr<OtherNavigationCoordinator> create(
        const std::shared_ptr<UINavigationController>& navigation) {
        return std::shared_ptr<OtherNavigationCoordinator>(new OtherNavigationCoordinator(navigation));
    }

protected:
    using NavigationCoordinator::NavigationCoordinator;
};

// Coordinators over containers that no window shows.
class CoordinatorTest : public ::testing::Test {
protected:
    // The stack starts with one controller, so the sizes expected below count this root as well.
    std::shared_ptr<UINavigationController> navigation = UINavigationController::withRoot(UIViewController::create());
    uikit::TestDriver driver;
};

// Coordinators over a container that a window shows.
class ShownCoordinatorTest : public CoordinatorTest {
protected:
    ShownCoordinatorTest() { render::testing::checkScreenAfterEachStep(driver); }
};

TEST_F(CoordinatorTest, IdentityIsTheHashAndNeedsTheSameContainerType) {
    const auto a = DetailCoordinator::create(navigation);
    const auto b = OtherNavigationCoordinator::create(navigation);
    const auto window = uikit::UIWindow::create();
    const auto onWindow = WindowCoordinator::create(window);

    EXPECT_TRUE(a->isEqual(*a));
    EXPECT_FALSE(a->isEqual(*b));  // same container, separate identities
    // The containers differ in type here, and the comparison must still compile and answer false.
    EXPECT_FALSE(a->isEqual(*onWindow));
    EXPECT_NE(a->hash(), b->hash());
    // Hashing a coordinator must agree with hashing its identity number, so that both land alike
    // in hashed containers.
    EXPECT_EQ(std::hash<Coordinator<UINavigationController>>()(*a), std::hash<std::int64_t>()(a->hash()));

    // A set drops duplicates, so a size of 1000 after 1000 insertions means no identity came up
    // twice.
    std::unordered_set<std::int64_t> identities;
    for (int i = 0; i < 1000; ++i) identities.insert(newCoordinatorIdentity());
    EXPECT_EQ(identities.size(), 1000u);
}

TEST_F(CoordinatorTest, ChildListsOwnTheirCoordinators) {
    std::weak_ptr<DetailCoordinator> weak;
    // Capturing has to begin before the coordinator can be released, or its line would be missed.
    platform::ScopedLogCapture log;
    {
        auto child = DetailCoordinator::create(navigation);
        weak = child;
        // No list exists before the first child is added; the result is then false rather than an
        // empty list.
        EXPECT_FALSE(childCoordinators(*navigation));
        addChildCoordinator(*navigation, child);
        // Adding does not filter duplicates: the same child twice gives two entries, as the size
        // check after the block confirms.
        addChildCoordinator(*navigation, child);
        // The subscription sits in the child's own bag, so capturing the child strongly would make
        // it own itself. The pointer from weak.lock() stays valid throughout the removal, because
        // the temporary lives until the full expression ends.
        child->output.finish.asObservable()
            .subscribe([nav = std::weak_ptr(navigation), weak](const rx::Unit&) {
                if (auto n = nav.lock()) removeChildCoordinator(*n, weak.lock().get());
            })
            .disposed(child->bag());
        child->start();
    }
    // The local pointer went with the block, so the list alone keeps the coordinator now. ASSERT
    // stops the test here, since the lines below dereference weak.lock().
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(childCoordinators(*navigation)->size(), 2u);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    // Closing the screen finishes the flow: both entries of the same coordinator go, and with them the coordinator.
    weak.lock()->module_->moduleOutput().close.accept(rx::Unit{});
    // The temporary owner in the statement above and the handler's locked pointer are both gone by
    // now, so a live object would mean that an entry or a cycle remained.
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(childCoordinators(*navigation)->empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"\U0001F480DetailCoordinator dead"});
}

TEST_F(CoordinatorTest, RemovingKeepsOrderAndIgnoresStrangers) {
    const auto a = OtherNavigationCoordinator::create(navigation);
    const auto b = OtherNavigationCoordinator::create(navigation);
    const auto c = OtherNavigationCoordinator::create(navigation);
    const auto stranger = OtherNavigationCoordinator::create(navigation);

    const auto bare = UIViewController::create();
    removeChildCoordinator(*bare, stranger.get());
    ASSERT_TRUE(childCoordinators(*bare));  // a responder without a list gets an empty one
    EXPECT_TRUE(childCoordinators(*bare)->empty());

    // The list goes from a, b, c through two removals that change nothing, null and stranger, to
    // a, c once b is taken out.
    for (const auto& child : {a, b, c}) addChildCoordinator(*navigation, child);
    removeChildCoordinator(*navigation, nullptr);
    removeChildCoordinator(*navigation, stranger.get());
    EXPECT_EQ(childCoordinators(*navigation)->size(), 3u);
    removeChildCoordinator(*navigation, b.get());
    const auto list = *childCoordinators(*navigation);
    // ASSERT guards the two index accesses below against a shorter list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], c);

    // A value of another kind under the key reads as absent; adding starts a new list.
    navigation->setAssociatedValue(nullptr, 1);
    EXPECT_EQ(childCoordinators(*navigation)->size(), 2u);
}

TEST_F(CoordinatorTest, ReleasedContainerStopsTheProgram) {
    auto gone = UINavigationController::withRoot(UIViewController::create());
    const auto coordinator = OtherNavigationCoordinator::create(gone);
    // Drops the last owner of the container; the coordinator does not keep it alive. The death
    // test runs the call in a child process, so this one carries on.
    gone.reset();
    EXPECT_DEATH(coordinator->popToRoot(false), "OtherNavigationCoordinator has no container");
}

TEST_F(CoordinatorTest, ReplaceLastAndPopToRoot) {
    const auto coordinator = OtherNavigationCoordinator::create(navigation);
    const auto root = navigation->viewControllers().front();
    const auto first = UIViewController::create();
    const auto second = UIViewController::create();

    // replaceLast(n, added) drops n controllers from the top and appends the added ones. From
    // root: dropping 1 gives first; dropping 0 gives first, second; dropping 2 gives root, first.
    coordinator->replaceLast(1, {first}, false);
    EXPECT_EQ(navigation->viewControllers(), Controllers{first});
    coordinator->replaceLast(0, {second}, false);
    EXPECT_EQ(navigation->viewControllers(), (Controllers{first, second}));
    coordinator->replaceLast(2, {root, first}, false);
    EXPECT_EQ(navigation->viewControllers(), (Controllers{root, first}));

    navigation->pushViewController(second, false);
    coordinator->popToRoot(false);
    EXPECT_EQ(navigation->viewControllers(), Controllers{root});

    // One controller is left, so asking to drop two is out of range, and that stops the program
    // instead of being cut down to one.
    EXPECT_DEATH(coordinator->replaceLast(2, {}, false), "Cannot replace the last 2 of 1 view controllers");
}

TEST_F(ShownCoordinatorTest, PresentAndDismissFollowThePresentation) {
    const auto window = uikit::UIWindow::create();
    // The fixture creates no window itself, so the test puts the container on screen before
    // presenting from it.
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    const auto coordinator = OtherNavigationCoordinator::create(navigation);

    bool called = false;
    coordinator->dismiss(false, [&] { called = true; });
    // Running until idle makes the check below mean that the completion is not coming, rather than
    // not yet.
    driver.runUntilIdle();
    EXPECT_FALSE(called);  // neither presents nor is presented

    const auto sheet = UIViewController::create();
    sheet->setModalPresentationStyle(UIViewController::ModalPresentationStyle::formSheet);
    // Without a style argument the controller keeps the one it already has, here formSheet.
    coordinator->present(sheet, std::nullopt, false);
    EXPECT_EQ(sheet->modalPresentationStyle(), UIViewController::ModalPresentationStyle::formSheet);
    EXPECT_EQ(navigation->presentedViewController(), sheet);

    // The flag is still false from the first dismissal, so true afterwards can come from this call
    // alone.
    coordinator->dismiss(false, [&] { called = true; });
    driver.runUntilIdle();
    EXPECT_TRUE(called);
    EXPECT_FALSE(navigation->presentedViewController());

    const auto cover = UIViewController::create();
    // A style passed in replaces the controller's own.
    coordinator->present(cover, UIViewController::ModalPresentationStyle::overFullScreen, false);
    EXPECT_EQ(cover->modalPresentationStyle(), UIViewController::ModalPresentationStyle::overFullScreen);
    coordinator->dismiss(false);
    driver.runUntilIdle();
    EXPECT_FALSE(navigation->presentedViewController());
}

TEST_F(CoordinatorTest, TabBarCoordinatorSetsTabs) {
    const auto tabs = uikit::UITabBarController::create();
    const auto coordinator = TabBarCoordinator::create(tabs);
    const Controllers controllers{UIViewController::create(), UIViewController::create()};
    coordinator->setViewControllers(controllers, false);
    EXPECT_EQ(tabs->viewControllers(), controllers);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
}

}  // namespace
