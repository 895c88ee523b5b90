#pragma once
// A dark system palette as desktops with a dark colour scheme hand it to Qt
// programs: light text on dark windows, bases and buttons.
#include <QPalette>

namespace ktf::test {

QPalette DarkPalette();

} // namespace ktf::test
