/*
 * Lays the items out in a six-column grid under a title strip and writes the result as an opaque
 * PNG. Each thumbnail is fitted into a 300 x 230 box at its shown aspect, over a checkerboard (or
 * black for additive items), then framed and labelled.
 */
#include "sheet/contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "common/draw.h"

namespace ag {

namespace {

constexpr int kColumns = 6;
constexpr int kBoxW = 300, kBoxH = 230;  // thumbnail area of one cell
// Each cell leaves 10 px on either side of the box and 42 px below it for the label.
constexpr int kCellW = 320, kCellH = 272;
constexpr int kHeader = 56;

void Checker(Image& img, int x0, int y0, int w, int h) {
  const Rgba dark = Hex(0x1b1f2e), light = Hex(0x2a3048);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgba& c = (((x / 10) + (y / 10)) & 1) ? light : dark;
      img.At(x0 + x, y0 + y) = {c.r, c.g, c.b, 1};
    }
}

}  // namespace

bool WriteContactSheet(std::vector<SheetItem> items, const std::string& pngPath, const TextRenderer& text) {
  // Textures in the order they were made, then the pictures by name (they are made in parallel).
  auto firstPicture = std::stable_partition(items.begin(), items.end(),
                                            [](const SheetItem& i) { return i.label.rfind("images/", 0) != 0; });
  // Labels not starting with "images/" keep their given order in front; only the tail from
  // firstPicture is sorted.
  std::sort(firstPicture, items.end(), [](const SheetItem& a, const SheetItem& b) { return a.label < b.label; });

  // Rounds up: 13 items give 3 rows and a 1920 x 872 sheet; no items give only the 56 px header.
  const int rows = (static_cast<int>(items.size()) + kColumns - 1) / kColumns;
  Image sheet(kColumns * kCellW, kHeader + rows * kCellH, Hex(0x0c0e16));
  const Image title = text.Render("Bramblefold - generated art (shown at in-game aspect)", FontStyle::SansBold, 22);
  Composite(sheet, Tint(title, Hex(0x00baff)), 16, 16);

  for (size_t i = 0; i < items.size(); ++i) {
    const SheetItem& item = items[i];
    const int cx = static_cast<int>(i % kColumns) * kCellW + (kCellW - kBoxW) / 2;
    const int cy = kHeader + static_cast<int>(i / kColumns) * kCellH;
    int w = kBoxW, h = kBoxH;
    // The box aspect is about 1.30. A wider item keeps the full width (aspect 2 gives 300 x 150),
    // any other the full height (aspect 1 gives 230 x 230). The max keeps each side at least 1 px.
    if (item.shownAspect > static_cast<float>(kBoxW) / kBoxH) h = std::max(1, static_cast<int>(kBoxW / item.shownAspect));
    else w = std::max(1, static_cast<int>(kBoxH * item.shownAspect));
    const int ox = cx + (kBoxW - w) / 2, oy = cy + (kBoxH - h) / 2;
    // Additive sprites only add light, so they are shown over black; the checker makes other
    // items' transparency visible.
    if (item.additive) {
      FillRoundRect(sheet, static_cast<float>(ox), static_cast<float>(oy), static_cast<float>(ox + w),
                    static_cast<float>(oy + h), 0, Hex(0x000000));
    } else {
      Checker(sheet, ox, oy, w, h);
    }
    Composite(sheet, Resize(item.thumb, w, h), ox, oy, item.additive ? Blend::Add : Blend::Over);
    StrokeRoundRect(sheet, ox - 0.5f, oy - 0.5f, ox + w + 0.5f, oy + h + 0.5f, 0, 1, Hex(0x3a4260));
    const Image label = text.Render(item.label, FontStyle::Sans, 10);
    Composite(sheet, Tint(label, Hex(0xd8e0f0)), cx, cy + kBoxH + 14);
  }
  // Forces every pixel opaque before saving.
  for (Px& p : sheet.Pixels()) p.a = 1;
  return WritePngFile(pngPath, ToBytes(sheet, true), sheet.Width(), sheet.Height());
}

}  // namespace ag
