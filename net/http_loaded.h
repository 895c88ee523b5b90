#pragma once
// The stack loaded from its library at the first request.
#include "http_get.h"

#include <QStringList>

namespace ktf {

// The library's file name.
inline constexpr char kHttpModuleName[] = "ktf-network.so";

// The GET of the first library in `folders` that loads and has it, or nullptr.
HttpGetFunction LoadHttpGet(const QStringList &folders);

} // namespace ktf
