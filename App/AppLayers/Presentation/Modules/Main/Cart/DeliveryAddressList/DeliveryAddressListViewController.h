#pragma once

#include <memory>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/DeliveryAddressList/DeliveryAddressListViewModelProtocol.h"
#include "platform/kits/map/YMKMapObject.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/lists/UITableView.h"

class DeliveryAddressListView;

// The pickup-office screen: the offices as a list and as placemarks, a tap on either choosing one. The screen
// never closes itself; the header's back button leaves it.
class DeliveryAddressListViewController final : public uikit::UIViewController,
                                                public kits::YMKMapObjectTapListener {
public:
    static constexpr float officeZoom = 15;
    static constexpr float cameraFlight = 0.5F;
    static constexpr double panelFadeDuration = 0.3;

    static std::shared_ptr<DeliveryAddressListViewController> create();
    ~DeliveryAddressListViewController() override;

    const std::shared_ptr<DeliveryAddressListViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<DeliveryAddressListViewModelProtocol> viewModel) {
        viewModel_ = std::move(viewModel);
    }
    const std::shared_ptr<DeliveryAddressListView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

    // A placemark carries its office's position as user data; anything else is not this screen's.
    bool onMapObjectTap(kits::YMKMapObject& mapObject, const kits::YMKPoint& point) override;

protected:
    DeliveryAddressListViewController();

private:
    using MapObject = DeliveryAddressListViewModelProtocol::MapObject;

    void bindViewModel(const DeliveryAddressListViewModelProtocol::Bindings& bindings);
    void bindCommands(const rx::PublishRelay<int>& selectAddress);
    void addPlacemarks(const std::vector<MapObject>& points);
    void moveCamera(const kits::YMKPoint& point);
    void showAddressInfo(const AddressCardView::Model& model);

    std::shared_ptr<DeliveryAddressListViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<DeliveryAddressListView> customView_;
    std::shared_ptr<RxTableViewDataSource> rxDataSource_;
    std::shared_ptr<uikit::UITableViewDelegate> rowSelection_;
};
