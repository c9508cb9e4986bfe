// The stacks and the int-keyed red-black map.
#include "runtime/containers.h"

#include <type_traits>

// The value stack_set_length and p_Clear write into vacated string slots; bb_runtime_Defaults sets
// it to the empty string.
String c_Stack2::m_NIL;
// The value written into vacated event-source slots; bb_runtime_Defaults sets it to null and
// bb_runtime_Roots passes it to gc_mark_q.
c_IAsyncEventSource* c_Stack3::m_NIL;

namespace {

// One element store: object references pass the write barrier, strings count references.
template <class T>
void store(const Array<T>& data, int i, T value) {
    // Decided at compile time: the display-mode and event-source stacks take the Set branch, and
    // the string stack takes plain assignment.
    if constexpr (std::is_pointer_v<T>) {
        data.Set(i, value);
    } else {
        data[i] = value;
    }
}

// A new array of `capacity` slots holding the first `count` elements of `from`, the rest
// empty. It is marked at once, so it is black before it is stored anywhere.
template <class T>
Array<T> copy_marked(const Array<T>& from, int count, int capacity) {
    Array<T> to(capacity);
    for (int i = 0; i < count; ++i) store(to, i, from[i]);
    gc_mark(to.Body());
    return to;
}

// The stack gets its own copy of from, exactly from.Length() slots long, so later pushes never
// write into the caller's array and the first push after this grows the store.
template <class T>
void stack_from_array(Array<T>& data, int& length, const Array<T>& from) {
    gc_assign(data, copy_marked(from, from.Length(), from.Length()));
    length = from.Length();
}

// A full store grows to (length + 5) * 2 slots before the write: 0 becomes 10, 10 becomes 30, 30
// becomes 70. The +5 keeps an empty stack from staying at zero capacity.
template <class T>
void stack_push(Array<T>& data, int& length, T value) {
    if (length == data.Length()) gc_assign(data, copy_marked(data, length, (length + 5) * 2));
    store(data, length, value);
    ++length;
}

// Pushes values[offset .. offset + count) one at a time, so the store may grow partway through.
// Offset and count must lie inside values, and Stack must have m_data and m_length fields.
template <class Stack, class T>
void stack_push_range(Stack* stack, const Array<T>& values, int offset, int count) {
    for (int i = 0; i < count; ++i) stack_push(stack->m_data, stack->m_length, values[offset + i]);
}

// A fresh array of exactly length elements, so the stack's spare capacity is not exposed and later
// pushes do not change it.
template <class T>
Array<T> stack_to_array(const Array<T>& data, int length) {
    Array<T> out(length);
    for (int i = 0; i < length; ++i) store(out, i, data[i]);
    return out;
}

// Shrinking writes nil into every dropped slot so the store stops holding those elements. Growing
// within capacity only moves length.
template <class T>
void stack_set_length(Array<T>& data, int& length, int n, T nil) {
    if (n < length) {
        for (int i = n; i < length; ++i) store(data, i, nil);
    } else if (n > data.Length()) {
        // At least double plus ten, or n if larger: with length 4 and n 6 the store grows to 18
        // slots; with n 30 it grows to 30.
        int capacity = n > 2 * length + 10 ? n : 2 * length + 10;
        gc_assign(data, copy_marked(data, data.Length(), capacity));
    }
    length = n;
}

}  // namespace

// ---------------------------------------------------------------- c_Stack (display modes)

c_Stack* c_Stack::m_new() { return this; }

c_Stack* c_Stack::m_new2(Array<c_DisplayMode*> data) {
    stack_from_array(m_data, m_length, data);
    return this;
}

void c_Stack::p_Push(c_DisplayMode* value) { stack_push(m_data, m_length, value); }

void c_Stack::p_Push2(Array<c_DisplayMode*> values, int offset, int count) {
    stack_push_range(this, values, offset, count);
}

// Pushes from offset to the end of values; an offset equal to values.Length() pushes nothing.
void c_Stack::p_Push3(Array<c_DisplayMode*> values, int offset) { p_Push2(values, offset, values.Length() - offset); }

Array<c_DisplayMode*> c_Stack::p_ToArray() { return stack_to_array(m_data, m_length); }

void c_Stack::mark() { gc_mark_q(m_data); }

// ---------------------------------------------------------------- c_Stack2 (strings)

c_Stack2* c_Stack2::m_new() { return this; }

