// Steps frames of a scene of objects that each carry one per-frame component and one task waiting
// a frame at a time, and reports the time and heap allocations per object-frame.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

namespace {

std::atomic<long long> allocations{0};

class Spinner : public engine::Component {
  public:
    float angle{0.0f};

  protected:
    void onStart() override { startTask(Tick(this)); }
    void onUpdate() override { angle += engine::Time::deltaTime(); }

  private:
    static engine::Task Tick(Spinner* self) {
        for (;;) {
            co_await engine::nextFrame();
            self->angle -= 0.5f * engine::Time::deltaTime();
        }
    }
};

void FrameOfObjects(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    const auto data = std::filesystem::temp_directory_path() / "sumas-bench";
    engine::Engine world{engine::EngineConfig{data, {}, 1}};
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        world.createObject("Object " + std::to_string(i))->addComponent<Spinner>();
    }
    world.step(1.0f / 60.0f);  // starts every component and its task
    world.step(1.0f / 60.0f);  // lets the queues reach their steady size
    const long long before = allocations.load();
    for (auto _ : state) {
        world.step(1.0f / 60.0f);
    }
    const double frames = static_cast<double>(state.iterations());
    // Seconds per object-frame: the inverse of the rate of object-frames.
    state.counters["time_per_object_frame"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations.load() - before) / frames;
}

}  // namespace

BENCHMARK(FrameOfObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
