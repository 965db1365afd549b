#pragma once

#include <memory>

#include "Corvel/API/APIParams/Promotion/PromotionListParams.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Promontion/Promotion.h"
#include "Halden/NetworkRequestable.h"
#include "platform/rx/Single.h"

namespace halden {

// The supplier's current promotions. Operations are virtual so that tests can stand in for the server.
class PromotionAPIGateway {
public:
    explicit PromotionAPIGateway(std::shared_ptr<NetworkRequestable> network);
    virtual ~PromotionAPIGateway() = default;

    virtual rx::Single<corvel::GetObjectListResponse<corvel::Promotion>> promotions(const corvel::PromotionListParams& params);

protected:
    std::shared_ptr<NetworkRequestable> network_;
};

}  // namespace halden
