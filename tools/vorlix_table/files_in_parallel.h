#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vorlix::table {

// Each result is handed from the thread that computed it to the one that takes it.
template <class Result> class OrderedResults {
public:
    explicit OrderedResults(std::size_t count)
        : results_(count) {}

    void Put(std::size_t index, Result result) {
        {
            const std::lock_guard lock(mutex_);
            results_[index] = std::move(result);
        }
        ready_.notify_all();
    }

    Result Take(std::size_t index) {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return results_[index].has_value(); });
        Result result = std::move(*results_[index]);
        results_[index].reset();
        return result;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::optional<Result>> results_;
};

// Computes compute(index) for every index below count on jobs threads (0: one per core), each
// thread one at a time, and hands the results to take(index, result) on this thread in index
// order, each as soon as it and every one before it are done.
template <class Compute, class Take>
void ComputeInOrder(std::size_t count, unsigned jobs, Compute compute, Take take) {
    using Result = decltype(compute(std::size_t{0}));
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min<std::size_t>(jobs != 0 ? jobs : cores, count);
    OrderedResults<Result> results(count);
    std::atomic<std::size_t> next{0};
    std::vector<std::jthread> workers;
    workers.reserve(threads);
    for (std::size_t thread = 0; thread < threads; ++thread) {
        workers.emplace_back([&] {
            for (std::size_t index = next++; index < count; index = next++) {
                results.Put(index, compute(index));
            }
        });
    }
    for (std::size_t index = 0; index < count; ++index) {
        take(index, results.Take(index));
    }
}

} // namespace vorlix::table
