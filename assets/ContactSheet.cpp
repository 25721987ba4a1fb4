/*
 * Loads pictures by path, places them in rows from left to right, and paints them with captions on
 * a single sheet. Compose makes two passes, because the sheet's height is known only once all
 * positions are fixed. Write adds the PNG step.
 */
#include "assets/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "assets/Painter.h"
#include "assets/PngWriter.h"

SpritePtr ContactSheet::Compose(const std::vector<std::string>& paths, int width, float scale) {
    struct Item {
        std::string path;
        SpritePtr sprite;
        int x = 0, y = 0, w = 0, h = 0;
    };
    const int pad = 10, label = 16;
    std::vector<Item> items;
    int x = pad, y = pad, rowHeight = 0;
    for (const std::string& path : paths) {
        SpritePtr sprite = Resources::LoadSprite(path);
        if (!sprite) continue;
        Item item{path, sprite};
        item.w = std::max(1, int(std::lround(sprite->width * scale)));
        item.h = std::max(1, int(std::lround(sprite->height * scale)));
        const int cellWidth = std::max(item.w, 90);
        // Starts a new row when the cell would cross the right margin, except at the row's start,
        // so an overwide picture does not leave an empty row. At width 400, cells of 90 start at
        // 10, 110 and 210; the fourth wraps.
        if (x + cellWidth > width - pad && x > pad) {
            x = pad;
            y += rowHeight + label + pad;
            rowHeight = 0;
        }
        item.x = x, item.y = y;
        x += cellWidth + pad;
        rowHeight = std::max(rowHeight, item.h);
        items.push_back(std::move(item));
    }
    Painter sheet(width, y + rowHeight + label + pad);
    sheet.Clear(Color::Hex(0x3a3a44));
    // A checkerboard under each picture shows where it is transparent.
    for (const Item& item : items) {
        // Writes opaque pixels directly, so it must run before DrawImage; the bounds tests keep a
        // picture wider than the sheet from writing outside it.
        for (int cy = 0; cy < item.h && item.y + cy < sheet.Height(); ++cy)
            for (int cx = 0; cx < item.w && item.x + cx < sheet.Width(); ++cx) {
                const float v = ((cx / 8 + cy / 8) % 2) ? 0.29f : 0.33f;
                float* px = sheet.Pixel(item.x + cx, item.y + cy);
                px[0] = px[1] = v;
                px[2] = v + 0.03f;
                px[3] = 1;
            }
        sheet.DrawImage(Painter::FromSprite(*item.sprite), float(item.x), float(item.y), float(item.w), float(item.h));
        std::string caption = item.path.rfind("Art/", 0) == 0 ? item.path.substr(4) : item.path;
        const AlphaMask text = Glyphs::Text(Font::Sans, 11, caption);
        if (!text.Empty()) sheet.FillMask(text, float(item.x - 3), float(item.y + item.h - 2), Paint::Solid(Color::Hex(0xe0e0e8)));
    }
    return sheet.ToSprite("ContactSheet");
}

bool ContactSheet::Write(const std::string& file, const std::vector<std::string>& paths, int width, float scale) {
    SpritePtr sheet = Compose(paths, width, scale);
    // A null sheet gives false before it could be dereferenced.
    return sheet && PngWriter::Write(file, *sheet);
}
