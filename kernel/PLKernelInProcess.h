// The kernel exports called inside this process (the library loaded here on first use). The
// binding uses them when the kernel runs inside the program, the kernel process's child always.
#pragma once

#include <cstdint>

namespace kernelinprocess {
std::int32_t CreateHandle();
std::int32_t DestroyHandle(std::int32_t Handle);
std::int32_t RegisterCallBack(std::int32_t Handle, std::int32_t Kind, void* Callback);
std::int32_t Load(std::int32_t Handle, const char* Xml);
std::int32_t Validate(std::int32_t Handle, std::int32_t* Result);
std::int32_t Run(std::int32_t Handle);
std::int32_t GetResults(std::int32_t Handle, char** Buffer, std::int32_t* Size);
} // namespace kernelinprocess