c_Stack2* c_Stack2::m_new2(Array<String> data) {
    stack_from_array(m_data, m_length, data);
    return this;
}

void c_Stack2::p_Push4(String value) { stack_push(m_data, m_length, value); }

void c_Stack2::p_Push5(Array<String> values, int offset, int count) { stack_push_range(this, values, offset, count); }

void c_Stack2::p_Push6(Array<String> values, int offset) { p_Push5(values, offset, values.Length() - offset); }

Array<String> c_Stack2::p_ToArray() { return stack_to_array(m_data, m_length); }

int c_Stack2::p_Length2() { return m_length; }

void c_Stack2::p_Length(int length) { stack_set_length(m_data, m_length, length, m_NIL); }

// Reads the store without checking index against m_length; callers keep it below p_Length2().
String c_Stack2::p_Get(int index) { return m_data[index]; }

// Keeps the store and its capacity; only the used slots are reset.
void c_Stack2::p_Clear() {
    for (int i = 0; i < m_length; ++i) m_data[i] = m_NIL;
    m_length = 0;
}

void c_Stack2::mark() { gc_mark_q(m_data); }

// ---------------------------------------------------------------- c_StringStack

c_StringStack* c_StringStack::m_new(Array<String> data) {
    // Runs the base constructor on this object and returns it as the derived type, so calls chain
    // on a c_StringStack.
    c_Stack2::m_new2(data);
    return this;
}

c_StringStack* c_StringStack::m_new2() {
    c_Stack2::m_new();
    return this;
}

// p_ToArray limits the join to the first m_length strings.
String c_StringStack::p_Join(String separator) { return separator.Join(p_ToArray()); }

// ---------------------------------------------------------------- c_Stack3 (event sources)

c_Stack3* c_Stack3::m_new() { return this; }

c_Stack3* c_Stack3::m_new2(Array<c_IAsyncEventSource*> data) {
    stack_from_array(m_data, m_length, data);
    return this;
}

void c_Stack3::p_Push7(c_IAsyncEventSource* value) { stack_push(m_data, m_length, value); }

void c_Stack3::p_Push8(Array<c_IAsyncEventSource*> values, int offset, int count) {
    stack_push_range(this, values, offset, count);
}

void c_Stack3::p_Push9(Array<c_IAsyncEventSource*> values, int offset) {
    p_Push8(values, offset, values.Length() - offset);
}

int c_Stack3::p_Length2() { return m_length; }

void c_Stack3::p_Length(int length) { stack_set_length(m_data, m_length, length, m_NIL); }

c_IAsyncEventSource* c_Stack3::p_Get(int index) { return m_data[index]; }

// Identity, not content: two sources are equal only when they are the same object.
bool c_Stack3::p_Equals(c_IAsyncEventSource* a, c_IAsyncEventSource* b) { return a == b; }

// Linear scan of the used slots, true at the first match.
bool c_Stack3::p_Contains2(c_IAsyncEventSource* value) {
    for (int i = 0; i < m_length; ++i) {
        if (p_Equals(m_data[i], value)) return true;
    }
    return false;
}

void c_Stack3::mark() { gc_mark_q(m_data); }

// ---------------------------------------------------------------- c_Node and the maps

namespace {
// A node built by m_new2 keeps color 0, which the fixup loop treats as not red.
constexpr int kRed = -1;
constexpr int kBlack = 1;
}  // namespace

// Children start null; the caller links the node below parent.
c_Node* c_Node::m_new(int key, c_DisplayMode* value, int color, c_Node* parent) {
    m_key = key;
    gc_assign(m_value, value);
    m_color = color;
    gc_assign(m_parent, parent);
    return this;
}

c_Node* c_Node::m_new2() { return this; }

void c_Node::mark() {
    gc_mark_q(m_right);
    gc_mark_q(m_left);
    gc_mark_q(m_value);
    gc_mark_q(m_parent);
}

c_Map* c_Map::m_new() { return this; }

// Descends by the sign of p_Compare: positive goes right, negative left, and zero is a match. An
// empty map or a missing key gives nullptr.
c_Node* c_Map::p_FindNode(int key) {
    c_Node* node = m_root;
    while (node) {
        int c = p_Compare(key, node->m_key);
        if (c > 0) {
            node = node->m_right;
        } else if (c < 0) {
            node = node->m_left;
        } else {
            return node;
        }
    }
    return nullptr;
}

bool c_Map::p_Contains(int key) { return p_FindNode(key) != nullptr; }

