/*
 * Demangles the runtime class name of a view, and returns the mangled name when that fails.
 */
#include "platform/uikit/testing/ViewTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/uikit/views/UIView.h"

namespace uikit {

std::string typeName(const UIView& view) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free has to release it.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(view).name(), nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && name ? name.get() : typeid(view).name();
}

}  // namespace uikit
