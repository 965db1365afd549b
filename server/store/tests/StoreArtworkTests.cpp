#include <set>
#include <string>
#include <vector>

#include <QImage>
#include <QString>

#include "Corvel/API/APIParams/Promotion/PromotionListParams.h"
#include "server/store/Artwork.h"
#include "server/testing/StoreServerTest.h"

// The demo store's pictures as the app downloads them: real pictures of the sizes a shop serves, in the format
// their names say, drawn from the icon set.
namespace loopback::testing {
namespace {

class StoreArtworkTest : public StoreServerTest {
protected:
    void SetUp() override { signInAs(client); }

    // The picture at a path the store names, read as the app would decode it.
    QImage picture(const std::string& path) const {
        const auto file = server->store()->webFolder() / path.substr(1);
        return QImage(QString::fromStdString(file.string()));
    }
};

TEST_F(StoreArtworkTest, ProductsHaveSeveralDifferentPicturesOfTheirGroup) {
    const auto tops = await(client.categories.categories(std::optional<std::string>()));
    ASSERT_FALSE(tops.empty());
    const auto groups = await(client.categories.categories(std::optional<std::string>(tops[0].id)));
    ASSERT_FALSE(groups.empty());
    // The last group of a top holds products itself.
    const std::string group = groups.back().id;
    const auto products = await(client.products.getProducts({.type = "Product", .parentId = group}));
    ASSERT_FALSE(products.items.empty());
    for (const auto& shortProduct : products.items) {
        SCOPED_TRACE(shortProduct.id);
        const auto product = await(client.products.getProductInfo(shortProduct.id));
        ASSERT_TRUE(product.images);
        const auto& images = *product.images;
        EXPECT_GE(images.size(), 2u);
        EXPECT_EQ(std::set<std::string>(images.begin(), images.end()).size(), images.size());
        EXPECT_EQ(shortProduct.image, images.front());
        for (const auto& path : images) {
            SCOPED_TRACE(path);
            EXPECT_TRUE(path.starts_with("/images/products/" + group + "-")) << "a picture of its own group";
            EXPECT_TRUE(path.ends_with(".jpg"));
            const QImage image = picture(path);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(600, 600));
        }
    }
}

TEST_F(StoreArtworkTest, CategoriesAndPromotionsShownTogetherHaveDifferentPictures) {
    // The pictures a customer sees side by side: the tops, the groups of a top, the promotions' banners.
    std::vector<std::vector<std::string>> screens(1);
    for (const auto& top : await(client.categories.categories(std::optional<std::string>()))) {
        screens[0].push_back(top.image.value_or(""));
        auto& groups = screens.emplace_back();
        for (const auto& group : await(client.categories.categories(std::optional<std::string>(top.id))))
            groups.push_back(group.image.value_or(""));
    }
    auto& banners = screens.emplace_back();
    for (const auto& promotion : await(client.promotions.promotions({})).items) {
        banners.push_back(promotion.image.value_or(""));
        for (const auto& image : promotion.images.value_or(std::vector<std::string>{})) {
            if (image != promotion.image) banners.push_back(image);
        }
    }
    for (const auto& screen : screens) {
        std::set<std::string> looks;
        for (const auto& path : screen) {
            SCOPED_TRACE(path);
            ASSERT_FALSE(path.empty()) << "something without a picture";
            const QImage image = picture(path);
            ASSERT_FALSE(image.isNull());
            if (path.starts_with("/images/promotions/")) {
                EXPECT_TRUE(path.ends_with(".jpg"));
                // The promotion card's proportions, 327 × 168.
                EXPECT_EQ(image.size(), QSize(981, 504));
            } else {
                EXPECT_TRUE(path.ends_with(".png"));
                EXPECT_EQ(image.size(), QSize(360, 360));
            }
            looks.insert(std::string(reinterpret_cast<const char*>(image.constBits()), std::size_t(image.sizeInBytes())));
        }
        EXPECT_EQ(looks.size(), screen.size()) << "pictures shown together look different";
    }
}

TEST_F(StoreArtworkTest, PicturesAreDrawnWithTheMotifAndAreTheSameEachTime) {
    const Motif bricks{"bricks", 0xA60F2E};
    const std::string first = productPicture(bricks, 0, 120);
    EXPECT_EQ(productPicture(bricks, 0, 120), first);
    EXPECT_NE(productPicture(bricks, 1, 120), first);
    EXPECT_NE(productPicture({"nut-fill", 0x444444}, 0, 120), first);
    const QImage image = QImage::fromData(QByteArray::fromStdString(first), "JPEG");
    ASSERT_FALSE(image.isNull());
    // The motif in its colour in the middle, on a soft ground.
    EXPECT_GT(image.pixelColor(2, 2).lightness(), 230);
    int motif = 0;
    for (int y = 40; y < 80; ++y)
        for (int x = 40; x < 80; ++x) {
            const QColor colour = image.pixelColor(x, y);
            motif += colour.lightness() < 140 && colour.red() > colour.blue() + 40;
        }
    EXPECT_GT(motif, 40 * 40 / 3);

    const QImage banner =
        QImage::fromData(QByteArray::fromStdString(promotionBanner("Кирпич месяца", bricks, 0, 327, 168)), "JPEG");
    ASSERT_FALSE(banner.isNull());
    // The title in dark letters on the left half, the motif on the right.
    int dark = 0;
    for (int y = 0; y < banner.height(); ++y)
        for (int x = 0; x < banner.width() / 2; ++x) dark += banner.pixelColor(x, y).lightness() < 80;
    EXPECT_GT(dark, 500);
}

}  // namespace
}  // namespace loopback::testing
