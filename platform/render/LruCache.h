#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace Engine {

// Bounded map from text keys to values, evicting the least recently used
// entries while it holds more than its entry capacity or, when given a byte
// budget, more bytes than that (the bytes an entry holds are what Put or
// Charge says). The newest entry is never evicted for its own size. Get()
// counts as a use. Values are destroyed on eviction, so they may own
// resources (textures).
template <typename Value>
class LruCache {
public:
    explicit LruCache(std::size_t capacity, std::size_t byteBudget = 0)
        : capacity_(capacity ? capacity : 1), byteBudget_(byteBudget) {}

    Value* Get(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }

    Value& Put(const std::string& key, Value value, std::size_t bytes = 0) {
        if (Value* existing = Get(key)) {
            *existing = std::move(value);
            Charge(key, bytes);
            return *existing;
        }
        order_.push_front({key, std::move(value), bytes});
        index_.emplace(key, order_.begin());
        bytes_ += bytes;
        Trim();
        return order_.front().value;
    }

    // Sets the bytes the entry holds (it grew); makes it the most recent.
    void Charge(const std::string& key, std::size_t bytes) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        order_.splice(order_.begin(), order_, it->second);
        bytes_ = bytes_ - it->second->bytes + bytes;
        it->second->bytes = bytes;
        Trim();
    }

    void SetByteBudget(std::size_t byteBudget) {
        byteBudget_ = byteBudget;
        Trim();
    }
    std::size_t Size() const { return order_.size(); }
    std::size_t Bytes() const { return bytes_; }
    void Clear() {
        index_.clear();
        order_.clear();
        bytes_ = 0;
    }

private:
    struct Entry {
        std::string key;
        Value value;
        std::size_t bytes;
    };

    void Trim() {
        while (order_.size() > capacity_ || (byteBudget_ && bytes_ > byteBudget_ && order_.size() > 1)) {
            bytes_ -= order_.back().bytes;
            index_.erase(order_.back().key);
            order_.pop_back();
        }
    }

    std::size_t capacity_;
    std::size_t byteBudget_;
    std::size_t bytes_ = 0;
    std::list<Entry> order_;  // most recent first
    std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
};

}  // namespace Engine
