#pragma once

#include <memory>
#include <string>

#include "Corvel/API/APIParams/Product/ProductListParams.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Products/ProductFull.h"
#include "Corvel/Products/ProductShort.h"
#include "Halden/NetworkRequestable.h"
#include "platform/rx/Single.h"

namespace halden {

// Product lists and product cards. Operations are virtual so that tests can stand in for the server.
class ProductAPIGateway {
public:
    explicit ProductAPIGateway(std::shared_ptr<NetworkRequestable> network);
    virtual ~ProductAPIGateway() = default;

    virtual rx::Single<corvel::GetObjectListResponse<corvel::ProductShort>> getProducts(const corvel::ProductListParams& params);
    virtual rx::Single<corvel::ProductFull> getProductInfo(const std::string& id);

protected:
    std::shared_ptr<NetworkRequestable> network_;
};

}  // namespace halden
