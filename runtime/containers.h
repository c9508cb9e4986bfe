// The generic containers: growable stacks and an int-keyed red-black map, each instantiation a
// collected class of its own. Also the two element types they are made for.
#pragma once

#include "runtime/array.h"
#include "runtime/object.h"

// A display mode's size (the host lists them).
class c_DisplayMode : public Object {
public:
    // Zero until m_new(width, height) sets it; m_new2 leaves both at zero.
    int m_width = 0;
    int m_height = 0;
    c_DisplayMode* m_new(int width, int height);
    c_DisplayMode* m_new2();
    int p_Width();
    int p_Height();
};

// Something the asynchronous event pump updates.
class c_IAsyncEventSource : public virtual gc_interface {
public:
    virtual void p_UpdateAsyncEvents() = 0;
};

// A growable stack of display modes: elements live in m_data[0 .. m_length), and m_data.Length()
// is its capacity.
class c_Stack : public Object {
public:
    Array<c_DisplayMode*> m_data;
    int m_length = 0;
    c_Stack* m_new();
    c_Stack* m_new2(Array<c_DisplayMode*> data);
    void p_Push(c_DisplayMode* value);
    void p_Push2(Array<c_DisplayMode*> values, int offset, int count);
    void p_Push3(Array<c_DisplayMode*> values, int offset);
    Array<c_DisplayMode*> p_ToArray();
    void mark() override;
};

class c_Stack2 : public Object {
public:
    // Written into slots that a shrink or p_Clear vacates.
    static String m_NIL;
    Array<String> m_data;
    int m_length = 0;
    c_Stack2* m_new();
    c_Stack2* m_new2(Array<String> data);
    void p_Push4(String value);
    void p_Push5(Array<String> values, int offset, int count);
    void p_Push6(Array<String> values, int offset);
    Array<String> p_ToArray();
    // p_Length2 reads the count; p_Length sets it, clearing dropped slots on a shrink and growing
    // the store when needed.
    int p_Length2();
    void p_Length(int length);
    String p_Get(int index);
    void p_Clear();
    void mark() override;
};

// A string stack that adds p_Join; its constructors return the derived type.
class c_StringStack : public c_Stack2 {
public:
    c_StringStack* m_new(Array<String> data);
    c_StringStack* m_new2();
    String p_Join(String separator);
};

class c_Stack3 : public Object {
public:
    // Written into slots that a shrink vacates.
    static c_IAsyncEventSource* m_NIL;
    Array<c_IAsyncEventSource*> m_data;
    int m_length = 0;
    c_Stack3* m_new();
    c_Stack3* m_new2(Array<c_IAsyncEventSource*> data);
    void p_Push7(c_IAsyncEventSource* value);
    void p_Push8(Array<c_IAsyncEventSource*> values, int offset, int count);
    void p_Push9(Array<c_IAsyncEventSource*> values, int offset);
    int p_Length2();
    void p_Length(int length);
    c_IAsyncEventSource* p_Get(int index);
    // Identity comparison, used by p_Contains2.
    bool p_Equals(c_IAsyncEventSource* a, c_IAsyncEventSource* b);
    bool p_Contains2(c_IAsyncEventSource* value);
    void mark() override;
};

class c_Node : public Object {
public:
    int m_key = 0;
    c_Node* m_right = nullptr;
    c_Node* m_left = nullptr;
    c_DisplayMode* m_value = nullptr;
    // kRed (-1) or kBlack (1) once m_new has run; 0 on a node from m_new2.
    int m_color = 0;
    c_Node* m_parent = nullptr;
    c_Node* m_new(int key, c_DisplayMode* value, int color, c_Node* parent);
    c_Node* m_new2();
    void mark() override;
};

class c_Map : public Object {
public:
    // Null while the map is empty.
    c_Node* m_root = nullptr;
    c_Map* m_new();
    // The sign decides order: positive sends a key to the right of the node it is compared with,
    // negative to the left, and zero matches.
    virtual int p_Compare(int a, int b) = 0;
    c_Node* p_FindNode(int key);
    bool p_Contains(int key);
    // True when a new key was added, false when an existing key's value was replaced.
    bool p_Set(int key, c_DisplayMode* value);
    bool p_Insert(int key, c_DisplayMode* value);
    void p_RotateLeft(c_Node* node);
    void p_RotateRight(c_Node* node);
    void p_InsertFixup(c_Node* node);
    void mark() override;
};

class c_IntMap : public c_Map {
public:
    c_IntMap* m_new();
    int p_Compare(int a, int b) override;
};
