// A shell header that reaches up into the app: the layer check must refuse it.
#pragma once
#include "app/Harness.h"
