/*
 * Loads the screenshots, scales them to one width and draws them in a grid on a single SDL
 * surface, a caption under each, then saves it as a PNG. The pictures are loaded first, because
 * the tallest thumbnail sets the row height and so the size of the sheet. An unreadable picture, a
 * surface that cannot be made or a failed save ends the work with an error text; a missing font
 * just leaves the captions out. Smart pointers own the surfaces and the font, so early returns
 * free them.
 */
#include "app/gallery/ContactSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>

namespace vellomar::gallery {

namespace {

constexpr int kGap = 8;
constexpr int kCaptionHeight = 22;
constexpr int kCaptionSize = 14;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct FontClose {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

}  // namespace

std::string writeContactSheet(const std::vector<SheetEntry>& entries, const std::string& path,
                              int columns, int thumbWidth, const std::string& fontPath) {
    if (entries.empty() || columns < 1 || thumbWidth < 1) {
        return "nothing to put on the contact sheet";
    }
    std::vector<Surface> pictures;
    int thumbHeight = 0;
    for (const SheetEntry& entry : entries) {
        Surface picture(IMG_Load(entry.path.c_str()));
        if (!picture) {
            return "cannot read " + entry.path + ": " + IMG_GetError();
        }
        // Whole pixels in the picture's shape: 360 x 640 at a width of 144 gives 640 * 144 / 360 =
        // 256. The max avoids a division by zero.
        thumbHeight = std::max(thumbHeight, picture->h * thumbWidth / std::max(picture->w, 1));
        pictures.push_back(std::move(picture));
    }
    const int count = static_cast<int>(entries.size());
    // Rounds up, so a part-filled last row counts: 23 pictures in 10 columns make 3 rows.
    const int rows = (count + columns - 1) / columns;
    const int cellHeight = thumbHeight + kCaptionHeight;
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, kGap + columns * (thumbWidth + kGap),
                                                 kGap + rows * (cellHeight + kGap), 32,
                                                 SDL_PIXELFORMAT_RGBA32));
    if (!sheet) {
        return std::string("no surface for the contact sheet: ") + SDL_GetError();
    }
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 34, 30, 48));
    if (!TTF_WasInit()) {
        TTF_Init();
    }
    std::unique_ptr<TTF_Font, FontClose> font(TTF_OpenFont(fontPath.c_str(), kCaptionSize));
    for (int i = 0; i < count; ++i) {
        const int x = kGap + (i % columns) * (thumbWidth + kGap);
        const int y = kGap + (i / columns) * (cellHeight + kGap);
        SDL_Surface* picture = pictures[static_cast<std::size_t>(i)].get();
        SDL_Rect to{x, y, thumbWidth, picture->h * thumbWidth / std::max(picture->w, 1)};
        SDL_BlitScaled(picture, nullptr, sheet.get(), &to);
        if (!font) {
            continue;
        }
        Surface caption(TTF_RenderUTF8_Blended(font.get(),
                                               entries[static_cast<std::size_t>(i)].caption.c_str(),
                                               {235, 230, 245, 255}));
        if (caption) {
            // A narrow caption is centred under its picture; a wide one starts at the left edge
            // and is cut at the thumbnail's width.
            SDL_Rect at{x + std::max(0, (thumbWidth - caption->w) / 2), y + thumbHeight + 3,
                        std::min(caption->w, thumbWidth), caption->h};
            SDL_Rect part{0, 0, at.w, caption->h};
            SDL_BlitSurface(caption.get(), &part, sheet.get(), &at);
        }
    }
    if (IMG_SavePNG(sheet.get(), path.c_str()) != 0) {
        return "cannot write " + path + ": " + IMG_GetError();
    }
    return {};
}

}  // namespace vellomar::gallery
