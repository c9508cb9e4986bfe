// Object, the base of the object model's classes, and ThrowableObject.
#pragma once

#include "runtime/bbstring.h"
#include "runtime/gc.h"

class Object : public gc_object {
public:
    virtual bool Equals(Object* other) { return other == this; }
    // Address order: the sign of this address minus other's (a 32-bit difference would lose it).
    virtual int Compare(Object* other);
    virtual String debug() { return String(u"+Object\n"); }
};

// The base of what the system's code may throw; the host catches it around every call.
class ThrowableObject : public Object {};
