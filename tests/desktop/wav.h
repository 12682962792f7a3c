// A sound file for the audio tests: a mono 16-bit WAV of a quiet tone. The
// mixer reads a file by its content, so it stands for a theme's .oga too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace testwav {

inline void writeWav(const std::filesystem::path& p, int ms) {
  const std::uint32_t rate = 22050, n = rate * static_cast<std::uint32_t>(ms) / 1000;
  std::ofstream f(p, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(36 + n * 2);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(n * 2);
  for (std::uint32_t i = 0; i < n; ++i) u16(static_cast<std::uint16_t>((i / 25) % 2 ? 800 : -800));
}

}  // namespace testwav
