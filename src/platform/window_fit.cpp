/*
 * Pure arithmetic for sizing the window and mapping between picture, output and window
 * coordinates, with no SDL calls. Density turns window coordinates into output pixels: sizes are
 * worked out in output pixels and divided by density at the end. ChooseWindowSize falls back to
 * WindowSizeForScale. LetterboxRect gives the shown rectangle that IsWholeMultiple,
 * OutputToPicture and PictureToOutput take. Placements travel as "x,y,w,h" text between
 * FormatWindowPlacement and ParseWindowPlacement, and PlacementFits checks them against the usable
 * area.
 */
#include "platform/window_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace kestrelle {

void ChooseWindowSize(int pictureW, int pictureH, int usableW, int usableH, double density,
                      const WindowBorders& borders, int& windowW, int& windowH) {
  // A zero or negative density is taken as 1, so the divisions below never divide by zero.
  if (density <= 0) density = 1;
  const int64_t roomW = static_cast<int64_t>(std::floor((usableW - borders.left - borders.right) * density));
  const int64_t roomH = static_cast<int64_t>(std::floor((usableH - borders.top - borders.bottom) * density));
  // A picture without size, or a frame that leaves no room, gives the picture at scale 1.
  if (pictureW <= 0 || pictureH <= 0 || roomW <= 0 || roomH <= 0) {
    WindowSizeForScale(pictureW, pictureH, 1, density, windowW, windowH);
    return;
  }
  // For a 320×200 picture in a 1920×1080 room at density 1, the scale is min(6, 5) = 5. Its 5×200
  // = 1000 rows fill at least 0.85×1080 = 918, so the window is 1600×1000.
  const int64_t scale = std::min(roomW / pictureW, roomH / pictureH);
  if (scale >= 1 && static_cast<double>(scale * pictureH) >= kWholeMultipleShare * static_cast<double>(roomH)) {
    WindowSizeForScale(pictureW, pictureH, static_cast<int>(scale), density, windowW, windowH);
    return;
  }
  // The picture's proportions, limited by the narrower side of the room.
  int64_t outW = roomW;
  // In a 1280×720 room, scale 3 fills only 600 of 720 rows, below 612, so this branch runs. A
  // width of 1280 would need 800 rows, more than 720, so the height limits it and the result is
  // 1152×720.
  int64_t outH = roomW * pictureH / pictureW;
  if (roomW * pictureH > roomH * pictureW) {
    outH = roomH;
    outW = roomH * pictureW / pictureH;
  }
  windowW = std::max(1, static_cast<int>(std::lround(static_cast<double>(outW) / density)));
  windowH = std::max(1, static_cast<int>(std::lround(static_cast<double>(outH) / density)));
}

void WindowSizeForScale(int pictureW, int pictureH, int scale, double density, int& windowW, int& windowH) {
  if (density <= 0) density = 1;
  windowW = std::max(1, static_cast<int>(std::lround(pictureW * scale / density)));
  windowH = std::max(1, static_cast<int>(std::lround(pictureH * scale / density)));
}

WindowRect LetterboxRect(int pictureW, int pictureH, int outW, int outH) {
  if (pictureW <= 0 || pictureH <= 0 || outW <= 0 || outH <= 0) return WindowRect{0, 0, outW, outH};
  // Compare the proportions in integers so that an exact fit has no one-pixel bar.
  if (int64_t{outW} * pictureH <= int64_t{outH} * pictureW) {
    // When the output is relatively taller, the picture takes the full width with bars above and
    // below. The height is rounded to nearest, so a 320×200 picture in 1000×1000 gets 625 rows
    // starting at row 187.
    int h = static_cast<int>((int64_t{outW} * pictureH + pictureW / 2) / pictureW);
    return WindowRect{0, (outH - h) / 2, outW, h};
  }
  // Otherwise the picture takes the full height with bars left and right.
  int w = static_cast<int>((int64_t{outH} * pictureW + pictureH / 2) / pictureH);
  return WindowRect{(outW - w) / 2, 0, w, outH};
}

bool IsWholeMultiple(int pictureW, int pictureH, const WindowRect& shown) {
  if (pictureW <= 0 || pictureH <= 0 || shown.w <= 0) return false;
  // 960×600 for a 320×200 picture is a whole multiple (3 times); 960×601 is not.
  return shown.w % pictureW == 0 && shown.h == shown.w / pictureW * pictureH;
}

void OutputToPicture(const WindowRect& shown, int pictureW, int pictureH, double outX, double outY, int& pictureX,
                     int& pictureY) {
  // With nothing shown, output coordinates are used as picture coordinates.
  if (shown.w <= 0 || shown.h <= 0) {
    pictureX = static_cast<int>(std::floor(outX));
    pictureY = static_cast<int>(std::floor(outY));
    return;
  }
  // With a 320×200 picture shown at {0, 187, 1000, 625}, output x 999 gives floor(999×320/1000) =
  // 319, the last column.
  pictureX = static_cast<int>(std::floor((outX - shown.x) * pictureW / shown.w));
  pictureY = static_cast<int>(std::floor((outY - shown.y) * pictureH / shown.h));
}

void PictureToOutput(const WindowRect& shown, int pictureW, int pictureH, int pictureX, int pictureY, double& outX,
                     double& outY) {
  // The max guards the division against a picture of no size.
  outX = shown.x + (pictureX + 0.5) * shown.w / std::max(pictureW, 1);
  outY = shown.y + (pictureY + 0.5) * shown.h / std::max(pictureH, 1);
}

std::string FormatWindowPlacement(const WindowRect& placement) {
  char text[64];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d", placement.x, placement.y, placement.w, placement.h);
  return text;
}

std::optional<WindowRect> ParseWindowPlacement(const std::string& text) {
  WindowRect r;
  int used = 0;
  // %n records how many characters were read, so trailing text such as "1,2,3,4x" is refused
  // below. Zero or negative sizes are refused too, while negative positions are kept.
  if (std::sscanf(text.c_str(), "%d,%d,%d,%d%n", &r.x, &r.y, &r.w, &r.h, &used) != 4) return std::nullopt;
  if (static_cast<size_t>(used) != text.size() || r.w <= 0 || r.h <= 0) return std::nullopt;
  return r;
}

bool PlacementFits(const WindowRect& placement, const WindowBorders& borders, const WindowRect& usable, int minW,
                   int minH) {
  if (placement.w < minW || placement.h < minH) return false;
  // Worked in 64 bits so that adding the frame to large coordinates cannot overflow.
  int64_t left = int64_t{placement.x} - borders.left;
  int64_t top = int64_t{placement.y} - borders.top;
  int64_t right = int64_t{placement.x} + placement.w + borders.right;
  int64_t bottom = int64_t{placement.y} + placement.h + borders.bottom;
  return left >= usable.x && top >= usable.y && right <= int64_t{usable.x} + usable.w &&
         bottom <= int64_t{usable.y} + usable.h;
}

}  // namespace kestrelle
