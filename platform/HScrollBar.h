#pragma once
#include "platform/ScrollBar.h"
