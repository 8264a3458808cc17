// Made by scripts/make-invisible-table from Unicode's character database
// (scripts/unicode), Unicode 15.0.0. Do not edit by hand.
#include "model/InvisibleTable.h"

namespace zb {

const CodeRange kInvisibleRanges[] = {
    {0x00AD, 0x00AD},
    {0x034F, 0x034F},
    {0x115F, 0x1160},
    {0x17B4, 0x17B5},
    {0x180B, 0x180F},
    {0x200B, 0x200B},
    {0x200D, 0x200D},
    {0x2060, 0x2065},
    {0x206A, 0x206F},
    {0x3164, 0x3164},
    {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFF8},
    {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
};
const std::size_t kInvisibleRangeCount = std::size(kInvisibleRanges);

}  // namespace zb
