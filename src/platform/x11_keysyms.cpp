#include <cstdint>
#include <map>

namespace yy {

// Logical key codes (Windows virtual keys) to X key symbols (X11/keysymdef.h).
std::uint32_t x11_keysym(int key) {
    if (key >= '0' && key <= '9') {
        return static_cast<std::uint32_t>(key);
    }
    if (key >= 'A' && key <= 'Z') {
        return static_cast<std::uint32_t>(key - 'A' + 'a');
    }
    if (key >= 112 && key <= 127) {
        return 0xffbe + static_cast<std::uint32_t>(key - 112);
    }
    static const std::map<int, std::uint32_t> kNamed = {
        {3, 0xff6b},   {8, 0xff08},   {9, 0xff09},   {13, 0xff0d}, {16, 0xffe1}, {17, 0xffe3},
        {18, 0xffe9},  {19, 0xff13},  {20, 0xffe5},  {27, 0xff1b}, {32, 0x20},   {33, 0xff55},
        {34, 0xff56},  {35, 0xff57},  {36, 0xff50},  {37, 0xff51}, {38, 0xff52}, {39, 0xff53},
        {40, 0xff54},  {45, 0xff63},  {46, 0xffff},  {91, 0xffeb}, {93, 0xff67}, {106, 0xffaa},
        {107, 0xffab}, {144, 0xff7f}, {145, 0xff14}, {186, 0x3b},  {187, 0x3d},  {188, 0x2c},
        {189, 0x2d},   {190, 0x2e},   {191, 0x2f},   {192, 0x60},  {219, 0x5b},  {220, 0x5c},
        {221, 0x5d},   {222, 0x27},
    };
    const auto found = kNamed.find(key);
    return found == kNamed.end() ? 0 : found->second;
}

}  // namespace yy
