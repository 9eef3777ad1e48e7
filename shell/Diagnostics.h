#pragma once
// The session log (quillomat.* logging categories); see platform/Diagnostics.h.
#include "platform/Diagnostics.h"
