// Object's out-of-line operations.
#include "runtime/object.h"

#include <cstdint>

// Each comparison yields 0 or 1, so the result is -1, 0 or 1.
int Object::Compare(Object* other) {
    auto self = reinterpret_cast<uintptr_t>(this);
    auto that = reinterpret_cast<uintptr_t>(other);
    return (self > that) - (self < that);
}
