/*
 * Checks the certificate row's geometry, its tap stream and its look. The fixture pins the row 20
 * points from the window's top and sides and counts download events, so tests set a title, lay out
 * and then measure or tap.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Presentation/UIKit/Views/CertificateView/CertificateView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

class CertificateViewTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(row);
        row->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().equalToSuperview().offset(20);
            make.left().right().equalToSuperview().inset(20);
        });
        row->download().subscribe([this](const rx::Unit&) { ++downloads; }).disposed(bag);
    }

    // Made together with the fixture, so it already exists when SetUp() adds it to the window.
    std::shared_ptr<CertificateView> row = CertificateView::create();
    int downloads = 0;
    rx::DisposeBag bag;
};

TEST_F(CertificateViewTest, LongTitleWrapsBesideTheFixedIcon) {
    row->setTitle("Сертификат соответствия ГОСТ 31108-2016 на цемент общестроительный, действителен до 2026 года");
    layout();
    EXPECT_EQ(row->ivIcon()->frame().size, (uikit::CGSize{50, 50}));
    EXPECT_EQ(row->ivIcon()->backgroundColor(), UIConfig::shared().colors.blue.blue_F1F7FD);
    EXPECT_GT(row->lblTitle()->frame().height(), 20) << "several lines";
    // The label sits in a centring wrapper, so its own frame is relative to that; converting gives
    // positions within the row.
    const auto title = row->lblTitle()->convert(row->lblTitle()->bounds(), row.get());
    EXPECT_NEAR(title.midY(), row->bounds().height() / 2, 0.5);
    // The title starts after the icon's 50 points and the stack's spacing of 14, at x = 64.
    EXPECT_EQ(title.minX(), 50 + 14);
    row->setTitle(std::nullopt);
    EXPECT_FALSE(row->lblTitle()->text());
}

TEST_F(CertificateViewTest, EveryTapAnywhereAsksForTheDocument) {
    row->setTitle("Паспорт качества");
    layout();
    driver.tap(row->ivIcon());
    driver.tap(row->lblTitle());
    driver.tap(row);
    // One event for each of the three taps: the covering button catches them whichever view is
    // aimed at.
    EXPECT_EQ(downloads, 3);
}

TEST_F(CertificateViewTest, Screenshot) {
    window->setFrame({0, 0, screenWidth, 160});
    row->setTitle("Паспорт качества");
    const auto second = CertificateView::create();
    second->setTitle("Сертификат соответствия ГОСТ 31108-2016 на цемент общестроительный, действителен до 2026 года");
    window->addSubview(second);
    // A local copy lets the lambda capture the row without capturing the fixture.
    const auto first = row;
    second->makeConstraints([first](uikit::ConstraintMaker& make) {
        make.top().equalTo(first->bottomAnchor()).offset(20);
        make.left().right().equalToSuperview().inset(20);
    });
    EXPECT_SCREENSHOT(*window, "certificates", 2);
}

}  // namespace
