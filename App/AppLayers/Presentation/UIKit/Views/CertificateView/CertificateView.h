/*
 * Gives an owner a document row to fill with setTitle() and to observe through download(). The
 * event carries no value, so an owner with several rows has to tie each subscription to its
 * document. Construction goes through create(), as the constructor is protected.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/CustomView/CustomView.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// One downloadable document (a product's certificate, a request's document): the download icon and the title.
// A tap anywhere on the row asks the owner to download it.
class CertificateView : public CustomView {
public:
    static std::shared_ptr<CertificateView> create(uikit::CGRect frame = {});

    const std::optional<std::string>& title() const { return title_; }
    // None clears the label as well as the stored title.
    void setTitle(std::optional<std::string> title);
    // Hands out the observable side, so owners can subscribe but not send. A publish relay does
    // not replay: a tap made before subscribing is lost.
    rx::Observable<rx::Unit> download() const { return downloadRelay_.asObservable(); }

    const std::shared_ptr<uikit::UIImageView>& ivIcon() const { return ivIcon_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIButton>& btnDownload() const { return btnDownload_; }

protected:
    explicit CertificateView(uikit::CGRect frame) : CustomView(frame) {}
    void setup() override;

private:
    std::optional<std::string> title_;
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIImageView> ivIcon_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIButton> btnDownload_ = uikit::UIButton::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    rx::PublishRelay<rx::Unit> downloadRelay_;
    // Keeps the link from the button to the relay alive as long as the view.
    rx::DisposeBag bag_;
};
