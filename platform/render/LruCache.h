#pragma once

#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace Engine {

// Bounded map from text keys to values, evicting the least recently used
// entry when full. Get() counts as a use. Values are destroyed on eviction,
// so they may own resources (textures).
template <typename Value>
class LruCache {
public:
    explicit LruCache(std::size_t capacity) : capacity_(capacity ? capacity : 1) {}

    Value* Get(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->second;
    }

    Value& Put(const std::string& key, Value value) {
        if (Value* existing = Get(key)) {
            *existing = std::move(value);
            return *existing;
        }
        order_.emplace_front(key, std::move(value));
        index_.emplace(key, order_.begin());
        while (order_.size() > capacity_) {
            index_.erase(order_.back().first);
            order_.pop_back();
        }
        return order_.front().second;
    }

    std::size_t Size() const { return order_.size(); }
    void Clear() {
        index_.clear();
        order_.clear();
    }

private:
    std::size_t capacity_;
    std::list<std::pair<std::string, Value>> order_;  // most recent first
    std::unordered_map<std::string, typename std::list<std::pair<std::string, Value>>::iterator> index_;
};

}  // namespace Engine
