#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/UIKit/Layouts/AlignedCollectionViewFlowLayout.h"
#include "App/AppLayers/Presentation/UIKit/Views/RecommendationView/RecommendationCell.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UICollectionView.h"
#include "platform/uikit/text/UILabel.h"

// What a search that found nothing shows in place of the list's title: a bold title, a line naming the text
// searched for, and a grid of recommended categories under its own title (hidden while there are none). The text
// searched for is quoted cut to one line's width with "…", so that a long one never pushes the block out of sight.
class ProductListNoSearchView : public uikit::UIView, public uikit::UICollectionViewDelegate {
public:
    struct Input {
        rx::BehaviorRelay<std::optional<std::vector<RecommendationCell>>> recommendationItems{std::nullopt};
        rx::BehaviorRelay<std::optional<std::string>> productSearch{std::nullopt};
    };
    struct Output {
        // The id of a chosen recommended category.
        rx::PublishRelay<std::string> selectItem;
    };

    static std::shared_ptr<ProductListNoSearchView> create(uikit::CGRect frame = {});

    const Input input{};
    const Output output{};

    const std::shared_ptr<uikit::UIStackView>& stvContent() const { return stvContent_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UILabel>& lblDescription() const { return lblDescription_; }
    const std::shared_ptr<uikit::UILabel>& lblTitleRecommendation() const { return lblTitleRecommendation_; }
    const std::shared_ptr<uikit::UICollectionView>& cvRecommendationCategories() const {
        return cvRecommendationCategories_;
    }
    const std::optional<uikit::Constraint>& heightCV() const { return heightCV_; }

    void didSelectItem(uikit::UICollectionView& collectionView, uikit::IndexPath indexPath) override;

protected:
    explicit ProductListNoSearchView(uikit::CGRect frame);
    void addSubviews();
    void configureViews();
    void bindInput();
    void updateCollectionHeight();
    void layoutSubviews() override;

private:
    void showSearchText(const std::string& text);
    // Fills the description with the search text cut for the description's width as it now stands.
    void quoteSearchText();
    void selectItem(int row);

    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblDescription_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblTitleRecommendation_ = uikit::UILabel::create();
    std::shared_ptr<AlignedCollectionViewFlowLayout> itemsLayout_ =
        AlignedCollectionViewFlowLayout::create(HorizontalAlignment::left, VerticalAlignment::top);
    std::shared_ptr<uikit::UICollectionView> cvRecommendationCategories_;
    std::optional<uikit::Constraint> heightCV_;
    std::optional<std::string> searchText_;
    // The width the quote in the description was cut for.
    uikit::CGFloat quotedWidth_ = 0;
    std::shared_ptr<RxCollectionViewDataSource> rxDataSource_;
    rx::DisposeBag bag_;
};
