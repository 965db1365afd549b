#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsViewModelProtocol.h"
#include "platform/kits/map/YMKMapObject.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class ContactsView;

// The contacts screen. Placemark taps reach it as the placemarks' tap listener.
class ContactsViewController final : public uikit::UIViewController, public kits::YMKMapObjectTapListener {
public:
    static std::shared_ptr<ContactsViewController> create();
    ~ContactsViewController() override;

    void setViewModel(std::shared_ptr<ContactsViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<ContactsView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

    // Sends the office id of the tapped placemark; the tap goes no further.
    bool onMapObjectTap(kits::YMKMapObject& mapObject, const kits::YMKPoint& point) override;

protected:
    ContactsViewController() = default;

private:
    void setupUI();
    void bindViewModel(const ContactsViewModelProtocol::Bindings& bindings);
    void bindCommands(const ContactsViewModelProtocol::Commands& commands);
    void showContactCard(const ContactView::Model& model);
    // Shows the points and fits the camera to them; no points leave the camera where it is.
    void addPlacemarks(const std::vector<ContactsViewModelProtocol::OfficeMapVO>& points);

    std::shared_ptr<ContactsViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<ContactsView> customView_;
    std::shared_ptr<RxTableViewDataSource> rxDataSource_;
};
