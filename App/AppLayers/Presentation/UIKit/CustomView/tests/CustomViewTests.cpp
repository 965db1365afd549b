#include <gtest/gtest.h>

#include "App/AppLayers/Presentation/UIKit/CustomView/CustomView.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

// A view built in one step: its subviews are in place as soon as create() answers.
class Badge final : public CustomView {
public:
    static std::shared_ptr<Badge> create() { return built(new Badge()); }
    std::shared_ptr<uikit::UIView> dot = uikit::UIView::create();

protected:
    void setup() override {
        addSubview(dot);
        dot->makeConstraints([](uikit::ConstraintMaker& make) { make.edges().equalToSuperview().inset(2); });
    }

private:
    Badge() = default;
};

TEST(CustomViewTest, SetupRunsOnceTheViewIsOwned) {
    const auto badge = Badge::create();
    EXPECT_EQ(badge->subviews(), std::vector<std::shared_ptr<uikit::UIView>>{badge->dot});
    EXPECT_EQ(badge->dot->superview(), badge);
}

}  // namespace
