/*
 * Puts the property binders of several view classes through the same three checks: a value sent on
 * the main thread, one sent from another thread, and one sent to a view that is gone. binderCase
 * hides the view class and the value type behind plain functions, so one list serves all the
 * tests. Each case makes a fresh view, sends its value through the binder and asks the view
 * whether it shows it. Values from another thread are delivered only when the test runs the main
 * loop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/core/VirtualTime.h"
#include "platform/uikit/controls/Binders.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/views/UIImageView.h"

using namespace uikit;

namespace {

// One binder on a fresh view. Only the probe holds the view; the binder behind `send` holds it weakly.
struct Probe {
    // The sole strong reference to the view once make has returned. Resetting it destroys the
    // view, which the test of a gone view relies on.
    std::shared_ptr<UIView> view;
    // Sends the case's value through the binder.
    std::function<void()> send;
    // Whether the view shows the case's value.
    std::function<bool()> shows;
};

struct BinderCase {
    std::string name;
    // Builds a new view and binder at every call, so no test sees a value that another one has
    // set.
    std::function<Probe()> make;
};

// `binding(view)` is the binder under test; `shows(view)` answers whether the view now shows `value`.
template <class V, class Bind>
BinderCase binderCase(std::string name, Bind binding,
                      typename std::invoke_result_t<Bind&, const std::shared_ptr<V>&>::Element value,
                      std::function<bool(const V&)> shows) {
    // The value's type is taken from the binder's Element, so a string literal or a number
    // converts to what onNext expects. The outer function copies everything it needs, because it
    // runs long after the arguments are gone.
    return {std::move(name), [binding, value, shows] {
                auto view = V::create();
                const auto binder = binding(view);
                // The check holds the view weakly as well. A strong capture would keep the view
                // alive after the probe lets go, and the expiry check would fail.
                std::weak_ptr<V> weak = view;
                return Probe{view, [binder, value] { binder.onNext(value); }, [weak, shows] {
                                 const auto strong = weak.lock();
                                 return strong && shows(*strong);
                             }};
            }};
}

class BinderTest : public ::testing::Test {
protected:
    // Each value has to differ from what a fresh view shows, since the tests first expect it not
    // to be shown. That is why enabled is tested with false, and hidden and selected with true.
    static std::vector<BinderCase> cases() {
        const NSAttributedString bold("Итого", {.font = UIFont::systemFont(17, UIFont::Weight::bold)});
        const UIImage image(CGSize{24, 24}, 2);
        return {
            binderCase<UILabel>("label text", [](const auto& v) { return textBinding(v); }, "Привет",
                                [](const UILabel& l) { return l.text() == "Привет"; }),
            binderCase<UITextField>("field text", [](const auto& v) { return textBinding(v); }, "12,5",
                                    [](const UITextField& f) { return f.text() == "12,5"; }),
            binderCase<UILabel>("label attributed text", [](const auto& v) { return attributedTextBinding(v); }, bold,
                                [bold](const UILabel& l) { return l.attributedText() == bold; }),
            binderCase<UITextField>("field attributed text",
                                    [](const auto& v) { return attributedTextBinding(v); }, bold,
                                    [bold](const UITextField& f) { return f.attributedText() == bold; }),
            binderCase<UIView>("hidden", [](const auto& v) { return hiddenBinding(v); }, true,
                               [](const UIView& v) { return v.isHidden(); }),
            binderCase<UIView>("alpha", [](const auto& v) { return alphaBinding(v); }, 0.25,
                               [](const UIView& v) { return v.alpha() == 0.25; }),
            binderCase<UIButton>("enabled", [](const auto& v) { return enabledBinding(v); }, false,
                                 [](const UIButton& b) { return !b.isEnabled(); }),
            binderCase<UIButton>("selected", [](const auto& v) { return selectedBinding(v); }, true,
                                 [](const UIButton& b) { return b.isSelected(); }),
            binderCase<UIImageView>("image", [](const auto& v) { return imageBinding(v); }, image,
                                    [image](const UIImageView& v) { return v.image() == image; }),
            binderCase<UIActivityIndicatorView>("animating", [](const auto& v) { return animatingBinding(v); }, true,
                                                [](const UIActivityIndicatorView& v) { return v.isAnimating(); }),
        };
    }

    // Runs the main loop on demand, so a test decides when posted values arrive.
    platform::VirtualTime time;
};

TEST_F(BinderTest, AValueOnTheMainThreadSetsThePropertyAtOnce) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        const auto probe = c.make();
        // Without this check a binder that did nothing could pass on a value that the view shows
        // by default.
        ASSERT_FALSE(probe.shows());
        probe.send();
        EXPECT_TRUE(probe.shows());
    }
}

TEST_F(BinderTest, AValueFromAnotherThreadArrivesOnTheMainRunLoop) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        const auto probe = c.make();
        // Joining first means that the send is over before the view is read. The value can then
        // only be waiting for the main loop, so the two checks around runUntilIdle are not a race.
        std::thread(probe.send).join();
        EXPECT_FALSE(probe.shows()) << "set off the main thread";
        time.runUntilIdle();
        EXPECT_TRUE(probe.shows());
    }
}

// The sends here have no result to compare: they must simply return, and the loop must run the
// posted work, without touching the destroyed view.
TEST_F(BinderTest, AValueForAViewThatIsGoneIsDropped) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        auto probe = c.make();
        std::weak_ptr<UIView> weak = probe.view;
        // One value is posted while the view lives and runs after it is gone; the next comes after.
        std::thread(probe.send).join();
        // Has to come between the send and the loop's run, so that the posted value finds its view
        // gone on arrival.
        probe.view.reset();
        EXPECT_TRUE(weak.expired()) << "the binder holds its view weakly";
        time.runUntilIdle();
        // The view is now gone before the send, tried on the main thread, where a binder acts at
        // once, and on another one, where it posts.
        probe.send();
        std::thread(probe.send).join();
        time.runUntilIdle();
    }
}

}  // namespace
