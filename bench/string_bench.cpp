// Strings: what concatenation, slicing, splitting and replacing cost, and that every result
// equal to an operand shares its body and the empty string allocates nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/alloc_count.h"
#include "runtime/runtime.h"

namespace {

String Repeated(const std::u16string& piece, int times) {
    std::u16string units;
    for (int i = 0; i < times; ++i) units += piece;
    return String(units.data(), static_cast<int>(units.size()));
}

// A text shaped like the saved state: 10,500 numbers joined by commas.
String SavedStateText() {
    std::u16string units;
    for (int i = 0; i < 10500; ++i) {
        if (i) units += u',';
        for (char c : std::to_string(i * 37 % 1000)) units += static_cast<char16_t>(c);
    }
    return String(units.data(), static_cast<int>(units.size()));
}

void BM_StringConcat(benchmark::State& state) {
    String a = Repeated(u"a", static_cast<int>(state.range(0)));
    String b = Repeated(u"b", static_cast<int>(state.range(0)));
    long long start = bench_heap_allocations();
    for (auto _ : state) benchmark::DoNotOptimize(a + b);
    bench_report_allocations(state, "allocs_per_op", start);
}
BENCHMARK(BM_StringConcat)->Arg(16)->Arg(1024);

void BM_StringSlice(benchmark::State& state) {
    String s = Repeated(u"abcdefgh", 128);
    long long start = bench_heap_allocations();
    for (auto _ : state) benchmark::DoNotOptimize(s.Slice(100, 900));
    bench_report_allocations(state, "allocs_per_op", start);
}
BENCHMARK(BM_StringSlice);

// Splitting the saved state's text: one body per field and one array, collected by the step the
// host runs after each call.
void BM_StringSplit(benchmark::State& state) {
    String text = SavedStateText();
    String comma(u",");
    long long fields = 0;
    long long start = bench_heap_allocations();
    for (auto _ : state) {
        fields += text.Split(comma).Length();
        gc_collect();
    }
    bench_report_allocations(state, "allocs_per_op", start);
    state.counters["fields"] =
        benchmark::Counter(static_cast<double>(fields), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StringSplit);

void BM_StringReplace(benchmark::State& state) {
    String text = SavedStateText();
    String comma(u","), semicolon(u";");
    long long start = bench_heap_allocations();
    for (auto _ : state) benchmark::DoNotOptimize(text.Replace(comma, semicolon));
    bench_report_allocations(state, "allocs_per_op", start);
}
BENCHMARK(BM_StringReplace);

// Operations whose result equals an operand, and the empty string: each should hand out an
// existing body (shares_body 1) and allocate nothing.
struct SharedCase {
    const char* name;
    String (*op)(const String& s);
};
const String kEmpty;
const String kHash(u"#"), kDash(u"-");
const SharedCase kSharedCases[] = {
    {"s + empty", [](const String& s) { return s + kEmpty; }},
    {"empty + s", [](const String& s) { return kEmpty + s; }},
    {"whole slice", [](const String& s) { return s.Slice(0, s.Length()); }},
    {"replace without match", [](const String& s) { return s.Replace(kHash, kDash); }},
    {"split without match", [](const String& s) { return s.Split(kHash)[0]; }},
    {"to upper, already upper", [](const String& s) { return s.ToUpper(); }},
    {"empty literal", [](const String&) { return String(u""); }},
    {"empty + empty", [](const String&) { return kEmpty + kEmpty; }},
};

void BM_StringShared(benchmark::State& state) {
    const SharedCase& c = kSharedCases[state.range(0)];
    state.SetLabel(c.name);
    String s = Repeated(u"ZARNOFLICKER", 8);
    String result = c.op(s);
    state.counters["shares_body"] =
        result.SharesBodyWith(result.Length() == 0 ? kEmpty : s) ? 1 : 0;
    // The split also makes its one-element array, a collected block that the size-class cache
    // supplies once collection steps have recycled earlier ones.
    long long start = bench_heap_allocations();
    long long n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.op(s));
        if ((++n & 1023) == 0) gc_collect();
    }
    bench_report_allocations(state, "allocs_per_op", start);
}
BENCHMARK(BM_StringShared)->DenseRange(0, sizeof kSharedCases / sizeof kSharedCases[0] - 1);

}  // namespace
