// The stack linked into the program.
#include "http_get.h"

namespace ktf {

HttpGetFunction NetworkHttpGet() { return &StackHttpGet; }

} // namespace ktf
