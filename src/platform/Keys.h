// Virtual-key codes the game polls: the original platform's numbering, so
// the game's tables read the same. Letters are their upper-case ASCII codes.
#pragma once

namespace platform {

constexpr int kVkLButton = 0x01;
constexpr int kVkRButton = 0x02;
constexpr int kVkShift = 0x10;
constexpr int kVkEscape = 0x1B;
constexpr int kVkSpace = 0x20;
constexpr int kVkA = 'A';
constexpr int kVkD = 'D';
constexpr int kVkS = 'S';
constexpr int kVkW = 'W';

}  // namespace platform
