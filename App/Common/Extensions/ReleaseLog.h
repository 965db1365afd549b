#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

// The type's full name, as the runtime knows it: "uikit::UITableViewCell", "ContainerTableViewCell<ProductView>".
std::string runtimeTypeName(const std::type_info& type);

// The type's name without namespaces or template arguments: "NavigationCoordinator", "CatalogViewModel".
std::string unqualifiedTypeName(const std::type_info& type);

// The console line of a coordinator, view model or view controller being released: "💀" + type name + " dead".
void logRelease(std::string_view typeName);
