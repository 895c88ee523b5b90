// The stack's library as the main program loads it.
#include "http_get.h"

extern "C" Q_DECL_EXPORT ktf::HttpGetFunction ktf_http_get_v1() { return &ktf::StackHttpGet; }
