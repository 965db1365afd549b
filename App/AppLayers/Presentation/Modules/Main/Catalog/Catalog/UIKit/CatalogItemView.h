#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImage.h"
#include "platform/uikit/views/UIImageView.h"

// A category tile of the catalogue root: the picture above the centred name, as wide as half the screen
// between the grid's side insets.
class CatalogItemView : public uikit::UIView {
public:
    struct Model {
        std::string id;
        std::string title;
        // The picture's address.
        std::optional<std::string> image;
        // Shown without a usable address; the generic category picture when none.
        std::optional<uikit::UIImage> placeholder;

        bool operator==(const Model&) const = default;
    };

    static constexpr uikit::CGFloat sideInset = 20;
    static constexpr uikit::CGFloat lineSpacing = 10;
    static constexpr uikit::CGFloat interitemSpacing = 10;
    // Two tiles and one spacing between the side insets of the main screen.
    static uikit::CGFloat tileWidth();

    static std::shared_ptr<CatalogItemView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    void setModel(std::optional<Model> model) { model_ = std::move(model); }
    // Shows the model.
    void updateContent();

    const std::shared_ptr<uikit::UIImageView>& imgItem() const { return imgItem_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }

protected:
    explicit CatalogItemView(uikit::CGRect frame) : UIView(frame) {}
    void setupLayout();

private:
    std::optional<Model> model_;
    std::shared_ptr<uikit::UIImageView> imgItem_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
};
