#ifndef SHUDU_UI_COLOURS_H_
#define SHUDU_UI_COLOURS_H_

#include <cstdint>

namespace shudu {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(Rgb x, Rgb y) { return x.r == y.r && x.g == y.g && x.b == y.b; }
};

// The colours of the board and panels, each with what it means where it is used.
namespace colour {
inline constexpr Rgb kBlack{0, 0, 0};            // a digit
inline constexpr Rgb kWhite{255, 255, 255};      // placed by solving, or empty
inline constexpr Rgb kGrey{192, 192, 192};       // a given (background)
inline constexpr Rgb kBlue{0, 0, 255};           // an open candidate; progress and questions
inline constexpr Rgb kYellow{255, 255, 0};       // no candidate left; removed-candidate ground
inline constexpr Rgb kMagenta{255, 0, 255};      // the digit placed by a teaching step
inline constexpr Rgb kOrange{255, 128, 64};      // a candidate removed by this step
inline constexpr Rgb kLightBlue{0, 255, 255};    // a candidate in a pattern cell
inline constexpr Rgb kRed{255, 0, 0};            // an explanation digit
inline constexpr Rgb kPink{255, 128, 255};       // explanation digit ground
inline constexpr Rgb kLightGrey{244, 244, 244};  // a legend swatch not in use
inline constexpr Rgb kSkyBlue{0, 128, 255};      // the removed digit on the legend
inline constexpr Rgb kSuccess{255, 0, 128};      // a message of success
inline constexpr Rgb kPurple{128, 0, 128};       // a message of an unfinished solve
}  // namespace colour

}  // namespace shudu

#endif  // SHUDU_UI_COLOURS_H_
