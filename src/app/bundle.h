#pragma once
// The message bundle the program's views use.
#include "app/bundlestandin.h"
