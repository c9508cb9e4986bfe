// The backend in use.
#include "framework/backend.h"

tova_Backend* tova_backend = nullptr;
