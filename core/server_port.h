#pragma once
// The port the project's own data server listens on by default, and where the
// program looks for it unless told otherwise. Here, below both, so that the
// server does not depend on the client's network library for one number.
#include <QtGlobal>

namespace ktf {

inline constexpr quint16 kDefaultServerPort = 41112;

} // namespace ktf
