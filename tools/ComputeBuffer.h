// ComputeBuffer: the records a kernel reads, with their count and stride. It holds them on
// the CPU; a GPU kernel uploads them when the buffer is bound.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

class ComputeBuffer {
public:
    ComputeBuffer(int count, int stride)
        : count(count),
          stride(stride),
          bytes(static_cast<std::size_t>(count) * static_cast<std::size_t>(stride)) {}

    int Count() const { return count; }
    int Stride() const { return stride; }
    template <class T>
    void SetData(const std::vector<T>& records) {
        const std::size_t n = std::min(bytes.size(), records.size() * sizeof(T));
        if (n) std::memcpy(bytes.data(), records.data(), n);
    }
    const std::vector<unsigned char>& Data() const { return bytes; }
    void Release() {
        bytes.clear();
        bytes.shrink_to_fit();
        count = 0;
    }

private:
    int count, stride;
    std::vector<unsigned char> bytes;
};