// A replaced value changes no links, so no repair runs then.
bool c_Map::p_Set(int key, c_DisplayMode* value) {
    c_Node* node = m_root;
    c_Node* parent = nullptr;
    // Holds the last comparison, which picks the side of parent the new node hangs on.
    int c = 0;
    while (node) {
        parent = node;
        c = p_Compare(key, node->m_key);
        if (c > 0) {
            node = node->m_right;
        } else if (c < 0) {
            node = node->m_left;
        } else {
            gc_assign(node->m_value, value);
            return false;
        }
    }
    // New nodes start red so black heights are unchanged; only a red-red pair can need repair.
    node = (new c_Node())->m_new(key, value, kRed, parent);
    if (!parent) {
        gc_assign(m_root, node);
        return true;
    }
    if (c > 0) {
        gc_assign(parent->m_right, node);
    } else {
        gc_assign(parent->m_left, node);
    }
    p_InsertFixup(node);
    return true;
}

bool c_Map::p_Insert(int key, c_DisplayMode* value) { return p_Set(key, value); }

namespace {

// One side of a node; a rotation or repair case and its mirror differ only in the side.
using Side = c_Node* c_Node::*;
// Pointers to the child members, so x->*side reads or writes that child and one routine covers a
// case and its mirror.
constexpr Side kLeft = &c_Node::m_left;
constexpr Side kRight = &c_Node::m_right;
Side opposite(Side side) { return side == kLeft ? kRight : kLeft; }

// Turns x down toward `down`: x's child on the other side takes x's place.
void rotate(c_Map* map, c_Node* x, Side down) {
    // With down = kLeft, y is x's right child. y's left subtree becomes x's right, y takes x's
    // place under x's parent (or as root), and x becomes y's left child; key order is kept.
    Side up = opposite(down);
    c_Node* y = x->*up;
    gc_assign(x->*up, y->*down);
    if (y->*down) gc_assign((y->*down)->m_parent, x);
    gc_assign(y->m_parent, x->m_parent);
    c_Node* parent = x->m_parent;
    if (!parent) {
        gc_assign(map->m_root, y);
    } else if (parent->m_left == x) {
        gc_assign(parent->m_left, y);
    } else {
        gc_assign(parent->m_right, y);
    }
    gc_assign(y->*down, x);
    gc_assign(x->m_parent, y);
}

}  // namespace

void c_Map::p_RotateLeft(c_Node* x) { rotate(this, x, kLeft); }

void c_Map::p_RotateRight(c_Node* x) { rotate(this, x, kRight); }

// Repairs a red node under a red parent, climbing the tree. A red uncle is fixed by recoloring and
// moving two levels up; a black or missing uncle is fixed by one or two rotations that end the
// loop.
void c_Map::p_InsertFixup(c_Node* node) {
    auto rotate_toward = [this](c_Node* x, Side down) { down == kLeft ? p_RotateLeft(x) : p_RotateRight(x); };
    while (node->m_parent && node->m_parent->m_color == kRed) {
        c_Node* parent = node->m_parent;
        c_Node* grand = parent->m_parent;
        // A red parent with no grandparent is the root; the final line blackens it.
        if (!grand) break;
        // near is the side of grand that holds parent; far is the side that holds the uncle.
        Side near = parent == grand->m_left ? kLeft : kRight;
        Side far = opposite(near);
        c_Node* uncle = grand->*far;
        if (uncle && uncle->m_color == kRed) {
            parent->m_color = kBlack;
            uncle->m_color = kBlack;
            grand->m_color = kRed;
            node = grand;
            continue;
        }
        // An inner grandchild, e.g. parent is grand's left child and node its right child:
        // rotating parent left turns it into the outer case handled next, with node now the lower
        // of the two.
        if (node == parent->*far) {
            node = parent;
            rotate_toward(node, near);
        }
        node->m_parent->m_color = kBlack;
        grand->m_color = kRed;
        // The node rotated up is black, so the loop condition fails on the next check.
        rotate_toward(grand, far);
    }
    // Keeps the root black after recoloring has climbed to it.
    m_root->m_color = kBlack;
}

// Only the root is passed; each node's mark reaches its children.
void c_Map::mark() { gc_mark_q(m_root); }

c_IntMap* c_IntMap::m_new() {
    c_Map::m_new();
    return this;
}

// Plain subtraction, wrapping like the 32-bit original: keys must differ by less than 2^31.
int c_IntMap::p_Compare(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }
