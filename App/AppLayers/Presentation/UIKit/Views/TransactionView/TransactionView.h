/*
 * Declares a row that create() builds in three overridable steps and setModel() fills. The labels
 * live as long as the row, so refilling it replaces texts and leaves the layout objects alone.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// One payment of the transactions list: the amount and the card number, a description of any length, the date
// and a hairline. It shows its four texts as they are.
class TransactionView : public uikit::UIView {
public:
    // The texts arrive ready for display, with sign, currency and date format included. An empty
    // one is valid and blanks its label, since the view neither hides labels nor puts in a
    // substitute.
    struct Model {
        std::string price{};
        std::string cardPan{};
        std::string description{};
        std::string date{};
    };

    static std::shared_ptr<TransactionView> create(uikit::CGRect frame = {});

    // Returns the last value given to setModel(), so it can be none while the labels still show an
    // earlier payment.
    const std::optional<Model>& model() const { return model_; }
    // None leaves the labels as they are.
    void setModel(std::optional<Model> model);

    const std::shared_ptr<uikit::UIStackView>& container() const { return container_; }
    const std::shared_ptr<uikit::UILabel>& lblPrice() const { return lblPrice_; }
    const std::shared_ptr<uikit::UILabel>& lblCardPan() const { return lblCardPan_; }
    const std::shared_ptr<uikit::UIImageView>& imgCardIcon() const { return imgCardIcon_; }
    const std::shared_ptr<uikit::UILabel>& lblDescription() const { return lblDescription_; }
    const std::shared_ptr<uikit::UILabel>& lblDate() const { return lblDate_; }
    const std::shared_ptr<uikit::UIView>& separatorView() const { return separatorView_; }
    const std::shared_ptr<uikit::UIView>& wrapSeparator() const { return wrapSeparator_; }

protected:
    explicit TransactionView(uikit::CGRect frame) : UIView(frame) {}
    // create() calls these steps once each, in the order they are declared: the constraints rely
    // on the view tree made by the first. They run after construction, not from within the
    // constructor.
    virtual void setupViews();
    virtual void setupConstraints();
    virtual void setupStyles();

private:
    std::optional<Model> model_;
    std::shared_ptr<uikit::UIStackView> container_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIStackView> stvTitle_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblPrice_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblCardPan_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIImageView> imgCardIcon_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UILabel> lblDescription_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblDate_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIView> separatorView_ = uikit::UIView::create();
    // Null until setupViews() makes it around the separator; the other views are created with the
    // object.
    std::shared_ptr<uikit::UIView> wrapSeparator_;
    // The 1 is replaced in create() by one physical pixel, a third of a point at scale 3, before
    // any constraint uses it.
    uikit::CGFloat heightSeparator_ = 1;
};
