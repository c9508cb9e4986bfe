// The URL parser on arbitrary 8-bit text: it must not crash, and its parts must keep the shape
// the HTTP client relies on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/url.h"
#include "tests/support/test_application.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bbInit();
    gc_mark();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string units(data, data + size);
    c_Url* url = (new c_Url())->m_new(String(units.data(), static_cast<int>(units.size())), String(u"http"), 80);
    String full = url->p_FullPath();
    if (full.Length() == 0 || full[0] != u'/') __builtin_trap();
    for (const char16_t* separator : {u"/", u"?", u"#"}) {
        if (url->p_Domain().Find(String(separator, 1)) >= 0) __builtin_trap();
    }
    collect_everything();
    return 0;
}
