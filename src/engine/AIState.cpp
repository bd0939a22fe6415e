/*
 * Demangles a type's name and keeps what follows the last "::", or the raw name if demangling
 * fails.
 */
#include "engine/AIState.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string PlainClassName(const std::type_info& type) {
    // The buffer comes from malloc, hence std::free.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const std::string name = readable ? readable.get() : type.name();
    const std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}
