// Preference-store flush cost (one changed value; nothing changed) and the
// table reader on a very wide header.
#include "platform/storage/GameDataTable.h"
#include "platform/storage/PrefStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdlib.h>
#include <string>

using namespace Engine;

namespace {

namespace fs = std::filesystem;

// Holds a store in a fresh directory of its own, with a 4,096-character value already flushed, so
// the timed loops start from a store that has been saved once.
struct TempStore {
    fs::path dir;
    std::unique_ptr<PrefStore> store;
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "wicker-bench-XXXXXX").string();
        // mkdtemp replaces the six X's in place and creates the directory, so it needs the
        // string's own writable buffer.
        dir = mkdtemp(pattern.data());
        store = PrefStore::Open(dir);
        store->SetString("Save", std::string(4096, 'x'));
        store->Save();
    }
    ~TempStore() {
        // The store goes before its directory is removed; the error_code overload keeps a failed
        // removal from throwing out of the destructor.
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_FlushOneChange(benchmark::State& state) {
    TempStore t;
    int i = 0;
    for (auto _ : state) {
        // Counting up makes the value differ on each pass, so no Save finds the store unchanged.
        t.store->SetInt("counter", ++i);
        benchmark::DoNotOptimize(t.store->Save());
    }
}
BENCHMARK(BM_FlushOneChange)->Unit(benchmark::kMicrosecond);

void BM_FlushSameValue(benchmark::State& state) {
    TempStore t;
    // Flushed before the loop, so that even the first timed set repeats the stored value.
    t.store->SetInt("counter", 7);
    t.store->Save();
    for (auto _ : state) {
        t.store->SetInt("counter", 7);
        benchmark::DoNotOptimize(t.store->Save());
    }
}
BENCHMARK(BM_FlushSameValue)->Unit(benchmark::kMicrosecond);

// A header of N fields and one row; every field read once.
void BM_WideTable(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string text, row;
    for (int i = 0; i < n; ++i) {
        // With n = 3 the text becomes "f0,f1,f2", then "1,1,1".
        text += (i ? ",f" : "f") + std::to_string(i);
        row += (i ? ",1" : "1");
    }
    text += "\n" + row + "\n";
    for (auto _ : state) {
        const GameDataTable table = GameDataTable::Parse(text, "wide", "wide.csv");
        int sum = 0;
        // Reads by name, so the timing covers building each key and finding its column as well as
        // parsing.
        for (int i = 0; i < n; ++i) sum += table.GetInt(0, "f" + std::to_string(i));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WideTable)->Arg(1024)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace
