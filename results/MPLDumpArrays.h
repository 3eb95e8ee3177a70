// The multi-dimensional result arrays of the results dump whose lengths come from a section's
// counts: one flat block of elements with a length per dimension, every index checked.
//
//   TDumpArray<TensionCURResultsRec, 4> a;
//   a.SetLengths({cpts + 1, types + 1, groups + 1, levels + 1});   // index 0 of each stays empty
//   a.At(1, 2, 1, 7).RtD = 12.5;                                   // EDumpRangeError outside
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "MKException.h"
#include "MPLDumpRecords.h"

// An index outside a result array, or lengths too large for one.
PYLORA_EXCEPTION(EDumpRangeError, Exception);

template <class T, std::size_t N> class TDumpArray {
public:
    // Empties the array and gives it the new lengths (all elements default). Each length comes
    // from a count the reader has checked against its own bound; their product may not exceed
    // kDumpMaxArrayElements. Only the elements written take memory, so the memory of a dump
    // follows the result rows in its file, never the counts its sections claim.
    void SetLengths(const std::array<std::size_t, N>& lengths)
    {
        std::size_t total = 1;
        for (std::size_t len : lengths) {
            if (len != 0 && total > kDumpMaxArrayElements / len)
                throw EDumpRangeError("The result array would exceed " + std::to_string(kDumpMaxArrayElements) +
                                      " elements");
            total *= len;
        }
        Clear();
        lengths_ = lengths;
    }
    void Clear()
    {
        data_.clear();
        data_.rehash(0);
        lengths_.fill(0);
    }
    // True when no element has been written.
    bool Empty() const { return data_.empty(); }
    std::size_t Length(std::size_t dimension) const { return dimension < N ? lengths_[dimension] : 0; }

    // The element for writing (a default one the first time).
    template <class... I> T& At(I... index)
    {
        static_assert(sizeof...(I) == N, "one index per dimension");
        return data_[Offset({static_cast<long long>(index)...})];
    }
    // The element, or a default element when it was never written.
    template <class... I> const T& At(I... index) const
    {
        static_assert(sizeof...(I) == N, "one index per dimension");
        const auto found = data_.find(Offset({static_cast<long long>(index)...}));
        return found == data_.end() ? Default() : found->second;
    }
    // True when every index lies inside its length.
    template <class... I> bool InRange(I... index) const
    {
        static_assert(sizeof...(I) == N, "one index per dimension");
        const std::array<long long, N> idx{static_cast<long long>(index)...};
        for (std::size_t d = 0; d < N; ++d)
            if (idx[d] < 0 || static_cast<std::size_t>(idx[d]) >= lengths_[d]) return false;
        return true;
    }

private:
    std::size_t Offset(const std::array<long long, N>& idx) const
    {
        std::size_t off = 0;
        for (std::size_t d = 0; d < N; ++d) {
            if (idx[d] < 0 || static_cast<std::size_t>(idx[d]) >= lengths_[d])
                throw EDumpRangeError("Index " + std::to_string(idx[d]) + " of dimension " +
                                      std::to_string(d + 1) + " is outside the result array (length " +
                                      std::to_string(lengths_[d]) + ")");
            off = off * lengths_[d] + static_cast<std::size_t>(idx[d]);
        }
        return off;
    }
    static const T& Default()
    {
        static const T value{};
        return value;
    }

    std::array<std::size_t, N> lengths_{};
    std::unordered_map<std::size_t, T> data_;
};

// A fixed-size result array (N elements, index 0..N-1) whose storage is taken on the first write:
// a dump without such results never pays for it. Reading an element that was never written
// gives a default element.
template <class T, std::size_t N> class TDumpFixedArray {
public:
    static constexpr std::size_t size() { return N; }
    bool Allocated() const { return !data_.empty(); }

    T& operator[](std::size_t index)
    {
        Check(index);
        if (data_.empty()) data_.resize(N);
        return data_[index];
    }
    const T& operator[](std::size_t index) const
    {
        Check(index);
        if (data_.empty()) return Default();
        return data_[index];
    }

private:
    static void Check(std::size_t index)
    {
        if (index >= N)
            throw EDumpRangeError("Index " + std::to_string(index) + " is outside the result array (length " +
                                  std::to_string(N) + ")");
    }
    static const T& Default()
    {
        static const T value{};
        return value;
    }

    std::vector<T> data_;
};

using PrelIndiResultAr = TDumpArray<PrelResultRec, 3>;           // [pile type][level][CPT]
using TensionCURResultsAr = TDumpArray<TensionCURResultsRec, 4>; // [CPT][pile type][group][level]
using TensionCURResultsOverallAr = TDumpArray<TensionCURResultsOverallRec, 3>; // [pile type][group][level]
using CURPileGroupsAr = TDumpArray<CURPileGroupsRec, 2>;                       // [group][member]
using TensionCURAlpha_tUsedAr = TDumpArray<AlphaTUsedRec, 3>;                  // [CPT][pile type][group]
