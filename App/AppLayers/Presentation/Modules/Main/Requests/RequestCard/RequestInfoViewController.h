/*
 * Declares the screen that shows one request: it takes its state from the view model's bindings
 * and sends the user's actions back through the commands. A caller obtains it from create() and
 * hands over a view model before the view loads, since loading needs one.
 */
#pragma once

#include <memory>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

// Forward declarations are enough here, as these types appear only behind shared pointers and
// references.
class RequestInfoView;
class ProductPropertiesContainer;
class CertificateView;

// The request card's screen: its two tabs, the expandable sections, and documents handed to the share sheet.
class RequestInfoViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<RequestInfoViewController> create();
    ~RequestInfoViewController() override;

    const std::shared_ptr<RequestInfoViewModelProtocol>& viewModel() const { return viewModel_; }
    // Only stores the pointer; a later replacement does not by itself move existing subscriptions
    // to the new view model.
    void setViewModel(std::shared_ptr<RequestInfoViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    const std::shared_ptr<RequestInfoView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

protected:
    RequestInfoViewController();

private:
    using Bindings = RequestInfoViewModelProtocol::Bindings;
    using Commands = RequestInfoViewModelProtocol::Commands;
    using File = RequestInfoViewModelProtocol::File;
    using StatusModel = RequestInfoViewModelProtocol::StatusModel;
    using Rows = RequestInfoViewModelProtocol::Rows;

    void bindViewModel(const Bindings& bindings);
    void bindCommands(const Commands& commands);
    void showDocuments(const std::vector<File>& files);
    std::shared_ptr<CertificateView> makeDocumentRow(const File& file);
    void shareDocument(const kits::URL& url);
    void showStatus(const StatusModel& status);
    void showRating(std::int64_t rating);
    void animateLayout();
    void scrollToSection(const ProductPropertiesContainer& section);

    std::shared_ptr<RequestInfoViewModelProtocol> viewModel_;
    // Declared after viewModel_, so it is destroyed first and the subscriptions end before this
    // object gives up its view model.
    rx::DisposeBag bag_;
    std::shared_ptr<RequestInfoView> customView_;
    std::shared_ptr<RxTableViewDataSource> itemsTableDS_;
    std::shared_ptr<RxTableViewDataSource> orderTableDS_;
};
