#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Corvel/API/APIParams/Categories/CategoriesListParams.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Categories/ProductCategory.h"
#include "Halden/NetworkRequestable.h"
#include "platform/rx/Single.h"

namespace halden {

// The category tree of the catalogue. Operations are virtual so that tests can stand in for the server.
class CategoriesAPIGateway {
public:
    explicit CategoriesAPIGateway(std::shared_ptr<NetworkRequestable> network);
    virtual ~CategoriesAPIGateway() = default;

    virtual rx::Single<corvel::GetObjectListResponse<corvel::ProductCategory>> categories(const corvel::CategoriesListParams& with);
    virtual rx::Single<std::vector<corvel::ProductCategory>> categories(const std::optional<std::string>& parentId);

protected:
    std::shared_ptr<NetworkRequestable> network_;
};

}  // namespace halden
